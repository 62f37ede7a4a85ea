/*
 * Builds a separate map window on demand and passes positions and routes to the map inside it.
 * Every operation on the window or map goes through window(), so whichever comes first creates it;
 * an update alone does so without showing it. Without a map, updates are dropped but the window
 * still works.
 */
#include "ZLVMapWindowController.h"

#include "ui_ZLVMapWindowController.h"
#include "controls/ZLVScreenKeeper.h"
#include "controls/ZLVStrings.h"
#include "display/ZLVMapDisplay.h"
#include "display/ZLVMapModule.h"
#include "platform/ZLVLogging.h"

#include <QDebug>
#include <QWidget>

ZLVMapWindowController::ZLVMapWindowController(QObject* parent)
    : QObject(parent)
{
}

// Defined here because destroying m_ui needs the complete form class, which the header only
// declares.
ZLVMapWindowController::~ZLVMapWindowController() = default;

QWidget* ZLVMapWindowController::window()
{
    if (!m_window) {
        m_window = std::make_unique<QWidget>(nullptr, Qt::Window);
        m_ui = std::make_unique<Ui::ZLVMapWindowController>();
        m_ui->setupUi(m_window.get());
        // Must follow setupUi, which creates the mapContainer that the map is placed in.
        windowDidLoad();
    }
    return m_window.get();
}

ZLVMapDisplay* ZLVMapWindowController::mapWebView()
{
    window();
    return m_map;
}

void ZLVMapWindowController::windowDidLoad()
{
    qCInfo(zlvMapLog).noquote() << frameText(m_window->frameGeometry());
    m_map = ZLVMapModule::placeIn(m_ui->mapContainer);
    // The same page as the main window's map, chosen by the built-in language setting.
    if (m_map)
        m_map->loadMapPage(ZLVStrings::mapPageLanguage());
}

void ZLVMapWindowController::showWindow()
{
    QWidget* mapWindow = window();
    mapWindow->show();
    mapWindow->raise();
    mapWindow->activateWindow();
}

void ZLVMapWindowController::moveWindowRightBy(const QRect& frame)
{
    // Beside the frame, top level with it: on its right where the screen has room, else on its
    // left, and inside the screen either way.
    QWidget* mapWindow = window();
    const int width = mapWindow->frameGeometry().width();
    // Only the horizontal extent matters, hence height 1. For a frame at x 700, 900 wide, and a
    // map window 400 wide, this covers 1600 to 1999; if the screen ends at 1919, the window goes
    // to x 300 instead. An empty area counts as having room.
    const QRect right(QPoint(frame.x() + frame.width(), frame.y()), QSize(width, 1));
    const QRect area = ZLVScreenKeeper::availableAreaFor(*mapWindow, frame);
    const bool roomOnTheRight = area.isEmpty() || right.right() <= area.right();
    ZLVScreenKeeper::place(*mapWindow, roomOnTheRight ? right.topLeft() : QPoint(frame.x() - width, frame.y()));
}

void ZLVMapWindowController::updateMapLat(double latitude, double longitude)
{
    if (ZLVMapDisplay* map = mapWebView())
        map->setLatLag(longitude, latitude);
}

void ZLVMapWindowController::updateRoute(const std::vector<std::pair<double, double>>& lngLatPoints)
{
    if (ZLVMapDisplay* map = mapWebView())
        map->setRoute(lngLatPoints);
}

QString ZLVMapWindowController::frameText(const QRect& frame)
{
    return QStringLiteral("{{%1, %2}, {%3, %4}}").arg(frame.x()).arg(frame.y()).arg(frame.width()).arg(frame.height());
}
