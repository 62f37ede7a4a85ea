// The player layer's own rules, without libVLC: picture conversion and placement, the camera of a
// player media, and the remaining-time text.
#include "playback/ZLVPlayer.h"
#include "playback/ZLVPlayerMedia.h"
#include "playback/ZLVVideoFrame.h"
#include "playback/ZLVVideoView.h"
#include "playback/ZLVVlcInstance.h"

#include <QDir>
#include <QtTest>

#include <cstring>

namespace {

void fillFrame(ZLVVideoFrame& frame, uint8_t luma, uint8_t u, uint8_t v)
{
    const uint8_t values[ZLVVideoFrame::kPlaneCount] = {luma, u, v};
    for (int plane = 0; plane < ZLVVideoFrame::kPlaneCount; ++plane)
        std::memset(frame.plane(plane), values[plane], size_t(frame.pitch(plane)) * frame.lines(plane));
}

void fillLumaRows(ZLVVideoFrame& frame, unsigned fromRow, uint8_t luma)
{
    for (unsigned row = fromRow; row < frame.height(); ++row)
        std::memset(frame.plane(0) + size_t(row) * frame.pitch(0), luma, frame.width());
}

} // namespace

class ZLVPlaybackRulesTest : public QObject {
    Q_OBJECT

private slots:
    void convertsStudioRangeColours_data()
    {
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("luma");
        QTest::addColumn<int>("u");
        QTest::addColumn<int>("v");
        QTest::addColumn<QColor>("expected");
        QTest::newRow("black") << 180 << 16 << 128 << 128 << QColor(0, 0, 0);
        QTest::newRow("white") << 180 << 235 << 128 << 128 << QColor(255, 255, 255);
        QTest::newRow("below black is clipped") << 180 << 0 << 128 << 128 << QColor(0, 0, 0);
        QTest::newRow("SD red") << 180 << 81 << 90 << 240 << QColor(255, 0, 0);
        QTest::newRow("SD blue") << 180 << 41 << 240 << 110 << QColor(0, 0, 255);
        QTest::newRow("HD red") << 1080 << 63 << 102 << 240 << QColor(255, 0, 0);
        QTest::newRow("HD green") << 1080 << 173 << 42 << 26 << QColor(0, 255, 0);
    }

    void convertsStudioRangeColours()
    {
        QFETCH(int, height);
        QFETCH(int, luma);
        QFETCH(int, u);
        QFETCH(int, v);
        QFETCH(QColor, expected);
        ZLVVideoFrame frame(16, unsigned(height));
        fillFrame(frame, uint8_t(luma), uint8_t(u), uint8_t(v));
        const QColor colour = frame.toImage(QSize(4, 4)).pixelColor(2, 2);
        QVERIFY2(qAbs(colour.red() - expected.red()) <= 3 && qAbs(colour.green() - expected.green()) <= 3
                && qAbs(colour.blue() - expected.blue()) <= 3,
            qPrintable(QStringLiteral("got %1,%2,%3").arg(colour.red()).arg(colour.green()).arg(colour.blue())));
    }

    void showsTheWholePictureAtAnyTarget()
    {
        // A 360-line picture with a bright band along its bottom and right edges: both must survive
        // any scaling, since that is where the camera burns in its date and time.
        ZLVVideoFrame frame(640, 360);
        fillFrame(frame, 16, 128, 128);
        fillLumaRows(frame, 356, 235);
        for (unsigned row = 0; row < 360; ++row)
            std::memset(frame.plane(0) + size_t(row) * frame.pitch(0) + 636, 235, 4);
        const QSize targets[] = {{640, 360}, {320, 180}, {1280, 720}, {213, 120}};
        for (const QSize& target : targets) {
            const QImage image = frame.toImage(target);
            QCOMPARE(image.size(), target);
            QVERIFY(qGray(image.pixel(target.width() / 2, target.height() - 1)) > 128);
            QVERIFY(qGray(image.pixel(target.width() - 1, target.height() / 2)) > 128);
            QVERIFY(qGray(image.pixel(target.width() / 2, target.height() / 2)) < 64);
        }
    }

    void emptySizesGiveNoImage()
    {
        ZLVVideoFrame frame(64, 64);
        QVERIFY(frame.toImage(QSize()).isNull());
        QVERIFY(frame.toImage(QSize(0, 10)).isNull());
    }

    void refusesPicturesBeyondTheLimit()
    {
        QVERIFY(ZLVVideoFrame::isAcceptableSize(1920, 1090));
        QVERIFY(ZLVVideoFrame::isAcceptableSize(ZLVVideoFrame::kMaxSide, ZLVVideoFrame::kMaxSide));
        QVERIFY(!ZLVVideoFrame::isAcceptableSize(ZLVVideoFrame::kMaxSide + 1, 16));
        QVERIFY(!ZLVVideoFrame::isAcceptableSize(16, 0xffffffffu));
        QVERIFY(!ZLVVideoFrame::isAcceptableSize(0, 16));
    }

