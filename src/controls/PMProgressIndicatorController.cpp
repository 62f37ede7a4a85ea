/*
 * Collects running bars and renders them onto the application icon. Adding or removing a bar
 * starts a single-shot timer; its timeout runs drawProgressIndicators(), which turns the live
 * indicators into rows, paints them over a fresh copy of the plain icon, installs the result and
 * hands a share to the launcher. While the painter reports spinning, each drawing starts the timer
 * for the next one, so the animation needs no further list changes.
 */
#include "PMProgressIndicatorController.h"

#include "PMProgressIndicator.h"
#include "ZLVStrings.h"

#include <QApplication>
#include <QPainter>
#include <QPixmap>
#include <QWidget>

#include <algorithm>

namespace {

QImage plainIcon()
{
    QImage icon(PMDockProgressPainter::kCanvasSize, PMDockProgressPainter::kCanvasSize,
                QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised pixels, so it is cleared even when an application icon will
    // cover it.
    icon.fill(Qt::transparent);
    const QPixmap application = QApplication::windowIcon().pixmap(icon.size());
    if (!application.isNull()) {
        QPainter painter(&icon);
        // Stretched to the whole canvas, since QIcon may return a pixmap smaller than the size
        // asked for.
        painter.drawPixmap(icon.rect(), application);
    }
    return icon;
}

PMDockProgressPainter::Images barImages()
{
    return {ZLVStrings::pixmap(QStringLiteral("blueProgress")), ZLVStrings::pixmap(QStringLiteral("greyProgress")),
            ZLVStrings::pixmap(QStringLiteral("barberProgress"))};
}

} // namespace

// The plain icon is read once, here, because later drawings replace the application's icon and
// reading it again would pick up painted bars. m_dockIcon must stay declared before m_currentIcon,
// which copies it.
PMProgressIndicatorController::PMProgressIndicatorController()
    : m_dockIcon(plainIcon())
    , m_currentIcon(m_dockIcon)
    , m_painter(barImages())
{
    // Started now so that the first drawing has a valid time to measure from.
    m_lastSpin.start();
    m_redrawTimer.setSingleShot(true);
    m_redrawTimer.setInterval(kRedrawDelayMs);
    connect(&m_redrawTimer, &QTimer::timeout, this, &PMProgressIndicatorController::drawProgressIndicators);
}

// Becomes null by itself when the application deletes its child, so existingInstance() then
// returns null instead of a dangling pointer.
QPointer<PMProgressIndicatorController> PMProgressIndicatorController::s_instance;

PMProgressIndicatorController* PMProgressIndicatorController::sharedInstance()
{
    // Kept for the run and parented to the application, so it goes before the application does.
    if (!s_instance) {
        s_instance = new PMProgressIndicatorController;
        s_instance->setParent(QCoreApplication::instance());
    }
    return s_instance;
}

PMProgressIndicatorController* PMProgressIndicatorController::existingInstance()
{
    return s_instance;
}

bool PMProgressIndicatorController::isListed(const PMProgressIndicator* indicator) const
{
    return std::find(m_progressIndicators.begin(), m_progressIndicators.end(), indicator) != m_progressIndicators.end();
}

void PMProgressIndicatorController::addProgressIndicator(PMProgressIndicator* indicator)
{
    // One entry per bar keeps one row per bar. The redraw is scheduled even for a bar already
    // listed, since its value may have changed.
    if (!isListed(indicator))
        m_progressIndicators.emplace_back(indicator);
    scheduleRedraw();
}

void PMProgressIndicatorController::removeProgressIndicator(PMProgressIndicator* indicator)
{
    m_progressIndicators.erase(std::remove(m_progressIndicators.begin(), m_progressIndicators.end(), indicator),
                               m_progressIndicators.end());
    scheduleRedraw();
}

void PMProgressIndicatorController::scheduleRedraw()
{
    // A pending redraw already covers this change: a burst of changes costs one drawing.
    if (!m_redrawTimer.isActive())
        m_redrawTimer.start();
}

std::vector<PMDockProgressPainter::Bar> PMProgressIndicatorController::bars() const
{
    std::vector<PMDockProgressPainter::Bar> bars;
    for (const QPointer<PMProgressIndicator>& indicator : m_progressIndicators) {
        // A destroyed indicator leaves a null pointer here and gets no row.
        if (indicator)
            bars.push_back({indicator->isIndeterminate(), indicator->doubleValue(), indicator->minValue(),
                            indicator->maxValue()});
    }
    return bars;
}

std::optional<double> PMProgressIndicatorController::launcherShare() const
{
    // The launcher has one bar and no busy state: it shows the first bar with a known share.
    for (const PMDockProgressPainter::Bar& bar : bars()) {
        // The range test keeps the divisor positive: a value of 30 in 20 to 60 gives 10 / 40 =
        // 0.25.
        if (!bar.indeterminate && bar.maxValue > bar.minValue)
            return std::clamp((bar.value - bar.minValue) / (bar.maxValue - bar.minValue), 0.0, 1.0);
    }
    return std::nullopt;
}

void PMProgressIndicatorController::drawProgressIndicators()
{
    // This drawing covers whatever a pending timer was waiting to show.
    m_redrawTimer.stop();
    // QImage shares its data until written to, so painting on the copy leaves the plain icon
    // intact.
    QImage icon = m_dockIcon;
    const std::vector<PMDockProgressPainter::Bar> rows = bars();
    bool spinning = false;
    if (!rows.empty()) {
        // The painter gets the seconds since the last drawing that spun, 0.25 for 250 ms; the
        // clock restarts only when something spins.
        spinning = m_painter.paint(icon, rows, m_lastSpin.elapsed() / 1000.0);
        if (spinning)
            m_lastSpin.restart();
    }
    if (spinning)
        m_redrawTimer.start();
    setApplicationIcon(icon);
    m_launcher.setProgress(launcherShare());
}

void PMProgressIndicatorController::setApplicationIcon(const QImage& icon)
{
    m_currentIcon = icon;
    const QIcon windowIcon(QPixmap::fromImage(icon));
    QApplication::setWindowIcon(windowIcon);
    // A window that was given its own icon would otherwise not show the bars.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        // Windows without this attribute already follow the application's icon.
        if (window->testAttribute(Qt::WA_SetWindowIcon))
            window->setWindowIcon(windowIcon);
    }
}
