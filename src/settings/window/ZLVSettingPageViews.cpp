/*
 * Turns a page's script name into a finished page widget. createSettingPageView() obtains the
 * model for the name, then finds the name in a fixed table whose entries pair it with a function
 * that builds the page for one Designer form. Ownership of the model moves through that function
 * into the page, whose constructor sets up the form and binds it. A page therefore needs both a
 * model and a table entry under the same name.
 */
#include "ZLVSettingPageViews.h"

#include "ZLVSettingPageViewController.h"
#include "settings/ZLVSettingPageModel.h"
#include "settings/ZLVSettingPages.h"

#include "ui_ZLVSettingForAdasViewController.h"
#include "ui_ZLVSettingForAudioViewController.h"
#include "ui_ZLVSettingForAuxViewController.h"
#include "ui_ZLVSettingForBasicViewController.h"
#include "ui_ZLVSettingForGpsViewController.h"
#include "ui_ZLVSettingForMotionViewController.h"
#include "ui_ZLVSettingForObdViewController.h"
#include "ui_ZLVSettingForVideoViewController.h"

#include <functional>
#include <utility>
#include <vector>

namespace {

// A page is its Designer form on top of the shared page behaviour; the form is all that differs.
template <typename Form>
class ZLVSettingPageForm : public ZLVSettingPageViewController {
public:
    ZLVSettingPageForm(std::unique_ptr<ZLVSettingPageModel> model, QWidget* parent)
        : ZLVSettingPageViewController(std::move(model), parent)
    {
        // setupUi() creates the named child widgets that bindForm() ties to the model, so these
        // two calls cannot be swapped.
        m_form.setupUi(this);
        bindForm();
    }

private:
    // Holds pointers to the widgets; the widgets themselves are children of this page and go with
    // it.
    Form m_form;
};

using ZLVSettingForVideoViewController = ZLVSettingPageForm<Ui::ZLVSettingForVideoViewController>;
using ZLVSettingForBasicViewController = ZLVSettingPageForm<Ui::ZLVSettingForBasicViewController>;
using ZLVSettingForGpsViewController = ZLVSettingPageForm<Ui::ZLVSettingForGpsViewController>;
using ZLVSettingForAuxViewController = ZLVSettingPageForm<Ui::ZLVSettingForAuxViewController>;
using ZLVSettingForMotionViewController = ZLVSettingPageForm<Ui::ZLVSettingForMotionViewController>;
using ZLVSettingForAdasViewController = ZLVSettingPageForm<Ui::ZLVSettingForAdasViewController>;
using ZLVSettingForAudioViewController = ZLVSettingPageForm<Ui::ZLVSettingForAudioViewController>;
using ZLVSettingForObdViewController = ZLVSettingPageForm<Ui::ZLVSettingForObdViewController>;

using PageMaker = std::function<std::unique_ptr<ZLVSettingPageViewController>(
    std::unique_ptr<ZLVSettingPageModel>, QWidget*)>;

// Makes one table entry. The name is kept as a bare pointer, so it must outlive the table, as a
// string literal does.
template <typename Page>
std::pair<const char*, PageMaker> page(const char* name)
{
    return {name, [](std::unique_ptr<ZLVSettingPageModel> model, QWidget* parent) {
                return std::make_unique<Page>(std::move(model), parent);
            }};
}

const std::vector<std::pair<const char*, PageMaker>>& pageMakers()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const std::vector<std::pair<const char*, PageMaker>> table = {
        page<ZLVSettingForVideoViewController>("video"),
        page<ZLVSettingForBasicViewController>("basic"),
        page<ZLVSettingForGpsViewController>("gps"),
        page<ZLVSettingForAuxViewController>("aux"),
        page<ZLVSettingForMotionViewController>("motion"),
        page<ZLVSettingForAdasViewController>("adas"),
        page<ZLVSettingForAudioViewController>("audio"),
        page<ZLVSettingForObdViewController>("obd"),
    };
    return table;
}

} // namespace

std::unique_ptr<ZLVSettingPageViewController> createSettingPageView(const std::string& pageName, QWidget* parent)
{
    auto model = ZLVSettingPages::create(pageName);
    if (!model)
        return nullptr;
    // The key is compared by its characters, since pageName is a std::string. For "gps" the third
    // entry matches, and the return ends the loop, so the moved-from model is not used again.
    for (const auto& [name, make] : pageMakers())
        if (pageName == name)
            return make(std::move(model), parent);
    // Reached when a name has a model but no form in the table; the model is freed on the way out.
    return nullptr;
}
