/*
 * Ties a page model to the widgets of a form by object name. The constructor finds the widgets and
 * connects their signals; a user's action then goes to the model as a complete new value through
 * userChanged, and refresh writes the whole model back to the widgets. The model therefore decides
 * what is shown, while m_refreshing and the signal blockers keep refresh from reporting its own
 * changes as the user's. commitPendingEdits passes on text that was typed but not yet reported.
 */
#include "ZLVSettingPageBinding.h"

#include "controls/TKRangeSlider.h"
#include "controls/ZLVRadioGrid.h"
#include "controls/ZLVSegmentedControl.h"
#include "controls/ZLVStrings.h"
#include "settings/ZLVSettingPageModel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QSlider>

#include <utility>

namespace {

QStringList resolved(const std::vector<ZLVText>& texts)
{
    QStringList list;
    for (const ZLVText& text : texts)
        list.append(ZLVStrings::text(text));
    return list;
}

// The title of the nearest group box around a widget: what a user reads as the control's name.
QString enclosingTitle(QWidget* widget)
{
    // The search goes outwards from the parent, and an untitled box is passed over in favour of
    // the next one around it.
    for (QWidget* parent = widget->parentWidget(); parent; parent = parent->parentWidget())
        if (auto* box = qobject_cast<QGroupBox*>(parent))
            if (!box->title().isEmpty())
                return box->title();
    return QString();
}

} // namespace

ZLVSettingPageBinding::ZLVSettingPageBinding(QWidget* form, ZLVSettingPageModel& model)
    : QObject(form)
    , m_form(form)
    , m_model(model)
{
    for (const ZLVSettingCaption& caption : m_model.captions()) {
        if (auto* widget = m_form->findChild<QWidget*>(QString::fromStdString(caption.name)))
            m_widgets[caption.name] = widget;
    }
    for (const ZLVSettingControl& control : m_model.controls()) {
        auto* widget = m_form->findChild<QWidget*>(QString::fromStdString(control.name));
        // A control that the form lacks stays in the model without being shown or connected.
        if (!widget)
            continue;
        m_widgets[control.name] = widget;
        connectControl(control, widget);
    }
    refresh();
}

// Gives null for a name without a widget, which callers have to expect.
QWidget* ZLVSettingPageBinding::widget(const std::string& name) const
{
    const auto found = m_widgets.find(name);
    return found == m_widgets.end() ? nullptr : found->second;
}

void ZLVSettingPageBinding::connectControl(const ZLVSettingControl& control, QWidget* widget)
{
    // The lambdas outlive this call, so they keep a copy of the name and look the control up at
    // each signal, starting from the model's latest value.
    const std::string name = control.name;
    auto report = [this, name](const ZLVControlValue& value) {
        if (!m_refreshing)
            userChanged(name, value);
    };
    auto current = [this, name] { return std::as_const(m_model).control(name).value; };

    if (auto* segmented = qobject_cast<ZLVSegmentedControl*>(widget)) {
        connect(segmented, &ZLVSegmentedControl::segmentClicked, this, [=](int index) {
            // The model takes a whole value, so the change is laid over the current one and the
            // other members go through unchanged.
            ZLVControlValue value = current();
            value.index = index;
            report(value);
        });
    } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
        // activated reports only the user's choice, whereas currentIndexChanged would also fire
        // when showControl sets the index.
        connect(combo, &QComboBox::activated, this, [=](int index) {
            ZLVControlValue value = current();
            value.index = index;
            report(value);
        });
    } else if (auto* check = qobject_cast<QCheckBox*>(widget)) {
        connect(check, &QCheckBox::clicked, this, [=](bool on) {
            ZLVControlValue value = current();
            value.checked = on;
            report(value);
        });
    } else if (auto* field = qobject_cast<QLineEdit*>(widget)) {
        // Fires on Return or on loss of focus, not at each key, which is why commitPendingEdits
        // exists.
        connect(field, &QLineEdit::editingFinished, this, [=] {
            ZLVControlValue value = current();
            value.text = field->text().toStdString();
            report(value);
        });
    } else if (auto* grid = qobject_cast<ZLVRadioGrid*>(widget)) {
        connect(grid, &ZLVRadioGrid::cellSelected, this, [=](int row, int column) {
            ZLVControlValue value = current();
            value.row = row;
            value.column = column;
            report(value);
        });
    } else if (auto* slider = qobject_cast<QSlider*>(widget)) {
        // valueChanged also fires when the program moves the slider, so this connection depends on
        // the guards around refresh.
        connect(slider, &QSlider::valueChanged, this, [=](int position) {
            ZLVControlValue value = current();
            value.index = position;
            report(value);
        });
    } else if (auto* range = qobject_cast<TKRangeSlider*>(widget)) {
        connect(range, &TKRangeSlider::valuesChanged, this, [=](int low, int high) {
            ZLVControlValue value = current();
            value.low = low;
            value.high = high;
            report(value);
        });
    }
}

