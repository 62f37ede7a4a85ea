#pragma once

#include "PMDockProgressPainter.h"
#include "ZLVLauncherEntry.h"

#include <QElapsedTimer>
#include <QIcon>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <vector>

class PMProgressIndicator;

// Mirrors the running progress indicators on the application's icon: every listed indicator gets
// one bar row over a copy of the icon, which becomes the icon of the application and its windows
// (what the taskbar shows), and the first bar with a known share goes to the desktop's launcher.
// One instance serves the whole run; with nothing listed the plain icon comes back.
class PMProgressIndicatorController : public QObject {
    Q_OBJECT
public:
    // Listing changes redraw once, this long after the first of a burst.
    static constexpr int kRedrawDelayMs = 100;

    static PMProgressIndicatorController* sharedInstance();
    // The instance when it exists, without making one.
    static PMProgressIndicatorController* existingInstance();

    void addProgressIndicator(PMProgressIndicator* indicator);
    void removeProgressIndicator(PMProgressIndicator* indicator);
    int numProgressIndicators() const { return static_cast<int>(m_progressIndicators.size()); }
    bool isListed(const PMProgressIndicator* indicator) const;

    // Draws the bars of the listed indicators over the plain icon now and tells the launcher.
    void drawProgressIndicators();

    // The icon as last drawn (the plain icon before the first drawing).
    QImage currentIcon() const { return m_currentIcon; }
    bool isRedrawScheduled() const { return m_redrawTimer.isActive(); }

private:
    PMProgressIndicatorController();

    static QPointer<PMProgressIndicatorController> s_instance;

    void scheduleRedraw();
    void setApplicationIcon(const QImage& icon);
    std::vector<PMDockProgressPainter::Bar> bars() const;
    std::optional<double> launcherShare() const;

    std::vector<QPointer<PMProgressIndicator>> m_progressIndicators;
    QImage m_dockIcon;
    QImage m_currentIcon;
    PMDockProgressPainter m_painter;
    QElapsedTimer m_lastSpin;
    QTimer m_redrawTimer;
    ZLVLauncherEntry m_launcher;
};
