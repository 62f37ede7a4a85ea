#pragma once

#include "ZLVSettingPageModel.h"

// The video page: quality and brightness of both cameras, rear reversal and frame rate, filters
// and tinting, wide dynamic range. Every control stores its selected segment.
class ZLVVideoPageModel : public ZLVSettingPageModel {
public:
    ZLVVideoPageModel();
    const char* pageName() const override { return "video"; }

protected:
    void displayFileData() override;
    void writeControls() override;
};
