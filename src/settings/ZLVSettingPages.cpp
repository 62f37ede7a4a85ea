/*
 * Creates settings pages by name from a single table of names and factories. Both the list of
 * names and the lookup walk that table, so a page added there appears in both, at its place in the
 * order.
 */
#include "ZLVSettingPages.h"

#include "ZLVAdasPageModel.h"
#include "ZLVAudioPageModel.h"
#include "ZLVAuxPageModel.h"
#include "ZLVBasicPageModel.h"
#include "ZLVGpsPageModel.h"
#include "ZLVMotionPageModel.h"
#include "ZLVObdPageModel.h"
#include "ZLVVideoPageModel.h"

#include <functional>
#include <utility>

namespace {

using PageFactory = std::function<std::unique_ptr<ZLVSettingPageModel>()>;

// The name given here is the one create matches; it is not compared with the page's own
// pageName(), so the two must be kept equal by hand.
template <typename Page>
std::pair<std::string, PageFactory> entry(const char* name)
{
    return {name, [] { return std::make_unique<Page>(); }};
}

const std::vector<std::pair<std::string, PageFactory>>& factories()
{
    // Built on the first call and kept, which makes it usable whatever the order in which other
    // static objects are initialised.
    static const std::vector<std::pair<std::string, PageFactory>> table = {
        entry<ZLVVideoPageModel>("video"),
        entry<ZLVBasicPageModel>("basic"),
        entry<ZLVGpsPageModel>("gps"),
        entry<ZLVAuxPageModel>("aux"),
        entry<ZLVMotionPageModel>("motion"),
        entry<ZLVAdasPageModel>("adas"),
        entry<ZLVAudioPageModel>("audio"),
        entry<ZLVObdPageModel>("obd"),
    };
    return table;
}

} // namespace

const std::vector<std::string>& ZLVSettingPages::names()
{
    static const std::vector<std::string> names = [] {
        std::vector<std::string> list;
        for (const auto& [name, factory] : factories())
            list.push_back(name);
        return list;
    }();
    return names;
}

// Each call builds a separate page with no record set, so setFileData must follow before populate
// has any effect.
std::unique_ptr<ZLVSettingPageModel> ZLVSettingPages::create(const std::string& name)
{
    for (const auto& [pageName, factory] : factories())
        if (pageName == name)
            return factory();
    return nullptr;
}
