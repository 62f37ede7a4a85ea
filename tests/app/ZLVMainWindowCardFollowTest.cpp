// The main window's list follows its card while it is listed: recordings deleted or added by
// another program, a new folder, the card taken away, the volumes changing, with real files in a
// temporary card. A file that goes while it plays stops with one message naming it, and a row
// double-clicked after its file went (before the list followed) says so once.
#include "MainWindowRig.h"

#include "app/ZLVAppDelegate.h"
#include "app/ZLVEmptyStateView.h"
#include "controls/ZLVStrings.h"
#include "playback/ZLVDualPlayerEngine.h"
#include "playback/ZLVPlayer.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// Long enough that a moment still plays when its file goes, however busy the machine.
const MomentFixture kMoments[] = {
    {"always", "2024-03-07 10:00:00", 40},
    {"always", "2024-03-07 10:01:00", 40},
    {"always", "2024-03-07 10:02:00", 40},
};
// Made once, copied in when a test adds it.
const MomentFixture kLaterMoment = {"event", "2024-03-07 10:03:00", 4};

const QStringList kRows = {
    "alwa_20240307_100000_F.mp4", "alwa_20240307_100000_R.mp4", "alwa_20240307_100100_F.mp4",
    "alwa_20240307_100100_R.mp4", "alwa_20240307_100200_F.mp4", "alwa_20240307_100200_R.mp4",
};
const QStringList kLaterFiles = {"evnt_20240307_100300_F.mp4", "evnt_20240307_100300_R.mp4"};

QStringList without(QStringList rows, const QStringList& gone)
{
    for (const QString& name : gone)
        rows.removeAll(name);
    return rows;
}

} // namespace

class ZLVMainWindowCardFollowTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_made;
    std::unique_ptr<QTemporaryDir> m_root;
    std::unique_ptr<MainWindowRig> m_rig;

    QString card() const { return m_root->filePath(QStringLiteral("card")); }
    QString cardFile(const QString& name) const { return card() + QLatin1Char('/') + name; }

    // A fresh card holding the three moments.
    void makeCard(const QString& folder) const
    {
        QDir().mkpath(folder);
        for (const QString& name : kRows)
            QVERIFY(QFile::copy(m_made.filePath(QStringLiteral("card/") + name), folder + QLatin1Char('/') + name));
    }

    QList<QMessageBox*> shownWarnings() const
    {
        QList<QMessageBox*> shown;
        for (QMessageBox* box : m_rig->window().findChildren<QMessageBox*>())
            if (box->isVisible())
                shown << box;
        return shown;
    }

    // Every change made so far has been followed: a change made now (a file that is no
    // recording) is followed after them.
    bool followedEverything(const QString& folder) const
    {
        QSignalSpy reloaded(&m_rig->delegate(), &ZLVAppDelegate::mediaListReloaded);
        QFile note(folder + QStringLiteral("/notes-%1.txt").arg(QDateTime::currentMSecsSinceEpoch()));
        if (!note.open(QIODevice::WriteOnly))
            return false;
        note.close();
        return reloaded.wait(MainWindowRig::kPatience);
    }

    void playRow(int row)
    {
        QVERIFY(m_rig->doubleClickRow(row));
        QVERIFY2(m_rig->waitUntilPlaying(), qPrintable(kRows[row]));
        QCOMPARE(MainWindowRig::fileOf(m_rig->player1()), kRows[row]);
    }

