#pragma once

#include <QObject>
#include <QString>

#include <map>
#include <string>

class QWidget;
class ZLVSettingPageModel;
struct ZLVControlValue;
struct ZLVSettingControl;

// Ties a page form's widgets to a page model by name: each widget whose objectName is a control or
// caption of the model shows it, and a user's change of a widget goes to the model as change().
// After every change all widgets are set again from the model, since an action may touch any
// control of the page (a preset fills fields, a check box disables lists).
//
// Widget kinds: segmented control -> ZLVSegmentedControl; combo box -> QComboBox; check box ->
// QCheckBox; text field -> QLineEdit, or QLabel when it only shows a computed text; radio grid ->
// ZLVRadioGrid; slider -> QSlider; range slider -> TKRangeSlider; captions -> QGroupBox or QLabel.
class ZLVSettingPageBinding : public QObject {
    Q_OBJECT
public:
    ZLVSettingPageBinding(QWidget* form, ZLVSettingPageModel& model);

    // Sets every widget from the model; never reports a change back.
    void refresh();
    // Hands text typed into a field but not yet ended (no Enter, focus still inside) to the model,
    // so a check or save sees what the user sees.
    void commitPendingEdits();
    QWidget* widget(const std::string& name) const;

signals:
    // The model raised an alert while handling the user's change.
    void alertRaised(const QString& title, const QString& text);

private:
    void connectControl(const ZLVSettingControl& control, QWidget* widget);
    void showControl(const ZLVSettingControl& control, QWidget* widget);
    void userChanged(const std::string& name, const ZLVControlValue& value);
    void describeForAssistiveTools(const ZLVSettingControl& control, QWidget* widget);

    QWidget* m_form;
    ZLVSettingPageModel& m_model;
    std::map<std::string, QWidget*> m_widgets;
    bool m_refreshing = false;
};
