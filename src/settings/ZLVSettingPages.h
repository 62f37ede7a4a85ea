#pragma once

#include "ZLVSettingPageModel.h"

#include <memory>
#include <string>
#include <vector>

// Every settings page by its script name, in the order `zelvo config view` lists them: the seven
// pages of the settings window's tabs, then the OBD page, which no tab shows.
class ZLVSettingPages {
public:
    ZLVSettingPages() = delete;

    static const std::vector<std::string>& names();
    // A fresh page of that name, or nullptr for an unknown name.
    static std::unique_ptr<ZLVSettingPageModel> create(const std::string& name);
};