void ZLVSettingPageBinding::refresh()
{
    m_refreshing = true;
    for (const ZLVSettingCaption& caption : m_model.captions()) {
        // The target may be null here; qobject_cast passes null through, and visibility is tested
        // separately.
        QWidget* target = widget(caption.name);
        if (auto* box = qobject_cast<QGroupBox*>(target))
            box->setTitle(ZLVStrings::text(caption.text));
        else if (auto* label = qobject_cast<QLabel*>(target))
            label->setText(ZLVStrings::text(caption.text));
        if (target)
            target->setVisible(caption.visible);
    }
    for (const ZLVSettingControl& control : m_model.controls())
        if (QWidget* target = widget(control.name))
            showControl(control, target);
    m_refreshing = false;
}

void ZLVSettingPageBinding::showControl(const ZLVSettingControl& control, QWidget* widget)
{
    // Holds until the function returns, so none of the setters below emits the widget's signals.
    const QSignalBlocker blocker(widget);
    const ZLVControlValue& value = control.value;
    if (auto* segmented = qobject_cast<ZLVSegmentedControl*>(widget)) {
        // Labels come before the selection, because the index refers to them.
        segmented->setSegmentLabels(resolved(control.labels));
        segmented->setSelectedSegment(value.index);
    } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
        const QStringList items = resolved(control.labels);
        if (combo->count() != items.size() || combo->itemText(0) != items.value(0)) {
            combo->clear();
            combo->addItems(items);
        }
        // Has to follow the refill, since clear() drops the selection. An index of -1 shows no
        // item.
        combo->setCurrentIndex(value.index);
    } else if (auto* check = qobject_cast<QCheckBox*>(widget)) {
        check->setText(control.labels.empty() ? QString() : ZLVStrings::text(control.labels.front()));
        check->setChecked(value.checked);
    } else if (auto* field = qobject_cast<QLineEdit*>(widget)) {
        // setText moves the cursor to the end and clears the undo history, so equal text is left
        // alone.
        if (field->text() != QString::fromStdString(value.text))
            field->setText(QString::fromStdString(value.text));
        field->setReadOnly(!control.editable);
    } else if (auto* label = qobject_cast<QLabel*>(widget)) {
        label->setText(QString::fromStdString(value.text));
    } else if (auto* grid = qobject_cast<ZLVRadioGrid*>(widget)) {
        grid->setGrid(control.rows, control.columns);
        grid->setCellTitles(resolved(control.labels));
        grid->setSelectedCell(value.row, value.column);
    } else if (auto* slider = qobject_cast<QSlider*>(widget)) {
        // The range goes first because QSlider clamps to the range in force: 80 set while the
        // maximum is still 50 would become 50.
        slider->setRange(control.minimum, control.maximum);
        slider->setValue(value.index);
    } else if (auto* range = qobject_cast<TKRangeSlider*>(widget)) {
        range->setRange(control.minimum, control.maximum);
        range->setValues(value.low, value.high);
    }
    widget->setEnabled(control.enabled);
    widget->setVisible(control.visible);
    describeForAssistiveTools(control, widget);
}

void ZLVSettingPageBinding::describeForAssistiveTools(const ZLVSettingControl& control, QWidget* widget)
{
    // A check box is named by its own label, other controls by the box around them, and the object
    // name serves when both are missing.
    QString name = enclosingTitle(widget);
    if (control.kind == ZLVControlKind::Check && !control.labels.empty())
        name = ZLVStrings::text(control.labels.front());
    if (name.isEmpty())
        name = QString::fromStdString(control.name);
    widget->setAccessibleName(name);
    // The property marks tooltips set here. Those may be renewed when a title changes, while one
    // that came with the form is kept.
    if (widget->toolTip().isEmpty() || widget->property("zelvoToolTip").toBool()) {
        widget->setToolTip(name);
        widget->setProperty("zelvoToolTip", true);
    }
}

void ZLVSettingPageBinding::userChanged(const std::string& name, const ZLVControlValue& value)
{
    m_model.change(name, value);
    // Refused or not, the widgets show what the model holds.
    refresh();
    // Alerts go out after the refresh, so the widgets already show the model's state when a
    // handler opens a message.
    for (const ZLVPageAlert& alert : m_model.takeAlerts())
        emit alertRaised(QString::fromStdString(alert.title), ZLVStrings::text(alert.message));
}

void ZLVSettingPageBinding::commitPendingEdits()
{
    for (const ZLVSettingControl& control : m_model.controls()) {
        auto* field = qobject_cast<QLineEdit*>(widget(control.name));
        // Text equal to the model's needs no second report, and read-only fields are not the
        // user's input.
        if (field && control.editable && field->text().toStdString() != control.value.text) {
            ZLVControlValue value = control.value;
            value.text = field->text().toStdString();
            userChanged(control.name, value);
        }
    }
}
