#pragma once

#include "ZLVSettingControllerDelegate.h"

#include <QPointer>
#include <QWidget>

#include <memory>

class ZLVSettingPageBinding;
class ZLVSettingPageModel;

// A settings page on screen: its form's widgets bound to its page model. The page classes only
// set up their form and name their model; everything else is here, once for all pages.
class ZLVSettingPageViewController : public QWidget, public ZLVSettingControllerDelegate {
    Q_OBJECT
public:
    ~ZLVSettingPageViewController() override;

    void setFileData(_FILEDATA* record) override;
    void populate() override;
    std::optional<QString> validateUserInput() override;
    void setMainController(ZLVSettingController* controller) override;

    ZLVSettingPageModel& model() const { return *m_model; }
    ZLVSettingController* mainController() const;
    ZLVSettingPageBinding& binding() const { return *m_binding; }

protected:
    ZLVSettingPageViewController(std::unique_ptr<ZLVSettingPageModel> model, QWidget* parent);
    // Binds the form's widgets; the page calls it once its form is set up.
    void bindForm();

private:
    void showAlert(const QString& title, const QString& text);
    // Moves the keyboard focus to the widget once the current event is handled.
    void focus(QWidget* widget);

    std::unique_ptr<ZLVSettingPageModel> m_model;
    ZLVSettingPageBinding* m_binding = nullptr;
    QPointer<ZLVSettingController> m_mainController;
};
