/*
 * Feeds one double value to three displays: the integer base bar, a companion label and the
 * application icon. setDoubleValue() is the path that reaches all of them, and it goes on only
 * when the truncated value changes; the range and busy setters refresh the base bar alone. The
 * label's estimate is sampled with m_clock, which starts as a steady clock and can be replaced.
 * While listed, the bar is held by the shared controller, so the destructor takes it off that
 * list.
 */
#include "PMProgressIndicator.h"

#include "PMProgressIndicatorController.h"
#include "ZLVStrings.h"

#include <QElapsedTimer>
#include <QLabel>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// A bar this close to either end is not worth a row on the icon.
constexpr double kEndTolerance = 1e-5;

double steadySeconds()
{
    // Started once, on the first call, so bars that keep this clock share one zero point.
    static QElapsedTimer clock = [] {
        QElapsedTimer started;
        started.start();
        return started;
    }();
    return clock.nsecsElapsed() / 1e9;
}

// The whole-number step a value belongs to, held within the range of an int.
int wholeStep(double value)
{
    constexpr double kLowest = std::numeric_limits<int>::min();
    constexpr double kHighest = std::numeric_limits<int>::max();
    // Clamped before the cast, because converting a double beyond int's range is undefined: 41.9
    // gives 41, and 3e9 is held at 2147483647.
    const double whole = std::trunc(std::trunc(value) + 0.5);
    return static_cast<int>(std::clamp(whole, kLowest, kHighest));
}

int baseBarValue(double value)
{
    return wholeStep(std::floor(value));
}

} // namespace

PMProgressIndicator::PMProgressIndicator(QWidget* parent)
    : QProgressBar(parent)
    , m_clock(steadySeconds)
{
    showOnBaseBar();
}

// The removal must happen in this body: the controller's guarded pointers are cleared by the base
// destructors and would no longer match this bar.
PMProgressIndicator::~PMProgressIndicator()
{
    m_drawDockProgress = false;
    // Going down with the application, there is no icon left to draw on.
    if (PMProgressIndicatorController* controller = PMProgressIndicatorController::existingInstance())
        controller->removeProgressIndicator(this);
}

void PMProgressIndicator::setDoubleValue(double value)
{
    if (!std::isfinite(value))
        return;
    const int whole = wholeStep(value);
    // After 41.2 a value of 41.9 is dropped, and doubleValue() stays 41.2.
    if (whole == m_lastValue)
        return;
    m_doubleValue = value;
    m_lastValue = whole;
    showOnBaseBar();
    if (m_drawDockProgress)
        followOnDock();
    if (m_progressText)
        updateProgressText();
}

void PMProgressIndicator::followOnDock()
{
    PMProgressIndicatorController* controller = PMProgressIndicatorController::sharedInstance();
    controller->addProgressIndicator(this);
    const double share = (m_doubleValue - m_minValue) / (m_maxValue - m_minValue);
    // Written as a negated range test so that a NaN share, from 0 / 0 when the range is empty,
    // also takes the bar off the list.
    if (!(share <= 1.0 - kEndTolerance && share >= kEndTolerance))
        controller->removeProgressIndicator(this);
}

void PMProgressIndicator::setMinValue(double minValue)
{
    m_minValue = minValue;
    showOnBaseBar();
}

void PMProgressIndicator::setMaxValue(double maxValue)
{
    m_maxValue = maxValue;
    showOnBaseBar();
}

void PMProgressIndicator::setIndeterminate(bool indeterminate)
{
    m_indeterminate = indeterminate;
    showOnBaseBar();
}

void PMProgressIndicator::showOnBaseBar()
{
    // A range of 0 to 0 is how the base bar shows that it is busy.
    if (m_indeterminate) {
        setRange(0, 0);
        return;
    }
    // Rounded outwards, so 0.5 to 9.2 becomes 0 to 10. The range goes first: the clamp below reads
    // it back, and QProgressBar ignores a value outside its range.
    setRange(baseBarValue(m_minValue), std::max(baseBarValue(m_minValue), wholeStep(std::ceil(m_maxValue))));
    setValue(std::clamp(baseBarValue(m_doubleValue), minimum(), maximum()));
}

void PMProgressIndicator::setProgressText(QLabel* progressText)
{
    // Nothing is written yet; the label waits for the next accepted value or a call to
    // updateProgressText().
    m_progressText = progressText;
}

void PMProgressIndicator::updateProgressText()
{
    if (!m_progressText)
        return;
    if (m_indeterminate) {
        m_progressText->clear();
        return;
    }
    const std::optional<ZLVText> text = m_estimate.textFor(m_doubleValue, m_minValue, m_maxValue, m_clock());
    if (text)
        m_progressText->setText(ZLVStrings::text(*text));
}

void PMProgressIndicator::setDrawDockProgress(bool drawDockProgress)
{
    m_drawDockProgress = drawDockProgress;
    PMProgressIndicatorController* controller = PMProgressIndicatorController::sharedInstance();
    if (drawDockProgress)
        controller->addProgressIndicator(this);
    else if (controller->isListed(this))
        controller->removeProgressIndicator(this);
}

void PMProgressIndicator::setClock(std::function<double()> clock)
{
    m_clock = std::move(clock);
}
