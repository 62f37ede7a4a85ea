#pragma once

#include <memory>
#include <string>

class QWidget;
class ZLVSettingPageViewController;

// The page of the given script name ("video", "basic", ..., "obd") with its form, bound to a fresh
// page model; nullptr for an unknown name.
std::unique_ptr<ZLVSettingPageViewController> createSettingPageView(const std::string& pageName,
                                                                    QWidget* parent = nullptr);
