#include "ZLVExclusiveButtons.h"

#include <QAbstractButton>
#include <QFocusEvent>
#include <QGridLayout>
#include <QKeyEvent>

namespace {

// Arrow keys and the cell they move to, in rows and columns.
struct ArrowStep {
    int key;
    int rows;
    int columns;
};
constexpr ArrowStep kArrowSteps[] = {
    {Qt::Key_Left, 0, -1},
    {Qt::Key_Right, 0, 1},
    {Qt::Key_Up, -1, 0},
    {Qt::Key_Down, 1, 0},
};

// A label is shown as it stands: an ampersand is not a mnemonic here.
QString displayText(QString label)
{
    return label.replace(QLatin1Char('&'), QLatin1String("&&"));
}

} // namespace

ZLVExclusiveButtons::ZLVExclusiveButtons(QWidget* parent)
    : QWidget(parent)
    , m_grid(new QGridLayout(this))
{
    m_grid->setContentsMargins(0, 0, 0, 0);
}

void ZLVExclusiveButtons::setShape(int rows, int columns)
{
    if (rows <= 0 || columns <= 0)
        rows = columns = 0;
    if (rows == m_rows && columns == m_columns)
        return;
    removeButtons();
    m_rows = rows;
    m_columns = columns;
    addButtons(rows * columns);
    if (m_selected >= buttonCount())
        m_selected = -1;
    applyLabels();
    applySelection();
    updateGeometry();
}

void ZLVExclusiveButtons::setLabels(const QStringList& labels)
{
    m_labels = labels;
    applyLabels();
}

void ZLVExclusiveButtons::setButtonToolTip(int index, const QString& text)
{
    if (QAbstractButton* button = buttonAt(index))
        button->setToolTip(text);
}

void ZLVExclusiveButtons::setButtonAccessibleName(int index, const QString& text)
{
    if (QAbstractButton* button = buttonAt(index))
        button->setAccessibleName(text);
}

void ZLVExclusiveButtons::select(int index)
{
    m_selected = index >= 0 && index < buttonCount() ? index : -1;
    applySelection();
}

void ZLVExclusiveButtons::focusInEvent(QFocusEvent* event)
{
    // Focus given to the control as a whole belongs to its tab stop.
    if (QAbstractButton* button = buttonAt(tabStop()))
        button->setFocus(event->reason());
}

bool ZLVExclusiveButtons::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const int index = m_buttons.indexOf(static_cast<QAbstractButton*>(watched));
    // Seen before the button itself would refuse keys while disabled.
    if (index < 0 || !m_buttons[index]->isEnabled())
        return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        // Chosen, and passed on: in a dialog Enter still presses the default button, as it does
        // from every other control.
        choose(index, Qt::OtherFocusReason);
        return false;
    }
    const int target = neighbour(index, key);
    if (target < 0)
        return false;
    // At an edge the key is still taken, so that it does not move the focus out of the control.
    if (target != index)
        choose(target, Qt::OtherFocusReason);
    return true;
}

void ZLVExclusiveButtons::removeButtons()
{
    for (int column = 0; column < m_columns; ++column)
        m_grid->setColumnStretch(column, 0);
    for (QAbstractButton* button : std::as_const(m_buttons)) {
        button->removeEventFilter(this);
        button->disconnect(this);
        m_grid->removeWidget(button);
        button->hide();
        // Later: the shape may change from a slot of this very button's click.
        button->deleteLater();
    }
    m_buttons.clear();
}

void ZLVExclusiveButtons::addButtons(int count)
{
    // Buttons made now would come after the widgets that follow this control in the tab order;
    // they are moved to right after the control, which takes tab focus only while they are moved.
    const Qt::FocusPolicy ownPolicy = focusPolicy();
    setFocusPolicy(Qt::TabFocus);
    QWidget* previous = this;
    for (int index = 0; index < count; ++index) {
        QAbstractButton* button = makeButton(index, count);
        button->setParent(this);
        button->setCheckable(true);
        button->installEventFilter(this);
        connect(button, &QAbstractButton::clicked, this, [this, button] {
            const int clicked = m_buttons.indexOf(button);
            if (clicked >= 0)
                choose(clicked, Qt::MouseFocusReason);
        });
        m_grid->addWidget(button, index / m_columns, index % m_columns);
        m_buttons.append(button);
        button->setFocusPolicy(Qt::TabFocus);
        setTabOrder(previous, button);
        previous = button;
        button->show();
    }
    setFocusPolicy(ownPolicy);
    for (int column = 0; column < m_columns; ++column)
        m_grid->setColumnStretch(column, 1);
}

void ZLVExclusiveButtons::applyLabels()
{
    for (int index = 0; index < buttonCount(); ++index) {
        const QString text = label(index);
        m_buttons[index]->setText(displayText(text));
        m_buttons[index]->setToolTip(text);
        m_buttons[index]->setAccessibleName(text);
    }
}

void ZLVExclusiveButtons::applySelection()
{
    const int stop = tabStop();
    for (int index = 0; index < buttonCount(); ++index) {
        m_buttons[index]->setChecked(index == m_selected);
        m_buttons[index]->setFocusPolicy(index == stop ? Qt::StrongFocus : Qt::NoFocus);
    }
}

void ZLVExclusiveButtons::choose(int index, Qt::FocusReason reason)
{
    m_selected = index;
    applySelection();
    m_buttons[index]->setFocus(reason);
    userChose(index);
}

int ZLVExclusiveButtons::tabStop() const
{
    return m_selected >= 0 ? m_selected : 0;
}

int ZLVExclusiveButtons::neighbour(int index, int key) const
{
    if (key == Qt::Key_Home)
        return 0;
    if (key == Qt::Key_End)
        return buttonCount() - 1;
    for (const ArrowStep& step : kArrowSteps) {
        if (step.key != key)
            continue;
        const int row = index / m_columns + step.rows;
        const int column = index % m_columns + step.columns;
        const bool inside = row >= 0 && row < m_rows && column >= 0 && column < m_columns;
        return inside ? row * m_columns + column : index;
    }
    return -1;
}
