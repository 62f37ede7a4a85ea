// The recording table's cells: kind text and camera picture, date and time (empty without a
// date), file name, in list order.
#include "app/ZLVMediaListModel.h"
#include "controls/ZLVStrings.h"
#include "library/ZLVMedia.h"
#include "library/ZLVMediaList.h"

#include <QApplication>
#include <QFont>
#include <QSignalSpy>
#include <QTest>

namespace {

// Builds small lists from file names alone, puts a model over each and reads it back through the
// roles and index translations a table view would use. The plain cells depend on what the name
// parses to. Trips are handed to the model by the tests as list indexes, so grouping and reading
// of files play no part. A model keeps a pointer to its list, so each test declares the list first
// and the model is destroyed before it.
const QSize kPictureSize(24, 16);

// Icons have no comparison of their own, so both sides are drawn at one size and compared pixel by
// pixel.
QImage pictureOf(const QIcon& icon)
{
    return icon.pixmap(kPictureSize).toImage();
}

} // namespace

// The tests share no list or model, so they can run in any order. Only the installed language is
// common to them, and it has to be in place before a text is compared.
class ZLVMediaListModelTest : public QObject {
    Q_OBJECT

private slots:
    // The trips' header texts are checked as an English reader sees them.
    void initTestCase() { ZLVStrings::install(*qApp, QStringList{QStringLiteral("en")}); }

    // An empty picture stands for a cell without a decoration, and an empty date or time for a
    // cell with empty text. The kind is given as a text key, so the rows do not depend on the
    // wording.
    void cellsOfOneRecording_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("kindKey");
        QTest::addColumn<QString>("picture");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("time");

