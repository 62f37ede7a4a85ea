// The player layer's own rules, without libVLC: picture conversion (through the real libswscale)
// and placement, the camera of a player media, and the remaining-time text.
#include "playback/ZLVPictureScaler.h"
#include "playback/ZLVPlayer.h"
#include "playback/ZLVPlayerMedia.h"
#include "playback/ZLVVideoFrame.h"
#include "playback/ZLVVideoView.h"
#include "playback/ZLVVlcInstance.h"

#include <QDir>
#include <QTest>

#include <cstring>

namespace {

// Sets whole lines, pitch times the number of lines, so the padding beyond the visible picture
// takes the same value as the picture itself.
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

struct Yuv {
    uint8_t y;
    uint8_t u;
    uint8_t v;
};

// Studio range puts black at luma 16 and white at 235; chroma 128 means no colour.
constexpr Yuv kStudioBlack = {16, 128, 128};

// Sets a rectangle of the picture (even corners, as 4:2:0 shares chroma by 2x2).
void paint(ZLVVideoFrame& frame, const QRect& area, Yuv colour)
{
    // QRect's bottom() is the last row inside the rectangle, hence the <= in both loops: a
    // rectangle at 4 with height 172 covers rows 4 to 175.
    for (int y = area.top(); y <= area.bottom(); ++y)
        std::memset(frame.plane(0) + size_t(y) * frame.pitch(0) + area.left(), colour.y, size_t(area.width()));
    // The chroma planes have half the rows and columns: luma rows 4 to 175 become chroma rows 2 to
    // 87, and a width of 312 becomes 156.
    for (int y = area.top() / 2; y <= area.bottom() / 2; ++y) {
        std::memset(frame.plane(1) + size_t(y) * frame.pitch(1) + area.left() / 2, colour.u, size_t(area.width() / 2));
        std::memset(frame.plane(2) + size_t(y) * frame.pitch(2) + area.left() / 2, colour.v, size_t(area.width() / 2));
    }
}

// A black picture with a white ring `ring` pixels wide round it; the decoder's padding (rows and
// lines past the picture) is white too, so that showing any of it shows as a wrong edge.
ZLVVideoFrame ringedFrame(QSize size, int ring)
{
    ZLVVideoFrame frame(unsigned(size.width()), unsigned(size.height()));
    // The order matters: the whole buffer with its padding turns white first, then the black
    // inside is painted over it. For 320x180 and a ring of 4 the black area is 312x172.
    fillFrame(frame, 235, 128, 128);
    paint(frame, QRect(ring, ring, size.width() - 2 * ring, size.height() - 2 * ring), kStudioBlack);
    return frame;
}

QString describe(QRgb colour)
{
    return QStringLiteral("%1,%2,%3 alpha %4").arg(qRed(colour)).arg(qGreen(colour)).arg(qBlue(colour)).arg(qAlpha(colour));
}

} // namespace

