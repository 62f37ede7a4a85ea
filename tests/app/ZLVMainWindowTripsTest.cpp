// The recording list in trip mode: a header row per trip with its times, collapsing and expanding
// it, playing a trip as a whole, the mode remembered, and a card changed while the trips of the
// one before were still being read.
#include "MainWindowRig.h"

#include "app/ZLVAppDelegate.h"
#include "app/ZLVMediaListModel.h"
#include "app/ZLVTripListController.h"
#include "app/ZLVTripListReader.h"
#include "app/ZLVViewerPreferences.h"
#include "app/ZLVViewerSession.h"
#include "controls/ZLVStrings.h"
#include "library/ZLVTripGrouper.h"
#include "playback/ZLVDualPlayerEngine.h"
#include "playback/ZLVPlayer.h"

#include <QApplication>
#include <QHeaderView>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <memory>

namespace {

// Two drives an hour apart: the first of two moments that follow on, the second of one.
const MomentFixture kMoments[] = {
    {"always", "2024-03-07 12:00:00", 4},
    {"always", "2024-03-07 12:00:04", 4},
    {"always", "2024-03-07 13:00:00", 4},
};
// Another card: one drive on another day, front camera only.
const MomentFixture kOtherCardMoments[] = {
    {"always", "2024-03-08 09:00:00", 4, QStringLiteral("front")},
};

struct ShownTrip {
    const char* date;
    const char* span;
    const char* duration;
    int recordings;
};

// Header, then its recordings (front and rear of each moment).
const ShownTrip kTrips[] = {
    {"2024-03-07", "12:00–12:00", "0:08", 4},
    {"2024-03-07", "13:00–13:00", "0:04", 2},
};

} // namespace

class ZLVMainWindowTripsTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_card;
    QTemporaryDir m_otherCard;
    QTemporaryDir m_cacheHome;
    std::unique_ptr<MainWindowRig> m_rig;

    ZLVTripListController& trips() const { return *m_rig->delegate().tripList(); }
    QTableView& table() const { return *m_rig->control<QTableView>("mediaListTableView"); }
    const ZLVMediaListModel& model() const { return *static_cast<const ZLVMediaListModel*>(table().model()); }
    QString cell(int row, int column) const { return model().index(row, column).data().toString(); }
    bool isHeader(int row) const { return model().index(row, 0).data(ZLVMediaListModel::TripExpandedRole).isValid(); }
    QList<int> headerRows() const
    {
        QList<int> rows;
        for (int row = 0; row < model().rowCount(); ++row) {
            if (isHeader(row))
                rows << row;
        }
        return rows;
    }

    // Turns the mode on with the button, as the user does, and waits for the trips.
    void showTrips()
    {
        QSignalSpy listed(&trips(), &ZLVTripListController::tripsListed);
        auto* button = m_rig->control<QToolButton>("tripsButton");
        QVERIFY(button);
        QVERIFY(!button->isChecked());
        button->click();
        QVERIFY(trips().tripsShown());
        QTRY_VERIFY_WITH_TIMEOUT(listed.count() == 1, MainWindowRig::kPatience);
    }

    void pressOnList(Qt::Key key)
    {
        table().setFocus();
        QTest::keyClick(&table(), key);
    }

    void clickMark(int row)
    {
        const QPoint point = table().visualRect(model().index(row, ZLVMediaListModel::SaveMode)).center();
        QTest::mouseClick(table().viewport(), Qt::LeftButton, {}, point);
    }

