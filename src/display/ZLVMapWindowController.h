#pragma once

#include <QObject>
#include <QRect>
#include <QString>

#include <memory>
#include <utility>
#include <vector>

class QWidget;
class ZLVMapDisplay;
namespace Ui { class ZLVMapWindowController; }

// The separate map window that shows one drive-record position at a time. Its window comes from
// the form "ZLVMapWindowController" and is built on first use, which also loads the map page.
class ZLVMapWindowController : public QObject {
    Q_OBJECT
public:
    explicit ZLVMapWindowController(QObject* parent = nullptr);
    ~ZLVMapWindowController() override;

    // The window, built and its page loaded the first time it is asked for.
    QWidget* window();
    bool isWindowLoaded() const { return m_window != nullptr; }
    // The window's map; null when the map module could not be loaded (the window says so).
    ZLVMapDisplay* mapWebView();

    // Shows and raises the window.
    void showWindow();
    // Places the window, keeping its size, beside the window whose frame is `frame`, both tops
    // level: on its right where the screen has room, else on its left; inside the screen always.
    void moveWindowRightBy(const QRect& frame);
    // Moves the map marker; the page takes the longitude first.
    void updateMapLat(double latitude, double longitude);
    // Draws a whole drive under the marker, points as (longitude, latitude) in degrees.
    void updateRoute(const std::vector<std::pair<double, double>>& lngLatPoints);

    // The frame as the load log line writes it: "{{x, y}, {width, height}}".
    static QString frameText(const QRect& frame);

private:
    void windowDidLoad();

    std::unique_ptr<Ui::ZLVMapWindowController> m_ui;
    std::unique_ptr<QWidget> m_window;
    ZLVMapDisplay* m_map = nullptr;
};