// Each slot with a _data partner runs once per row of its table, and QFETCH reads the row's
// columns by name and type, so a column renamed or retyped in one of the two must change in the
// other. The remaining slots run once. Nothing is kept between slots in members.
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
        // SD and HD recordings encode the same red differently: 81,90,240 with the BT.601 matrix,
        // 63,102,240 with BT.709. Only the picture size tells the scaler which one applies, so a
        // fixed matrix would fail one group of rows.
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
        ZLVVideoFrame frame(unsigned(height * 16 / 9), unsigned(height));
        fillFrame(frame, uint8_t(luma), uint8_t(u), uint8_t(v));
        ZLVPictureScaler scaler;
        const QColor colour = scaler.toImage(frame, QSize(334, 188)).pixelColor(167, 94);
        // Three levels of slack per channel cover rounding in the conversion; taking the wrong
        // matrix would miss by far more.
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
        ZLVPictureScaler scaler;
        for (const QSize& target : targets) {
            const QImage image = scaler.toImage(frame, target);
            QCOMPARE(image.size(), target);
            // At 213x120 the picture shrinks by three, so the four-pixel band still fills the last
            // row and a bit more; half brightness leaves room for the filter to blend in black.
            // The centre has to stay dark, or the bands would have spread.
            QVERIFY(qGray(image.pixel(target.width() / 2, target.height() - 1)) > 128);
            QVERIFY(qGray(image.pixel(target.width() - 1, target.height() / 2)) > 128);
            QVERIFY(qGray(image.pixel(target.width() / 2, target.height() / 2)) < 64);
        }
    }

    void theWholePictureAtTheSizesViewsTake_data()
    {
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<QSize>("target");
        QTest::newRow("1080p at its own size") << QSize(1920, 1080) << QSize(1920, 1080);
        QTest::newRow("1080p in the small view") << QSize(1920, 1080) << QSize(334, 188);
        QTest::newRow("4K in the main view") << QSize(3840, 2160) << QSize(768, 432);
        QTest::newRow("4K in the small view") << QSize(3840, 2160) << QSize(334, 188);
        QTest::newRow("360 lines enlarged, odd width") << QSize(640, 360) << QSize(1279, 720);
        QTest::newRow("180 lines, padded by the decoder") << QSize(320, 180) << QSize(320, 180);
    }

    // The ring must reach every edge of the target and the middle stay black: nothing of the
    // picture cut off, none of the padding shown, and the scale alike in x and y.
    void theWholePictureAtTheSizesViewsTake()
    {
        QFETCH(QSize, picture);
        QFETCH(QSize, target);
        // At least 4 pixels, otherwise one sixtieth of the height, so the ring survives reduction:
        // 2160 lines give 36 pixels, about 3 after scaling to 188 lines. The sizes used here all
        // give an even ring, as paint needs.
        const int ring = std::max(4, picture.height() / 60);
        const ZLVVideoFrame frame = ringedFrame(picture, ring);
        ZLVPictureScaler scaler;
        const QImage image = scaler.toImage(frame, target);
        QCOMPARE(image.size(), target);
        const int last = target.width() - 1;
        const int bottom = target.height() - 1;
        // Four side middles and two opposite corners: a picture shifted, cut or stretched along
        // either axis loses its white at one of them or brings white to one of the inside points
        // below.
        for (const QPoint edge : {QPoint(last / 2, 0), QPoint(last / 2, bottom), QPoint(0, bottom / 2),
                                  QPoint(last, bottom / 2), QPoint(0, 0), QPoint(last, bottom)}) {
            QVERIFY2(qGray(image.pixel(edge)) >= 160,
                     qPrintable(QStringLiteral("edge at %1,%2: %3").arg(edge.x()).arg(edge.y()).arg(describe(image.pixel(edge)))));
        }
        if (target.width() > 8) {
            // Just inside the ring, scaled by the same factor on both axes.
            const int insideX = int(std::ceil(double(ring + 1) * target.width() / picture.width())) + 1;
            // Source position ring + 1 is scaled, rounded up and moved one pixel further in, to
            // clear the blended border. For 4K at 334x188 that is 37 * 188 / 2160 = 3.2, so 4,
            // plus 1: row 5, with 5 for the column as well.
            const int insideY = int(std::ceil(double(ring + 1) * target.height() / picture.height())) + 1;
            for (const QPoint inside : {QPoint(target.width() / 2, target.height() / 2), QPoint(insideX, insideY),
                                        QPoint(last - insideX, bottom - insideY)})
                QVERIFY2(qGray(image.pixel(inside)) <= 40, qPrintable(QStringLiteral("inside at %1,%2: %3")
                                                                          .arg(inside.x()).arg(inside.y())
                                                                          .arg(describe(image.pixel(inside)))));
        }
    }

    // A view converts thirty pictures a second into the same memory; but a copy someone took
    // (a screenshot, a snapshot) keeps the picture it had.
    void theImageIsReusedOnlyWhenNoOneElseHoldsIt()
    {
        ZLVVideoFrame frame(640, 360);
        fillFrame(frame, 235, 128, 128);
        ZLVPictureScaler scaler;
        QImage image;
        QVERIFY(scaler.convert(frame, QSize(320, 180), image));
        // constBits() reads the address without detaching; bits() could copy shared pixels and so
        // change the very address that is compared.
        const uchar* memory = image.constBits();
        QVERIFY(qGray(image.pixel(10, 10)) >= 250);

        fillFrame(frame, 16, 128, 128);
        QVERIFY(scaler.convert(frame, QSize(320, 180), image));
        QCOMPARE(image.constBits(), memory);
        QVERIFY(qGray(image.pixel(10, 10)) <= 5);

        // A QImage copy shares its pixels until one side is written. From here on convert must
        // write into other memory, or the held picture would turn white too.
        const QImage heldElsewhere = image;
        fillFrame(frame, 235, 128, 128);
        QVERIFY(scaler.convert(frame, QSize(320, 180), image));
        QVERIFY(qGray(heldElsewhere.pixel(10, 10)) <= 5);
        QVERIFY(qGray(image.pixel(10, 10)) >= 250);

        // A new size (the view grew) gives a new image of that size at once.
        QVERIFY(scaler.convert(frame, QSize(400, 225), image));
        QCOMPARE(image.size(), QSize(400, 225));
        QVERIFY(qGray(image.pixel(399, 224)) >= 250);
    }

    void emptySizesGiveNoImage()
    {
        ZLVVideoFrame frame(64, 64);
        ZLVPictureScaler scaler;
        QVERIFY(scaler.toImage(frame, QSize()).isNull());
        QVERIFY(scaler.toImage(frame, QSize(0, 10)).isNull());
        // Nor do they touch the image a view holds.
        QImage held(8, 8, QImage::Format_RGB32);
        held.fill(Qt::red);
        QVERIFY(!scaler.convert(frame, QSize(0, 10), held));
        QCOMPARE(held.size(), QSize(8, 8));
        QCOMPARE(held.pixel(3, 3), qRgb(255, 0, 0));
    }

    void refusesPicturesBeyondTheLimit()
    {
        QVERIFY(ZLVVideoFrame::isAcceptableSize(1920, 1090));
        QVERIFY(ZLVVideoFrame::isAcceptableSize(ZLVVideoFrame::kMaxSide, ZLVVideoFrame::kMaxSide));
        QVERIFY(!ZLVVideoFrame::isAcceptableSize(ZLVVideoFrame::kMaxSide + 1, 16));
        // The largest unsigned value: arithmetic on it before the comparison, such as rounding up
        // for padding, would wrap round to a small number.
        QVERIFY(!ZLVVideoFrame::isAcceptableSize(16, 0xffffffffu));
        QVERIFY(!ZLVVideoFrame::isAcceptableSize(0, 16));
    }

    void placesThePictureWithBlackBars_data()
    {
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<QRect>("area");
        QTest::addColumn<QRect>("expected");
        // The full width of 400 needs 400 * 9 / 16 = 225 lines; the 175 left over are split, and
        // half of them, 87.5, is cut to 87.
        QTest::newRow("wide picture, square view") << QSize(1920, 1080) << QRect(0, 0, 400, 400) << QRect(0, 87, 400, 225);
        // Here the height decides: 300 * 16 / 9 = 533.3 becomes 533 wide, and (800 - 533) / 2 =
        // 133.5 becomes 133.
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
        // The direction is 0 for the front camera, 1 for the rear one and 2 for neither, taken
        // from the _F or _R, in either case, that ends the file name before its extension.
        QTest::newRow("front") << "/card/alwa_20240101_000000_F.mp4" << 0;
        QTest::newRow("rear") << "/card/evnt_20240307_150409_R.MP4" << 1;
        QTest::newRow("lower-case rear") << "/card/park_20240101_000000_r.mp4" << 1;
        QTest::newRow("lower-case front, any name") << "/videos/trip_f.mov" << 0;
        QTest::newRow("suffix only in the folder") << "/card_F/clip.mp4" << 2;
        // Only the last dot starts the extension: the name before it is a_F.part, which does not
        // end in _F.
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
        // The environment string above has blanks at both ends and a tab inside; it has to yield
        // exactly two arguments and no empty ones.
        ZLVVlcInstance::addArguments({QStringLiteral("--aout=adummy")});
        const QStringList arguments = ZLVVlcInstance::arguments();
        // Removed before the comparison, because a failing QCOMPARE returns at once and would
        // leave the variable set for later slots.
        qunsetenv("ZELVO_VLC_ARGS");
        // The order is checked too: the built-in options first, then those added by code, then
        // those from the environment.
        const QStringList expected = {"--no-osd", "--no-snapshot-preview", "--no-video-title-show", "--no-spu", "--text-renderer=none",
            "--no-lua", "--no-metadata-network-access", "--no-sub-autodetect-file", "--quiet",
            "--audio-resampler=soxr,any", "--aout=adummy",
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
        // The expected text is computed, since the working directory differs by machine; slashes
        // are excluded from the encoding so that they still separate folders.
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
        // Remaining time is negative and rounds away from zero: -1 ms shows a full second, and
        // -60001 ms counts as 61 seconds, so -01:01. The text thus reaches 00:00 only at the very
        // end.
        QTest::newRow("a moment remains") << qint64(-1) << "-00:01";
        QTest::newRow("exactly a second remains") << qint64(-1000) << "-00:01";
        QTest::newRow("just over a minute remains") << qint64(-60001) << "-01:01";
        // Played time rounds down instead: 61999 ms are 61 whole seconds, 01:01.
        QTest::newRow("played time counts whole seconds") << qint64(61999) << "01:01";
        // There is no hour field; the minutes simply run past 59.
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