private slots:
    void initTestCase()
    {
        // Lengths learnt here go to a cache of the test's own, never the user's.
        QVERIFY(m_cacheHome.isValid());
        qputenv("XDG_CACHE_HOME", m_cacheHome.path().toUtf8());
        ZLVStrings::install(*qApp, QStringList{QStringLiteral("en")});
        MainWindowRig::useDummySound();
        QVERIFY(m_card.isValid() && m_otherCard.isValid());
        QString error = MainWindowRig::makeMoments(m_card.path(), kMoments);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        error = MainWindowRig::makeMoments(m_otherCard.path(), kOtherCardMoments);
        QVERIFY2(error.isEmpty(), qPrintable(error));
    }

    void init()
    {
        m_rig = std::make_unique<MainWindowRig>();
        QVERIFY(m_rig->openFolder(m_card.path()));
        m_rig->window().activateWindow();
    }

    void cleanup() { m_rig.reset(); }

    // Off, the list is the camera's own; on, each trip gets a header with its date, start to end
    // and duration above its recordings, and the distance fills in from the GPS fixes.
    void eachTripGetsAHeaderAboveItsRecordings()
    {
        const QStringList plainRows = m_rig->rowFileNames();
        QCOMPARE(plainRows.size(), 6);
        QVERIFY(headerRows().isEmpty());

        showTrips();
        QCOMPARE(model().rowCount(), 8);
        int row = 0;
        QStringList recordingRows;
        for (const ShownTrip& trip : kTrips) {
            QVERIFY2(isHeader(row), qPrintable(QString::number(row)));
            // One line across the date, time and file columns.
            const QString line = cell(row, ZLVMediaListModel::Date);
            QVERIFY2(line.startsWith(QLatin1String(trip.date)) && line.contains(QString::fromUtf8(trip.span))
                         && line.contains(QLatin1String(trip.duration)),
                     qPrintable(line));
            QCOMPARE(table().columnSpan(row, ZLVMediaListModel::Date), ZLVMediaListModel::ColumnCount - ZLVMediaListModel::Date);
            for (int recording = 1; recording <= trip.recordings; ++recording) {
                QVERIFY(!isHeader(row + recording));
                recordingRows << cell(row + recording, ZLVMediaListModel::File);
            }
            row += 1 + trip.recordings;
        }
        QCOMPARE(recordingRows, plainRows);
        // The fixtures drive somewhere: every trip ends with a distance in kilometres.
        for (const int header : headerRows()) {
            QTRY_VERIFY_WITH_TIMEOUT(cell(header, ZLVMediaListModel::Date).endsWith(QLatin1String(" km")),
                                     MainWindowRig::kPatience);
        }
        QVERIFY(QFile::exists(m_cacheHome.filePath(QStringLiteral("zelvo/recording-lengths"))));
    }

    // Where a file name does not fit its column, the part that tells the rows apart (the time and
    // the camera at its end) stays in sight: no two recordings' cells look the same.
    void namesTooLongForTheirColumnStillTellTheRowsApart()
    {
        showTrips();
        QHeaderView* header = table().horizontalHeader();
        const QString longest = cell(1, ZLVMediaListModel::File);
        const int narrow = table().fontMetrics().horizontalAdvance(longest) * 2 / 3;
        header->setSectionResizeMode(ZLVMediaListModel::File, QHeaderView::Fixed);
        header->resizeSection(ZLVMediaListModel::File, narrow);
        table().clearSelection();
        QCoreApplication::processEvents();
        const QImage shown = table().viewport()->grab().toImage();
        QList<QImage> cells;
        for (int row = 1; row <= kTrips[0].recordings; ++row) {
            QVERIFY(!isHeader(row));
            QVERIFY(table().fontMetrics().horizontalAdvance(cell(row, ZLVMediaListModel::File)) > narrow);
            const QRect rect = table().visualRect(model().index(row, ZLVMediaListModel::File));
            cells << shown.copy(QRect(rect.topLeft() * shown.devicePixelRatio(), rect.size() * shown.devicePixelRatio()));
        }
        for (int a = 0; a < cells.size(); ++a)
            for (int b = a + 1; b < cells.size(); ++b)
                QVERIFY2(cells[a] != cells[b], qPrintable(cell(a + 1, ZLVMediaListModel::File) + QStringLiteral(" looks like ")
                                                           + cell(b + 1, ZLVMediaListModel::File)));
    }

    // The mark and the arrow keys close and open a trip; the recordings' rows go and come back,
    // and Left or Right on a recording's row stays the window's jump.
    void aTripCollapsesAndExpands()
    {
        showTrips();
        const QStringList expanded = m_rig->rowFileNames();
        const int second = headerRows().at(1);

        clickMark(0);
        QCOMPARE(model().rowCount(), 4);
        QCOMPARE(headerRows(), (QList<int>{0, 1}));
        QCOMPARE(model().index(0, 0).data(ZLVMediaListModel::TripExpandedRole).toBool(), false);

        table().setCurrentIndex(model().index(0, 0));
        pressOnList(Qt::Key_Right);
        QCOMPARE(m_rig->rowFileNames(), expanded);
        table().setCurrentIndex(model().index(second, 0));
        pressOnList(Qt::Key_Left);
        QCOMPARE(model().rowCount(), 6);
        pressOnList(Qt::Key_Right);
        QCOMPARE(m_rig->rowFileNames(), expanded);

        // On a recording's row the arrows do not touch the trips.
        table().setCurrentIndex(model().index(1, 0));
        pressOnList(Qt::Key_Left);
        QCOMPARE(model().rowCount(), 8);
    }

    // A double click (or Enter) on a trip plays its first moment; at that moment's end the next
    // moment of the trip follows (not the rear file of the same moment, as in the plain list), and
    // after the trip's last moment nothing follows.
    void aTripPlaysFromItsFirstMomentThroughItsMoments_data()
    {
        QTest::addColumn<bool>("byKey");
        QTest::newRow("double click") << false;
        QTest::newRow("Enter") << true;
    }

    void aTripPlaysFromItsFirstMomentThroughItsMoments()
    {
        QFETCH(bool, byKey);
        showTrips();
        if (byKey) {
            table().setCurrentIndex(model().index(0, ZLVMediaListModel::Date));
            pressOnList(Qt::Key_Return);
        } else {
            QVERIFY(m_rig->doubleClickRow(0));
        }
        QVERIFY(m_rig->waitUntilPlaying());
        const QString first = QStringLiteral("alwa_20240307_120000_F.mp4");
        QCOMPARE(MainWindowRig::fileOf(m_rig->player1()), first);
        QTRY_VERIFY_WITH_TIMEOUT(MainWindowRig::fileOf(m_rig->player1()) != first, MainWindowRig::kPatience);
        QCOMPARE(MainWindowRig::fileOf(m_rig->player1()), QStringLiteral("alwa_20240307_120004_F.mp4"));
        QVERIFY(m_rig->waitUntilPlaying());
        QCOMPARE(cell(table().currentIndex().row(), ZLVMediaListModel::File), QStringLiteral("alwa_20240307_120004_F.mp4"));
        QVERIFY2(!m_rig->engine().playNext(), "the trip ends with its last moment");
    }

    // A recording's own row still plays as it always did: the list's next entry follows.
    void aRecordingRowInTripModePlaysThatRecording()
    {
        showTrips();
        QVERIFY(m_rig->doubleClickRow(1));
        QVERIFY(m_rig->waitUntilPlaying());
        QCOMPARE(MainWindowRig::fileOf(m_rig->player1()), cell(1, ZLVMediaListModel::File));
        QCOMPARE(m_rig->engine().mediaIndex(), 0);
    }

    // The mode is off at first and comes back as it was left.
    void theModeIsRemembered()
    {
        QTemporaryDir settings;
        const QString file = settings.filePath(QStringLiteral("viewer.ini"));
        {
            ZLVViewerPreferences preferences(file);
            ZLVViewerSession session(m_rig->delegate(), preferences);
            QVERIFY(!trips().tripsShown());
            m_rig->control<QToolButton>("tripsButton")->click();
            QVERIFY(preferences.tripsShown());
        }
        m_rig.reset();
        m_rig = std::make_unique<MainWindowRig>();
        ZLVViewerPreferences preferences(file);
        ZLVViewerSession session(m_rig->delegate(), preferences);
        QVERIFY(trips().tripsShown());
        QVERIFY(m_rig->control<QToolButton>("tripsButton")->isChecked());
    }

    // The first card's lengths are still being read when the second card is opened: only the
    // second card's trips ever reach the list.
    void aCardChangedDuringTheReadShowsOnlyTheNewTrips()
    {
        QSemaphore entered;
        QSemaphore released;
        const std::string firstCard = m_card.path().toStdString();
        trips().reader().setLengthReader([&, firstCard](const ZLVMedia& media) {
            if (media.path.rfind(firstCard, 0) == 0) {
                entered.release();
                released.acquire();
            }
            return ZLVTripGrouper::lengthOfFile(media);
        });
        // Whatever fails below, the worker is let go before the window goes.
        const auto letGo = qScopeGuard([&] { released.release(1000); });
        QSignalSpy listed(&trips(), &ZLVTripListController::tripsListed);
        m_rig->control<QToolButton>("tripsButton")->click();
        QVERIFY(entered.tryAcquire(1, MainWindowRig::kPatience));

        QVERIFY(m_rig->openFolder(m_otherCard.path()));
        released.release(1000);
        QTRY_VERIFY_WITH_TIMEOUT(listed.count() >= 1, MainWindowRig::kPatience);
        // The first read has ended by now (one worker, in order); let anything it sent arrive.
        QCoreApplication::processEvents();
        QCOMPARE(listed.count(), 1);
        QCOMPARE(headerRows(), QList<int>{0});
        QVERIFY(cell(0, ZLVMediaListModel::Date).startsWith(QStringLiteral("2024-03-08")));
        QCOMPARE(model().rowCount(), 2);
        QCOMPARE(cell(1, ZLVMediaListModel::File), QStringLiteral("alwa_20240308_090000_F.mp4"));
        trips().reader().setLengthReader({});
    }
};

QTEST_MAIN(ZLVMainWindowTripsTest)
#include "ZLVMainWindowTripsTest.moc"
