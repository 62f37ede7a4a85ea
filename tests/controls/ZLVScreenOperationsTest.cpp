// What full screen asks of the desktop's screens: menu bar and dock presence read from a screen's
// whole and visible area, and the presentation options that follow.
#include "controls/ZLVScreenOperations.h"

#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

using Ops = ZLVScreenOperations;
Q_DECLARE_METATYPE(Ops::Screen)

class ZLVScreenOperationsTest : public QObject {
    Q_OBJECT

private slots:
    void screens_data()
    {
        QTest::addColumn<Ops::Screen>("screen");
        QTest::addColumn<bool>("shareOneSpace");
        QTest::addColumn<bool>("menuBar");
        QTest::addColumn<bool>("dock");
        QTest::addColumn<int>("options");
        const int both = Ops::AutoHideMenuBar | Ops::AutoHideDock;
        const Ops::Screen topPanel{0, QRect(0, 0, 1440, 900), QRect(0, 23, 1440, 877)};
        const Ops::Screen secondTopPanel{1, QRect(1440, 0, 1920, 1080), QRect(1440, 23, 1920, 1057)};
        QTest::newRow("top panel only") << topPanel << false << true << false << both;
        QTest::newRow("bottom dock") << Ops::Screen{0, QRect(0, 0, 1440, 900), QRect(0, 23, 1440, 827)}
                                     << false << true << true << both;
        QTest::newRow("dock at the left") << Ops::Screen{0, QRect(0, 0, 1440, 900), QRect(64, 23, 1376, 877)}
                                          << false << true << true << both;
        QTest::newRow("no panels") << Ops::Screen{0, QRect(0, 0, 1440, 900), QRect(0, 0, 1440, 900)}
                                   << false << true << false << both;
        // Each screen its own space: the second screen's full screen hides its own menu bar.
        QTest::newRow("second screen, own space") << secondTopPanel << false << true << false << both;
        // One space over all displays: only the first screen has the menu bar; on the others a
        // top panel counts as the dock.
        QTest::newRow("second screen, shared space") << secondTopPanel << true << false << true << int(Ops::AutoHideDock);
        QTest::newRow("second screen bare, shared space")
            << Ops::Screen{1, QRect(1440, 0, 1920, 1080), QRect(1440, 0, 1920, 1080)} << true << false << false << 0;
        QTest::newRow("first screen, shared space") << topPanel << true << true << false << both;
    }

    void screens()
    {
        QFETCH(Ops::Screen, screen);
        QFETCH(bool, shareOneSpace);
        QFETCH(bool, menuBar);
        QFETCH(bool, dock);
        QFETCH(int, options);
        QCOMPARE(Ops::hasMenuBar(screen, 0, shareOneSpace), menuBar);
        QCOMPARE(Ops::hasDock(screen, 0, shareOneSpace), dock);
        QCOMPARE(int(Ops::fullscreenOptions(screen, 0, shareOneSpace)), options);
    }

    void spansDisplaysIsFalseWhenMissing()
    {
        QTemporaryDir folder;
        QSettings settings(folder.filePath(QStringLiteral("zelvo.ini")), QSettings::IniFormat);
        QCOMPARE(Ops::readDisplaysShareOneSpace(settings), false);
        settings.setValue(QLatin1String(Ops::kSpansDisplaysKey), true);
        QCOMPARE(Ops::readDisplaysShareOneSpace(settings), true);
    }
};

QTEST_MAIN(ZLVScreenOperationsTest)
#include "ZLVScreenOperationsTest.moc"