    void placesThePictureWithBlackBars_data()
    {
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<QRect>("area");
        QTest::addColumn<QRect>("expected");
        QTest::newRow("wide picture, square view") << QSize(1920, 1080) << QRect(0, 0, 400, 400) << QRect(0, 87, 400, 225);
        QTest::newRow("wide picture, tall bars left and right") << QSize(1920, 1080) << QRect(0, 0, 800, 300) << QRect(133, 0, 533, 300);
        QTest::newRow("exact fit") << QSize(320, 180) << QRect(0, 0, 640, 360) << QRect(0, 0, 640, 360);
        QTest::newRow("no picture") << QSize() << QRect(0, 0, 640, 360) << QRect();
        QTest::newRow("no area") << QSize(320, 180) << QRect() << QRect();
    }

    void placesThePictureWithBlackBars()
    {
        QFETCH(QSize, picture);
        QFETCH(QRect, area);
        QFETCH(QRect, expected);
        QCOMPARE(ZLVVideoView::pictureRect(picture, area), expected);
    }

    void playerMediaKnowsItsCamera_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("direction");
        QTest::newRow("front") << "/card/alwa_20240101_000000_F.mp4" << 0;
        QTest::newRow("rear") << "/card/evnt_20240307_150409_R.MP4" << 1;
        QTest::newRow("lower-case rear") << "/card/park_20240101_000000_r.mp4" << 1;
        QTest::newRow("lower-case front, any name") << "/videos/trip_f.mov" << 0;
        QTest::newRow("suffix only in the folder") << "/card_F/clip.mp4" << 2;
        QTest::newRow("suffix before another dot") << "/card/a_F.part.mp4" << 2;
        QTest::newRow("no camera suffix") << "/card/alwa_20240101_000000_X.mp4" << 2;
        QTest::newRow("no extension") << "/card/alwa_20240101_000000_R" << 1;
        QTest::newRow("no file") << "" << 2;
    }

    void playerMediaKnowsItsCamera()
    {
        QFETCH(QString, path);
        QFETCH(int, direction);
        const ZLVPlayerMedia media(path);
        QCOMPARE(media.mediaDirection(), direction);
        QCOMPARE(media.isFrontMedia(), direction == 0);
        QCOMPARE(media.isRearMedia(), direction == 1);
    }

    void instanceOptionsComeFromCodeAndEnvironment()
    {
        // Checked before any player exists, so the instance itself is never created here.
        qputenv("ZELVO_VLC_ARGS", "  --verbose=2\t--no-audio  ");
        ZLVVlcInstance::addArguments({QStringLiteral("--aout=adummy")});
        const QStringList arguments = ZLVVlcInstance::arguments();
        qunsetenv("ZELVO_VLC_ARGS");
        const QStringList expected = {"--no-osd", "--no-snapshot-preview", "--no-video-title-show", "--no-spu", "--text-renderer=none",
            "--no-lua", "--no-metadata-network-access", "--no-sub-autodetect-file", "--quiet", "--aout=adummy",
            "--verbose=2", "--no-audio"};
        QCOMPARE(arguments, expected);
    }

    void locationNamesTheFileAccessAndTheMp4Demuxer_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("location");
        QTest::newRow("plain") << "/media/card/evnt_20240101_000000_F.mp4"
                               << QByteArray("file/mp4:///media/card/evnt_20240101_000000_F.mp4");
        // Characters that an MRL reads as its own (options, anchors, escapes) stay in the path.
        QTest::newRow("blank, hash, percent, colon") << "/media/my card #2/100% clips:/a.mp4"
                                                     << QByteArray("file/mp4:///media/my%20card%20%232/100%25%20clips%3A/a.mp4");
        QTest::newRow("Korean folder") << QString::fromUtf8("/media/블랙박스/a.mp4")
                                       << QByteArray("file/mp4:///media/%EB%B8%94%EB%9E%99%EB%B0%95%EC%8A%A4/a.mp4");
        QTest::newRow("relative, made absolute") << "a.mp4"
                                                 << "file/mp4://" + QDir::current().absoluteFilePath("a.mp4").toUtf8().toPercentEncoding("/");
    }

    void locationNamesTheFileAccessAndTheMp4Demuxer()
    {
        QFETCH(QString, path);
        QFETCH(QByteArray, location);
        QCOMPARE(ZLVVlcInstance::locationOf(path), location);
    }

    void timeText_data()
    {
        QTest::addColumn<qint64>("milliseconds");
        QTest::addColumn<QString>("text");
        QTest::newRow("nothing remains") << qint64(0) << "00:00";
        QTest::newRow("a moment remains") << qint64(-1) << "-00:01";
        QTest::newRow("exactly a second remains") << qint64(-1000) << "-00:01";
        QTest::newRow("just over a minute remains") << qint64(-60001) << "-01:01";
        QTest::newRow("played time counts whole seconds") << qint64(61999) << "01:01";
        QTest::newRow("an hour") << qint64(3600000) << "60:00";
    }

    void timeText()
    {
        QFETCH(qint64, milliseconds);
        QFETCH(QString, text);
        QCOMPARE(ZLVPlayer::timeText(milliseconds), text);
    }
};

QTEST_MAIN(ZLVPlaybackRulesTest)
#include "ZLVPlaybackRulesTest.moc"