        // The digits are split by position: 20240307 gives 2024-03-07 and 150409 gives 15:04:09,
        // while the last letter picks the camera.
        QTest::newRow("always front") << "alwa_20240307_150409_F.mp4" << "media.always" << "car_front_alwa"
                                      << "2024-03-07" << "15:04:09";
        // A second of 60 passes the check and is shown as it stands, not carried over into
        // 00:00:00 of the next day.
        QTest::newRow("parking rear") << "park_20231231_235960_R.mp4" << "media.parking" << "car_rear_motion"
                                      << "2023-12-31" << "23:59:60";
        // The suffix may be in capitals, and the first second of 1970 is a date like any other: a
        // time value of zero must not be taken for a missing date.
        QTest::newRow("event front") << "evnt_19700101_000000_F.MP4" << "media.event" << "car_front_event"
                                     << "1970-01-01" << "00:00:00";
        // An unknown prefix keeps kind 0 and the camera but has no date.
        QTest::newRow("unknown prefix") << "clip_20240307_150409_R.mp4" << "media.always" << "car_rear_alwa"
                                        << "" << "";
        // A date that fails its check leaves the camera unknown: no picture, no date or time.
        QTest::newRow("month 13") << "alwa_20241307_150409_R.mp4" << "media.always" << "" << "" << "";
        // Any other length keeps the initial kind and camera (always, front).
        QTest::newRow("other name length") << "holiday.mp4" << "media.always" << "car_front_alwa" << "" << "";
    }

    void cellsOfOneRecording()
    {
        QFETCH(QString, fileName);
        QFETCH(QString, kindKey);
        QFETCH(QString, picture);
        QFETCH(QString, date);
        QFETCH(QString, time);

        ZLVMediaList list;
        // Nothing is created at this path; the cells come from the name.
        list.addMedia(ZLVMedia::mediaWithPath(("/card/DCIM/" + fileName).toStdString()));
        ZLVMediaListModel model(&list);
        QCOMPARE(model.rowCount(), 1);
        QCOMPARE(model.columnCount(), 4);

        const auto cell = [&model](int column, int role) { return model.data(model.index(0, column), role); };
        QCOMPARE(cell(ZLVMediaListModel::SaveMode, Qt::DisplayRole).toString(), ZLVStrings::text(kindKey.toUtf8()));
        QCOMPARE(cell(ZLVMediaListModel::Date, Qt::DisplayRole).toString(), date);
        QCOMPARE(cell(ZLVMediaListModel::Time, Qt::DisplayRole).toString(), time);
        QCOMPARE(cell(ZLVMediaListModel::File, Qt::DisplayRole).toString(), fileName);

        const QVariant decoration = cell(ZLVMediaListModel::SaveMode, Qt::DecorationRole);
        // Without a picture the model answers with an invalid value, not with an empty icon.
        if (picture.isEmpty()) {
            QVERIFY(!decoration.isValid());
        } else {
            // Without this check a missing picture would go unnoticed, since two empty images
            // compare equal.
            QVERIFY(!ZLVStrings::image(picture).isNull());
            QCOMPARE(pictureOf(decoration.value<QIcon>()), pictureOf(ZLVStrings::image(picture)));
        }
        for (int column : {ZLVMediaListModel::Date, ZLVMediaListModel::Time, ZLVMediaListModel::File})
            QVERIFY(!cell(column, Qt::DecorationRole).isValid());
    }

    // Directions 0 and 1 are front and rear, divisions 0, 1 and 2 are always, parking and event.
    // The remaining rows step just outside those ranges.
    void pictureNamesAndKindKeys_data()
    {
        QTest::addColumn<int>("direction");
        QTest::addColumn<int>("division");
        QTest::addColumn<QString>("picture");
        QTest::addColumn<QString>("kindKey");

        QTest::newRow("front always") << 0 << 0 << "car_front_alwa" << "media.always";
        QTest::newRow("rear parking") << 1 << 1 << "car_rear_motion" << "media.parking";
        QTest::newRow("rear event") << 1 << 2 << "car_rear_event" << "media.event";
        QTest::newRow("unknown camera") << 2 << 2 << "" << "media.event";
        QTest::newRow("unknown kind") << 0 << 3 << "" << "media.unknown";
        QTest::newRow("negative kind") << 1 << -1 << "" << "media.unknown";
    }

    // A picture needs both numbers known, the text only the division: direction 2 with division 2
    // has no picture but is still called an event.
    void pictureNamesAndKindKeys()
    {
        QFETCH(int, direction);
        QFETCH(int, division);
        QFETCH(QString, picture);
        QFETCH(QString, kindKey);
        QCOMPARE(ZLVMediaListModel::cameraPictureName(direction, division), picture);
        QCOMPARE(QString::fromLatin1(ZLVMediaListModel::kindTextKey(division)), kindKey);
    }

    void columnsTitlesAndCellFont()
    {
        // One entry per column, in the order of the model's column numbers, because the loop below
        // uses its index for both.
        struct Column {
            const char* identifier;
            const char* titleKey;
            Qt::Alignment alignment;
        };
        const Column columns[] = {
            {"saveMode", "filelist.mode", Qt::AlignCenter},
            {"date", "filelist.date", Qt::AlignCenter},
            {"time", "filelist.time", Qt::AlignCenter},
            {"file", "filelist.file", Qt::AlignLeft | Qt::AlignVCenter},
        };
        ZLVMediaList list;
        list.addMedia(ZLVMedia::mediaWithPath("/card/alwa_20240307_150409_F.mp4"));
        ZLVMediaListModel model(&list);
        for (int index = 0; index < 4; ++index) {
            const Column& column = columns[index];
            QCOMPARE(QString::fromLatin1(ZLVMediaListModel::columnIdentifier(index)), QString::fromLatin1(column.identifier));
            QCOMPARE(model.headerData(index, Qt::Horizontal, Qt::DisplayRole).toString(), ZLVStrings::text(column.titleKey));
            QCOMPARE(model.headerData(index, Qt::Horizontal, Qt::TextAlignmentRole).value<Qt::Alignment>(), column.alignment);
            const QModelIndex cell = model.index(0, index);
            QCOMPARE(model.data(cell, Qt::TextAlignmentRole).value<Qt::Alignment>(), column.alignment);
            // 11 logical pixels, the size of the camera tools' cell font.
            QCOMPARE(model.data(cell, Qt::FontRole).value<QFont>().pixelSize(), 11);
        }
        // Columns 0 to 3 exist, so 4 is the first number past the end and has to give no title.
        QVERIFY(!model.headerData(4, Qt::Horizontal, Qt::DisplayRole).isValid());
    }

    void rowsFollowTheListOrderAfterReload()
    {
        ZLVMediaList list;
        ZLVMediaListModel model(&list);
        QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
        QCOMPARE(model.rowCount(), 0);

        // Added in list order as a scan files them: the rear file of a moment after its front file.
        const QStringList names = {"evnt_20240307_150409_F.mp4", "evnt_20240307_150409_R.mp4",
                                   "alwa_20240307_150500_F.mp4"};
        for (const QString& name : names)
            list.addMedia(ZLVMedia::mediaWithPath(("/card/" + name).toStdString()));
        // The recordings were added to the list behind the model's back. Reloading is what tells
        // the views, with a single reset for all three and not one signal per recording.
        model.reload();
        QCOMPARE(reset.count(), 1);
        QCOMPARE(model.rowCount(), names.size());
        for (int row = 0; row < names.size(); ++row)
            QCOMPARE(model.data(model.index(row, ZLVMediaListModel::File), Qt::DisplayRole).toString(), names[row]);
    }

    // In trip mode the rows are: recordings of no trip, then each trip's header with its
    // recordings while it is expanded; rows and list indexes translate both ways in every state.
    void tripRowsTranslateToListIndexes()
    {
        // The list indexes used below follow from this order: 0 belongs to no trip, 1 and 2 are
        // the front and rear files of the first trip's moment, and 3 is the second trip.
        ZLVMediaList list;
        for (const char* name : {"holiday.mp4", "alwa_20240307_120000_F.mp4", "alwa_20240307_120000_R.mp4",
                                 "alwa_20240307_130000_F.mp4"})
            list.addMedia(ZLVMedia::mediaWithPath(std::string("/card/") + name));
        ZLVMediaListModel model(&list);
        ZLVListTrip first;
        // The entries are the recordings shown under the header, here both cameras. The play order
        // names one file per moment, so the rear file is left out of it.
        first.entries = {1, 2};
        first.playOrder = {1};
        ZLVListTrip second;
        second.entries = {3};
        second.playOrder = {3};
        model.setTrips({first, second});

        // The first two lists have one element per row, the last one per recording. A header has
        // -1 as its recording and its trip's number in the second list; a recording's row has -1
        // there.
        struct State {
            const char* what;
            bool tripMode;
            bool firstExpanded;
            QList<int> mediaOfRow; // -1: a trip's header
            QList<int> tripOfRow;
            QList<int> rowOfMedia;
        };
        // Expanded, the rows are recording 0, header 0, recordings 1 and 2, header 1, recording 3,
        // which puts recording 3 in row 5. Collapsing the first trip takes two rows away and moves
        // it to row 3.
        const State kStates[] = {
            {"mode off: the plain list", false, true, {0, 1, 2, 3}, {-1, -1, -1, -1}, {0, 1, 2, 3}},
            {"expanded", true, true, {0, -1, 1, 2, -1, 3}, {-1, 0, -1, -1, 1, -1}, {0, 2, 3, 5}},
            {"first trip collapsed: its header stands for its recordings", true, false, {0, -1, -1, 3},
             {-1, 0, 1, -1}, {0, 1, 1, 3}},
        };
        for (const State& state : kStates) {
            model.setTripMode(state.tripMode);
            // Only the first trip is ever closed; the second keeps the expanded state it got when
            // the trips were set. With the mode off the flag changes no row.
            model.setTripExpanded(0, state.firstExpanded);
            QCOMPARE(model.rowCount(), state.mediaOfRow.size());
            for (int row = 0; row < model.rowCount(); ++row) {
                QVERIFY2(model.mediaIndexOfRow(row) == state.mediaOfRow[row], state.what);
                QVERIFY2(model.tripOfRow(row) == state.tripOfRow[row], state.what);
                const bool header = state.tripOfRow[row] >= 0;
                QVERIFY2(model.index(row, 0).data(ZLVMediaListModel::TripExpandedRole).isValid() == header, state.what);
                // Only a recording can be dragged out of the table, as a header has no file of its
                // own.
                QVERIFY2(bool(model.flags(model.index(row, 0)) & Qt::ItemIsDragEnabled) == !header, state.what);
                // A header is left out because its file cell holds the trip's summary, and its
                // recording index of -1 would be no valid position in the list.
                if (!header)
                    QCOMPARE(model.index(row, ZLVMediaListModel::File).data().toString(),
                             QString::fromStdString(list.mediaAtIndex(std::size_t(state.mediaOfRow[row]))->fileName()));
            }
            // The two directions are not inverse while a trip is collapsed: recordings 1 and 2
            // both lead to row 1, whose own recording index is -1.
            for (int media = 0; media < state.rowOfMedia.size(); ++media)
                QVERIFY2(model.rowOfMediaIndex(media) == state.rowOfMedia[media], state.what);
            // One past the end on either side gives -1: the row after the last, and index 4 in a
            // list of four.
            QCOMPARE(model.mediaIndexOfRow(model.rowCount()), -1);
            QCOMPARE(model.rowOfMediaIndex(4), -1);
        }
        // A new listing forgets the trips: the plain list again, whatever the mode.
        model.setTripMode(true);
        // The mode stays on here, so the four rows show that it is the missing trips that bring
        // the plain list back.
        model.reload();
        QCOMPARE(model.rowCount(), 4);
        QVERIFY(!model.hasTrips());
    }

    // An invalid distance has two meanings, told apart by the route flag: with a route it is still
    // to come and shows an ellipsis, without one the trip has no GPS fixes.
    void tripHeaderTexts_data()
    {
        QTest::addColumn<double>("seconds");
        QTest::addColumn<QVariant>("metres"); // invalid: not read yet
        QTest::addColumn<bool>("hasRoute");
        QTest::addColumn<bool>("miles");
        QTest::addColumn<QString>("summary");

        QTest::newRow("distance still being read") << 8.0 << QVariant() << true << false << QStringLiteral("0:08  \u2026");
        // 3725 s is 3600 + 120 + 5, so the hour appears and the minutes gain a leading zero. 12345
        // m is 12.345 km, cut to one decimal.
        QTest::newRow("an hour and more, in km") << 3725.0 << QVariant(12345.0) << true << false
                                                 << QStringLiteral("1:02:05  12.3 km");
        // A mile has 1609.344 m, so 16093.44 m is exactly ten.
        QTest::newRow("a card in miles") << 600.0 << QVariant(16093.44) << true << true << QStringLiteral("10:00  10.0 mi");
        // Part seconds are dropped, not rounded: 59.9 s stays 0:59 and does not become 1:00.
        QTest::newRow("no GPS fixes") << 59.9 << QVariant() << false << false << QStringLiteral("0:59  no GPS");
    }

    void tripHeaderTexts()
    {
        QFETCH(double, seconds);
        QFETCH(QVariant, metres);
        QFETCH(bool, hasRoute);
        QFETCH(bool, miles);
        QFETCH(QString, summary);

        ZLVMediaList list;
        list.addMedia(ZLVMedia::mediaWithPath("/card/alwa_20240307_235930_F.mp4"));
        ZLVMediaListModel model(&list);
        // The mode is switched on before there are trips, the other way round from the row test;
        // the header has to appear in either order.
        model.setTripMode(true);
        ZLVListTrip trip;
        trip.start = 1709855970; // 2024-03-07 23:59:30
        // The trip starts 30 s before midnight, so the longer rows end on the next day: 59.9 s
        // ends at 00:00. The line is therefore checked only up to the dash.
        trip.end = double(trip.start) + seconds;
        trip.entries = {0};
        trip.playOrder = {0};
        model.setTrips({trip});
        const ZLVListTrip::Unit unit = miles ? ZLVListTrip::Unit::Miles : ZLVListTrip::Unit::Kilometres;
        // The model hears of a distance only once the outcome is known. For the row still being
        // read the call is left out, and that keeps the ellipsis; an empty value says that there
        // is nothing to measure.
        if (metres.isValid() || !hasRoute)
            model.setTripDistance(0, metres.isValid() ? std::optional<double>(metres.toDouble()) : std::nullopt, unit);

        // The header's file cell holds the duration and distance alone, while its date cell holds
        // the whole line, ending in the same summary.
        QCOMPARE(model.index(0, ZLVMediaListModel::File).data().toString(), summary);
        const QString line = model.index(0, ZLVMediaListModel::Date).data().toString();
        QVERIFY2(line.startsWith(QStringLiteral("2024-03-07  23:59\u2013")) && line.endsWith(summary), qPrintable(line));
        // A triangle pointing down marks an open trip, which is how a trip starts out. Closed, it
        // points to the right.
        QVERIFY(model.index(0, ZLVMediaListModel::SaveMode).data().toString().startsWith(QChar(0x25BE)));
        model.setTripExpanded(0, false);
        QVERIFY(model.index(0, ZLVMediaListModel::SaveMode).data().toString().startsWith(QChar(0x25B8)));
    }
};

QTEST_MAIN(ZLVMediaListModelTest)
#include "ZLVMediaListModelTest.moc"
