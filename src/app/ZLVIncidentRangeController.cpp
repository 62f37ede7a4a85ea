/*
 * Holds the marked range as two fractions. Marking and resetting all go through setRange, which
 * limits, orders and stores the values before it updates the sliders.
 */
#include "ZLVIncidentRangeController.h"

#include "controls/ZLVPositionSlider.h"

#include <QAction>
#include <QWidget>

#include <algorithm>
#include <optional>
#include <utility>

// The sliders are neither owned nor checked for null, so they must outlive the last change of
// range.
ZLVIncidentRangeController::ZLVIncidentRangeController(std::vector<ZLVPositionSlider*> sliders, Position position,
                                                       QObject* parent)
    : QObject(parent)
    , m_sliders(std::move(sliders))
    , m_position(std::move(position))
{
}

void ZLVIncidentRangeController::addShortcuts(QWidget& window)
{
    const struct {
        Qt::Key key;
        void (ZLVIncidentRangeController::*mark)();
    } shortcuts[] = {
        {Qt::Key_I, &ZLVIncidentRangeController::markStart},
        {Qt::Key_O, &ZLVIncidentRangeController::markEnd},
    };
    for (const auto& shortcut : shortcuts) {
        auto* action = new QAction(&window);
        action->setShortcut(QKeySequence(shortcut.key));
        action->setShortcutContext(Qt::WindowShortcut);
        connect(action, &QAction::triggered, this, shortcut.mark);
        window.addAction(action);
    }
}

void ZLVIncidentRangeController::markStart()
{
    setRange(m_position(), m_range.to);
}

void ZLVIncidentRangeController::markEnd()
{
    setRange(m_range.from, m_position());
}

void ZLVIncidentRangeController::reset()
{
    setRange(0.0, 1.0);
}

void ZLVIncidentRangeController::setRange(double from, double to)
{
    from = std::clamp(from, 0.0, 1.0);
    to = std::clamp(to, 0.0, 1.0);
    // With a range of 0.2 to 0.4, a start marked at 0.7 arrives as 0.7 and 0.4 and is stored as
    // 0.4 to 0.7.
    if (from > to)
        std::swap(from, to);
    m_range = Range{from, to};
    // An empty optional stands for no band.
    const std::optional<ZLVPositionSlider::Band> band =
        m_range.isWholeMoment() ? std::nullopt : std::optional(ZLVPositionSlider::Band{from, to});
    for (ZLVPositionSlider* slider : m_sliders)
        slider->setBand(band);
}
