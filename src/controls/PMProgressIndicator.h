#pragma once

#include "PMProgressEstimate.h"

#include <QLabel>
#include <QPointer>
#include <QProgressBar>

#include <functional>

// A progress bar that moves in whole steps of its value, keeps a companion text with the share
// done and the time remaining, and mirrors itself on the application's icon and launcher entry
// (through PMProgressIndicatorController) while it is neither empty nor full.
//
// Its value is a double within [minValue, maxValue]; the base bar shows it rounded down. Busy
// (indeterminate) is a mode of its own, so the range survives a busy phase. Set values through
// setDoubleValue(): the whole-step rule and the mirrors only follow that path.
class PMProgressIndicator : public QProgressBar {
    Q_OBJECT
public:
    explicit PMProgressIndicator(QWidget* parent = nullptr);
    ~PMProgressIndicator() override;

    // Takes a value only when its whole-number part differs from the last one taken.
    void setDoubleValue(double value);
    double doubleValue() const { return m_doubleValue; }
    int lastValue() const { return m_lastValue; }

    void setMinValue(double minValue);
    void setMaxValue(double maxValue);
    double minValue() const { return m_minValue; }
    double maxValue() const { return m_maxValue; }
    void setIndeterminate(bool indeterminate);
    bool isIndeterminate() const { return m_indeterminate; }

    // The text field kept up to date with the share done and the remaining time; none by default.
    void setProgressText(QLabel* progressText);
    QLabel* progressText() const { return m_progressText; }
    void updateProgressText();

    void setDrawDockProgress(bool drawDockProgress);
    bool drawDockProgress() const { return m_drawDockProgress; }
    void setDisplayPercentage(bool displayPercentage) { m_estimate.displayPercentage = displayPercentage; }
    bool displayPercentage() const { return m_estimate.displayPercentage; }
    void setDisplayTimeRemaining(bool displayTimeRemaining) { m_estimate.displayTimeRemaining = displayTimeRemaining; }
    bool displayTimeRemaining() const { return m_estimate.displayTimeRemaining; }

    // The clock of the remaining-time estimate, in seconds; a steady clock unless replaced.
    void setClock(std::function<double()> clock);

private:
    void showOnBaseBar();
    void followOnDock();

    double m_doubleValue = 0.0;
    double m_minValue = 0.0;
    double m_maxValue = 100.0;
    bool m_indeterminate = false;
    int m_lastValue = 0;
    bool m_drawDockProgress = true;
    QPointer<QLabel> m_progressText;
    PMProgressEstimate m_estimate;
    std::function<double()> m_clock;
};
