// The main window of a viewer whose map module cannot be loaded: this suite does not link the
// module and none lies beside it. The map area says so, and the rest of the window still plays,
// with the telemetry readouts following the recording.
#include "MainWindowRig.h"

#include "app/ZLVAppDelegate.h"
#include "controls/ZLVStrings.h"
#include "playback/ZLVDualPlayerEngine.h"
#include "telemetry/ZLVBlackBoxData.h"

#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

class ZLVMainWindowWithoutMapTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_card;
    std::unique_ptr<MainWindowRig> m_rig;

private slots:
    void initTestCase()
    {
        ZLVStrings::install(*qApp, QStringList{QStringLiteral("en")});
        MainWindowRig::useDummySound();
        QVERIFY(m_card.isValid());
        const QString error = MainWindowRig::makeMoment(m_card.path(), {"event", "2024-03-07 09:00:00", 4, "front,rear", true});
        QVERIFY2(error.isEmpty(), qPrintable(error));
    }

    void playsWithANoticeInPlaceOfTheMap()
    {
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^map module not loaded: ")));
        m_rig = std::make_unique<MainWindowRig>();
        QVERIFY(m_rig->openFolder(m_card.path()));

        // The map would be made after the first paint; the notice comes in its place.
        QLabel* notice = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((notice = m_rig->control<QLabel>("mapUnavailableNotice")), MainWindowRig::kPatience);
        QCOMPARE(notice->text(), ZLVStrings::text("viewer.map_unavailable"));
        QCOMPARE(m_rig->delegate().mapWebView(), nullptr);

        QVERIFY(m_rig->doubleClickRow(0));
        QVERIFY(m_rig->waitUntilPlaying());
        QVERIFY(!m_rig->engine().blackBoxData()->m_Times().empty());
        auto* satellites = m_rig->control<QLineEdit>("sateliteField");
        QTRY_VERIFY_WITH_TIMEOUT(!satellites->text().isEmpty(), MainWindowRig::kPatience);
        m_rig.reset();
    }
};

QTEST_MAIN(ZLVMainWindowWithoutMapTest)
#include "ZLVMainWindowWithoutMapTest.moc"
