// The recording table's cells: kind text and camera picture, date and time (empty without a
// date), file name, in list order.
#include "app/ZLVMediaListModel.h"
#include "controls/ZLVStrings.h"
#include "library/ZLVMedia.h"
#include "library/ZLVMediaList.h"

#include <QApplication>
#include <QFont>
#include <QtTest>

namespace {

const QSize kPictureSize(24, 16);

QImage pictureOf(const QIcon& icon)
{
    return icon.pixmap(kPictureSize).toImage();
}

} // namespace

class ZLVMediaListModelTest : public QObject {
    Q_OBJECT

private slots:
    void cellsOfOneRecording_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("kindKey");
        QTest::addColumn<QString>("picture");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("time");

        QTest::newRow("always front") << "alwa_20240307_150409_F.mp4" << "media.always" << "car_front_alwa"
                                      << "2024-03-07" << "15:04:09";
        QTest::newRow("parking rear") << "park_20231231_235960_R.mp4" << "media.parking" << "car_rear_motion"
                                      << "2023-12-31" << "23:59:60";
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
        if (picture.isEmpty()) {
            QVERIFY(!decoration.isValid());
        } else {
            QVERIFY(!ZLVStrings::image(picture).isNull());
            QCOMPARE(pictureOf(decoration.value<QIcon>()), pictureOf(ZLVStrings::image(picture)));
        }
        for (int column : {ZLVMediaListModel::Date, ZLVMediaListModel::Time, ZLVMediaListModel::File})
            QVERIFY(!cell(column, Qt::DecorationRole).isValid());
    }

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
        model.reload();
        QCOMPARE(reset.count(), 1);
        QCOMPARE(model.rowCount(), names.size());
        for (int row = 0; row < names.size(); ++row)
            QCOMPARE(model.data(model.index(row, ZLVMediaListModel::File), Qt::DisplayRole).toString(), names[row]);
    }
};

QTEST_MAIN(ZLVMediaListModelTest)
#include "ZLVMediaListModelTest.moc"
