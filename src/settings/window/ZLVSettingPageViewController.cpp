/*
 * Puts a settings form on top of its page model. Once the derived page has built its widgets and
 * called bindForm(), record loading, saving and checking all pass through the binding and the
 * model. Those calls use m_binding unchecked, so bindForm() has to come before them.
 */
#include "ZLVSettingPageViewController.h"

#include "ZLVSettingController.h"
#include "ZLVSettingPageBinding.h"
#include "controls/ZLVAlertSheet.h"
#include "controls/ZLVStrings.h"
#include "settings/ZLVSettingPageModel.h"

#include <QTimer>

ZLVSettingPageViewController::ZLVSettingPageViewController(std::unique_ptr<ZLVSettingPageModel> model,
                                                           QWidget* parent)
    : QWidget(parent)
    , m_model(std::move(model))
{
}

// Defaulted here because unique_ptr needs the complete model type to delete it, and the header
// only declares that type.
ZLVSettingPageViewController::~ZLVSettingPageViewController() = default;

void ZLVSettingPageViewController::bindForm()
{
    m_binding = new ZLVSettingPageBinding(this, *m_model);
    connect(m_binding, &ZLVSettingPageBinding::alertRaised, this, &ZLVSettingPageViewController::showAlert);
}

void ZLVSettingPageViewController::setFileData(_FILEDATA* record)
{
    m_model->setFileData(record);
    m_binding->refresh();
}

void ZLVSettingPageViewController::populate()
{
    m_binding->commitPendingEdits();
    m_model->populate();
}

std::optional<QString> ZLVSettingPageViewController::validateUserInput()
{
    m_binding->commitPendingEdits();
    const auto message = m_model->validateUserInput();
    if (!message)
        return std::nullopt;
    // The message is returned even when no widget matches the model's control name; then the focus
    // just stays where it is.
    if (QWidget* offending = m_binding->widget(m_model->focusControl()))
        focus(offending);
    return ZLVStrings::text(*message);
}

void ZLVSettingPageViewController::setMainController(ZLVSettingController* controller)
{
    m_mainController = controller;
}

ZLVSettingController* ZLVSettingPageViewController::mainController() const
{
    return m_mainController;
}

void ZLVSettingPageViewController::showAlert(const QString& title, const QString& text)
{
    showSimpleAlertSheet(window(), title, text);
}

void ZLVSettingPageViewController::focus(QWidget* widget)
{
    // The widget is also the timer's context object, so the lambda is dropped if the widget is
    // destroyed before the event loop gets to it.
    QTimer::singleShot(0, widget, [widget] { widget->setFocus(Qt::OtherFocusReason); });
}