private slots:
    void initTestCase()
    {
        ZLVStrings::install(*qApp, QStringList{QStringLiteral("en")});
        MainWindowRig::useDummySound();
        QVERIFY(m_made.isValid());
        const QString made = m_made.filePath(QStringLiteral("card"));
        QString error = MainWindowRig::makeMoments(made, kMoments);
        if (error.isEmpty())
            error = MainWindowRig::makeMoment(m_made.filePath(QStringLiteral("later")), kLaterMoment);
        QVERIFY2(error.isEmpty(), qPrintable(error));
    }

    void init()
    {
        m_root = std::make_unique<QTemporaryDir>();
        makeCard(card());
        m_rig = std::make_unique<MainWindowRig>();
        QVERIFY(m_rig->openFolder(card()));
        QCOMPARE(m_rig->rowFileNames(), kRows);
    }

    void cleanup()
    {
        m_rig.reset();
        m_root.reset();
        qunsetenv("ZELVO_VOLUMES_FILE");
    }

    // Rows go when their files are deleted and come when files are added, also in a new folder,
    // while the user looks at the map: the map stays.
    void theListFollowsFilesDeletedAndAdded()
    {
        m_rig->delegate().clickMapViewButton();
        QVERIFY(QFile::remove(cardFile(kRows[2])));
        QVERIFY(QFile::remove(cardFile(kRows[3])));
        QTRY_COMPARE_WITH_TIMEOUT(m_rig->rowFileNames(), without(kRows, {kRows[2], kRows[3]}), MainWindowRig::kPatience);

        const QString added = card() + QStringLiteral("/DCIM/new");
        QVERIFY(QDir().mkpath(added));
        for (const QString& name : kLaterFiles)
            QVERIFY(QFile::copy(m_made.filePath(QStringLiteral("later/") + name), added + QLatin1Char('/') + name));
        QTRY_COMPARE_WITH_TIMEOUT(m_rig->rowFileNames(), without(kRows, {kRows[2], kRows[3]}) + kLaterFiles,
                                  MainWindowRig::kPatience);
        // A file deleted in the folder that came later is followed too.
        QVERIFY(QFile::remove(added + QLatin1Char('/') + kLaterFiles[1]));
        QTRY_COMPARE_WITH_TIMEOUT(m_rig->rowFileNames(), without(kRows, {kRows[2], kRows[3]}) + kLaterFiles.mid(0, 1),
                                  MainWindowRig::kPatience);
        QCOMPARE(m_rig->delegate().rightViewMode(), 1);
        QVERIFY(shownWarnings().isEmpty());
    }

    // A file of the moment playing goes (the one shown or the other camera's): both players stop,
    // and one message names the file that went. The entry of a moment that stays keeps playing,
    // its row following it when rows before it go.
    void aFileThatGoesWhilePlayingStopsItOnce_data()
    {
        QTest::addColumn<int>("played");
        QTest::addColumn<int>("deleted");
        QTest::newRow("the file shown") << 2 << 2;
        QTest::newRow("the other camera's file") << 2 << 3;
        QTest::newRow("another moment's file") << 4 << 1;
    }

    void aFileThatGoesWhilePlayingStopsItOnce()
    {
        QFETCH(int, played);
        QFETCH(int, deleted);
        playRow(played);
        QVERIFY(QFile::remove(cardFile(kRows[deleted])));
        QTRY_COMPARE_WITH_TIMEOUT(m_rig->rowFileNames(), without(kRows, {kRows[deleted]}), MainWindowRig::kPatience);
        QVERIFY(followedEverything(card()));
        const bool stops = deleted / 2 == played / 2;
        if (!stops) {
            QVERIFY(shownWarnings().isEmpty());
            QVERIFY(m_rig->player1().hasMedia());
            QCOMPARE(m_rig->engine().mediaIndex(), qint64(played - 1));
            QCOMPARE(m_rig->rowFileNames()[m_rig->engine().mediaIndex()], kRows[played]);
            return;
        }
        QVERIFY(!m_rig->player1().hasMedia());
        QVERIFY(!m_rig->player2().hasMedia());
        QCOMPARE(m_rig->engine().mediaIndex(), qint64(-1));
        const QList<QMessageBox*> warnings = shownWarnings();
        QCOMPARE(warnings.size(), 1);
        QCOMPARE(warnings.first()->text(), ZLVStrings::format("viewer.playing_gone_fmt", kRows[deleted]));
    }

    // Both files of a moment deleted (a format, another program) and its row double-clicked before
    // the list has followed: one message names the chosen file, and the list then follows.
    void aRowWhoseFilesWentSaysSoOnce()
    {
        QVERIFY(QFile::remove(cardFile(kRows[2])));
        QVERIFY(QFile::remove(cardFile(kRows[3])));
        QVERIFY(m_rig->doubleClickRow(2));
        QTRY_COMPARE_WITH_TIMEOUT(m_rig->rowFileNames(), without(kRows, {kRows[2], kRows[3]}), MainWindowRig::kPatience);
        QVERIFY(followedEverything(card()));
        const QList<QMessageBox*> warnings = shownWarnings();
        QCOMPARE(warnings.size(), 1);
        QCOMPARE(warnings.first()->text(), ZLVStrings::format("viewer.recording_gone_fmt", kRows[2]));
        QVERIFY(!m_rig->player1().hasMedia());
        QVERIFY(!m_rig->engine().isWaitingForPlayStart());
        // Nothing is left waiting: the row now in its place plays.
        warnings.first()->close();
        QVERIFY(m_rig->doubleClickRow(2));
        QVERIFY(m_rig->waitUntilPlaying());
        QCOMPARE(MainWindowRig::fileOf(m_rig->player1()), kRows[4]);
    }

    // The card taken out (its folder gone): the list empties, says where the card was, and the
    // moment playing stops with one message.
    void theCardTakenAwayEmptiesTheList()
    {
        playRow(0);
        QVERIFY(QDir(card()).removeRecursively());
        QTRY_VERIFY_WITH_TIMEOUT(m_rig->rowFileNames().isEmpty(), MainWindowRig::kPatience);
        QVERIFY(!m_rig->player1().hasMedia());
        QTRY_COMPARE(shownWarnings().size(), 1);
        QCOMPARE(shownWarnings().first()->text(), ZLVStrings::format("viewer.playing_gone_fmt", kRows[0]));
        ZLVEmptyStateView* empty = m_rig->delegate().emptyStateView();
        QVERIFY(empty->isVisible());
        QCOMPARE(empty->sentence(), ZLVStrings::format("viewer.path_missing_fmt", QDir::toNativeSeparators(card())));
    }

    // The machine's volumes change (a card mounted, unmounted, put in): the card is read again,
    // also when its folder had gone and is back. The volumes come from a described list here,
    // which stands in for the disk service's signals.
    void aVolumeChangeReadsTheCardAgain()
    {
        const QString description = m_root->filePath(QStringLiteral("volumes.json"));
        const auto describe = [&](bool mounted) {
            QFile file(description);
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(mounted ? QByteArray("{\"volumes\": [{\"volumeName\": \"ZELVO\", \"mountedURL\": \"")
                                     + card().toUtf8() + QByteArray("\", \"deviceFilePath\": \"sdx1\"}]}")
                               : QByteArray("{\"volumes\": []}"));
        };
        describe(true);
        qputenv("ZELVO_VOLUMES_FILE", description.toUtf8());
        m_rig = std::make_unique<MainWindowRig>();
        QVERIFY(m_rig->openFolder(card()));

        const QString away = m_root->filePath(QStringLiteral("away"));
        QVERIFY(QDir().rename(card(), away));
        describe(false);
        QTRY_VERIFY_WITH_TIMEOUT(m_rig->rowFileNames().isEmpty(), MainWindowRig::kPatience);
        QVERIFY(QDir().rename(away, card()));
        describe(true);
        QTRY_COMPARE_WITH_TIMEOUT(m_rig->rowFileNames(), kRows, MainWindowRig::kPatience);
        QVERIFY(shownWarnings().isEmpty());
    }

    // A change still waiting when the user opens another card is dropped with that card: the
    // list never shows the first card again.
    void aChangeWaitingWhenAnotherCardOpensIsDropped()
    {
        const QString other = m_root->filePath(QStringLiteral("other"));
        makeCard(other);
        QVERIFY(QFile::remove(cardFile(kRows[0])));
        QVERIFY(QFile::remove(other + QLatin1Char('/') + kRows[5]));
        QStringList seen;
        connect(&m_rig->delegate(), &ZLVAppDelegate::mediaListReloaded, this,
                [&] { seen << m_rig->rowFileNames().join(QLatin1Char(',')); });
        QVERIFY(m_rig->openFolder(other));
        QVERIFY(followedEverything(other));
        QVERIFY(QFile::remove(cardFile(kRows[1])));
        QVERIFY(followedEverything(other));
        for (const QString& rows : seen)
            QCOMPARE(rows, without(kRows, {kRows[5]}).join(QLatin1Char(',')));
        QCOMPARE(m_rig->rowFileNames(), without(kRows, {kRows[5]}));
    }
};

QTEST_MAIN(ZLVMainWindowCardFollowTest)
#include "ZLVMainWindowCardFollowTest.moc"
