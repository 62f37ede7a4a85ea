// Every window and dialog of the viewer on a 1366x768 screen (the most common laptop screen), under
// Xvfb with the X11 platform: each keeps its whole frame inside the screen's available area when
// it opens, on each of its pages (the largest included) and when it is placed or grows. A window
// added later belongs in windowOpeners().
#include "DriveRecordFixtures.h"
#include "MainWindowRig.h"
#include "ViewerWindows.h"

#include "app/CustomWindow.h"
#include "app/ZLVAppDelegate.h"
#include "controls/ZLVScreenKeeper.h"
#include "controls/ZLVStrings.h"
#include "display/ZLVMapWindowController.h"
#include "records/window/ZLVDriveRecordPageViewController.h"
#include "records/window/ZLVDriveRecordWindowController.h"
#include "settings/window/ZLVSettingController.h"

#include <QApplication>
#include <QMessageBox>
#include <QScreen>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>

#include <functional>
#include <memory>

namespace {

constexpr int kPatienceMs = ViewerWindows::kPatienceMs;

QString rectText(const QRect& rect)
{
    return QStringLiteral("%1,%2 %3x%4").arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height());
}

// Waits until the window's frame lies inside the available area of its screen; the failure
// names the window, the frame and the area.
bool frameStaysInside(const QWidget& window, const QString& label)
{
    const QRect area = window.screen()->availableGeometry();
    if (QTest::qWaitFor([&] { return area.contains(window.frameGeometry()); }, 5000))
        return true;
    qWarning("%s: frame %s leaves the available area %s", qPrintable(label), qPrintable(rectText(window.frameGeometry())),
             qPrintable(rectText(area)));
    return false;
}

} // namespace

class ZLVWindowsOnScreenTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> m_root;

    std::unique_ptr<ViewerWindows> m_windows;

    QRect area() const { return QGuiApplication::primaryScreen()->availableGeometry(); }

    static OpenedWindow warning()
    {
        auto box = std::make_shared<QMessageBox>(QMessageBox::Warning, QStringLiteral("ZELVO"),
                                                 QString(400, QLatin1Char('x')), QMessageBox::Ok);
        ViewerWindows::showAndSettle(*box);
        return {box, box.get(), {}};
    }

    std::shared_ptr<ZLVDriveRecordWindowController> driveRecordWindow() const
    {
        return std::static_pointer_cast<ZLVDriveRecordWindowController>(
            m_windows->driveRecordWindow("drv", writeSampleFlashRecordFile).keeper);
    }

    // Every window of the viewer, by the name a failure lists it under.
    QList<QPair<QString, std::function<OpenedWindow()>>> windowOpeners()
    {
        return {
            {QStringLiteral("main"), &ViewerWindows::mainWindow},
            {QStringLiteral("settings"), &ViewerWindows::settingsWindow},
            {QStringLiteral("time setup"), &ViewerWindows::timeSetupWindow},
            {QStringLiteral("format"), &ViewerWindows::formatWindow},
            {QStringLiteral("about"), &ViewerWindows::aboutBox},
            {QStringLiteral("library"), &ViewerWindows::libraryWindow},
            {QStringLiteral("video export"), [this] { return m_windows->videoExportWindow(); }},
            {QStringLiteral("warning"), &ZLVWindowsOnScreenTest::warning},
            {QStringLiteral("drive records"), [this] {
                 auto window = driveRecordWindow();
                 return OpenedWindow{window, window.get(), {}};
             }},
        };
    }

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        MainWindowRig::useDummySound();
        ZLVStrings::install(*qApp, QStringList{QStringLiteral("en")});
        // As the viewer's start does.
        ZLVScreenKeeper::install();
        QCOMPARE(QGuiApplication::primaryScreen()->geometry().size(), QSize(1366, 768));
    }

    void init()
    {
        m_root = std::make_unique<QTemporaryDir>();
        qputenv("HOME", m_root->path().toUtf8());
        m_windows = std::make_unique<ViewerWindows>(m_root->path());
    }

    void cleanup()
    {
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::processEvents();
        m_windows.reset();
        m_root.reset();
    }

    void keptInside_data()
    {
        QTest::addColumn<QRect>("frame");
        QTest::addColumn<QRect>("kept");
        const QRect area(0, 27, 1366, 741);
        QTest::newRow("inside stays") << QRect(100, 100, 400, 300) << QRect(100, 100, 400, 300);
        QTest::newRow("past the right edge") << QRect(1251, 100, 480, 300) << QRect(886, 100, 480, 300);
        QTest::newRow("past the bottom edge") << QRect(300, 400, 958, 606) << QRect(300, 162, 958, 606);
        QTest::newRow("under the top panel") << QRect(300, 0, 400, 300) << QRect(300, 27, 400, 300);
        QTest::newRow("off the left") << QRect(-50, 100, 400, 300) << QRect(0, 100, 400, 300);
        QTest::newRow("larger than the area") << QRect(-10, -10, 1600, 1000) << area;
        QTest::newRow("exactly the area") << area << area;
    }

    void keptInside()
    {
        QFETCH(QRect, frame);
        QFETCH(QRect, kept);
        QCOMPARE(ZLVScreenKeeper::keptInside(frame, QRect(0, 27, 1366, 741)), kept);
        QCOMPARE(ZLVScreenKeeper::keptInside(frame, QRect()), frame);
    }

    void everyWindowOpensInsideOnEveryPage_data()
    {
        QTest::addColumn<int>("opener");
        const auto openers = windowOpeners();
        for (int index = 0; index < openers.size(); ++index)
            QTest::newRow(qPrintable(openers[index].first)) << index;
    }

    void everyWindowOpensInsideOnEveryPage()
    {
        QFETCH(int, opener);
        const auto [label, open] = windowOpeners()[opener];
        const OpenedWindow opened = open();
        QVERIFY(frameStaysInside(*opened.window, label));
        for (int page = 0; page < opened.pages.size(); ++page) {
            opened.pages[page]();
            QVERIFY(frameStaysInside(*opened.window, QStringLiteral("%1, page %2").arg(label).arg(page)));
        }
    }

    // A window in the bottom right corner that grows (a larger page chosen) grows inside: it moves
    // up and left as far as it must; one made larger than the screen is cut to it.
    void aWindowPlacedOrGrowingAtTheEdgeComesBackInside()
    {
        OpenedWindow opened = ViewerWindows::settingsWindow();
        QWidget& window = *opened.window;
        opened.pages[0]();
        // Moved by the user into the bottom right corner on a small page.
        const QSize small = window.frameGeometry().size();
        window.move(area().right() + 1 - small.width(), area().bottom() + 1 - small.height());
        QTRY_COMPARE(window.frameGeometry().bottomRight(), area().bottomRight());
        // The Basic page is the largest: the window grows, and moves only as far as it must.
        opened.pages[1]();
        QTRY_VERIFY(window.frameGeometry().size() != small);
        QVERIFY(frameStaysInside(window, QStringLiteral("settings grown on the Basic page")));
        QTRY_COMPARE(window.frameGeometry().bottomRight(), area().bottomRight());

        window.resize(area().size() + QSize(300, 300));
        QVERIFY(frameStaysInside(window, QStringLiteral("settings larger than the screen")));
    }

    // The main window given a frame saved on a larger screen starts inside this one.
    void theMainWindowStartsInsideFromAFrameOfALargerScreen()
    {
        ZLVAppDelegate delegate;
        delegate.applicationDidFinishLaunching(QRect(700, 400, 1300, 820));
        QVERIFY(QTest::qWaitForWindowExposed(delegate.window()));
        QVERIFY(frameStaysInside(*delegate.window(), QStringLiteral("main from a saved frame")));
    }

    // The drive-record window's map opens beside it: on its right where there is room, else on
    // its left, inside the screen either way.
    void theDriveRecordMapOpensBesideInsideTheScreen_data()
    {
        QTest::addColumn<bool>("atTheRightEdge");
        QTest::newRow("room on the right") << false;
        QTest::newRow("window at the right edge") << true;
    }

    void theDriveRecordMapOpensBesideInsideTheScreen()
    {
        QFETCH(bool, atTheRightEdge);
        const auto window = driveRecordWindow();
        const QRect frame = window->frameGeometry();
        window->move(atTheRightEdge ? area().right() + 1 - frame.width() : area().left(), area().top());
        QTRY_COMPARE(window->frameGeometry().top(), area().top());
        QTRY_VERIFY_WITH_TIMEOUT(window->page()->flashDataNum() > 0, kPatienceMs);
        window->page()->doubleClickTableRow(0);
        ZLVMapWindowController* map = window->page()->mapWindowController();
        QVERIFY(map);
        QWidget& mapWindow = *map->window();
        QVERIFY(QTest::qWaitForWindowExposed(&mapWindow));
        QVERIFY(frameStaysInside(mapWindow, QStringLiteral("drive-record map")));
        const QRect records = window->frameGeometry();
        QCOMPARE(mapWindow.frameGeometry().top(), records.top());
        // Where the two fit side by side, the map covers nothing of the records.
        if (records.width() + mapWindow.frameGeometry().width() <= area().width())
            QVERIFY(!mapWindow.frameGeometry().intersects(records));
    }
};

QTEST_MAIN(ZLVWindowsOnScreenTest)
#include "ZLVWindowsOnScreenTest.moc"
