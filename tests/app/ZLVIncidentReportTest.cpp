// The incident report and its map picture from plain data: one A4 page in the language of the
// interface, read back with poppler's pdftotext, and the map's range drawn where the range is.
#include "controls/ZLVStrings.h"
#include "evidence/window/ZLVIncidentMapPicture.h"
#include "evidence/window/ZLVIncidentReport.h"

#include <QApplication>
#include <QBuffer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

QByteArray pngOf(const QColor& colour)
{
    QImage image(320, 180, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

ZLVIncidentReport::Data fullData()
{
    ZLVIncidentReport::Data data;
    data.summary.peakSeconds = 14.3;
    data.summary.peakG = 1.84;
    data.summary.firstPosition = ZLVGeoPosition{37.5665, 126.978};
    data.summary.lastPosition = ZLVGeoPosition{37.5702, 126.9831};
    data.summary.maxSpeed = 54.9;
    data.summary.meanSpeed = 38.2;
    data.summary.startClock = "2024-03-07 15:04:21";
    data.fromSeconds = 12.5;
    data.toSeconds = 20;
    data.frontCut = ZLVClipCut{12.0, 24.0};
    data.rearCut = ZLVClipCut{11.0, 22.0};
    data.frontStill = pngOf(Qt::red);
    data.rearStill = pngOf(Qt::blue);
    data.map = pngOf(Qt::gray);
    data.files = {
        {"front.mp4", 2073138, "5fb960e445d1c0c0e9f3e2af62b559b164fe41c8ecc2c1ecaaec2a31637b39a7"},
        {"rear.mp4", 390585, "3236ae4ca3b184c08ed6a448fcead2d4ba6b23aa1a31a906f16849daa42e1a3b"},
        {"route.gpx", 1624, "206930023586f06578f298e1f306ae2b4a5245b7a3cbef30f895f453725603ee"},
        {"front.png", 56762, "1827d4509bd28b6c2dda419dab067bb4dd72c604b566ec121896e5129043bf63"},
        {"rear.png", 34444, "99699fe50d83b9d6e78a944f59c5955be085facc1de9992523bb100518460fe5"},
        {"map.png", 23977, "6fcff99e52d01f3ae954ede1a478f9d87e92032cfb1664897e690700f17dc203"},
    };
    return data;
}

// pdftotext's reading of the report, laid out as on the page; the PDF's page count beside it.
struct ReadBack {
    QString text;
    int pages = 0;
    QStringList fonts;
};

ReadBack readBack(const QByteArray& pdf)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("report.pdf"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(pdf) != pdf.size())
        return {};
    file.close();
    const auto run = [](const QStringList& command) {
        QProcess process;
        process.start(command.first(), command.mid(1));
        process.waitForFinished(60000);
        return QString::fromUtf8(process.readAllStandardOutput());
    };
    ReadBack result;
    // The fonts the page carries, one line each after pdffonts' two lines of heading.
    result.fonts = run({QStringLiteral("pdffonts"), path}).split(QLatin1Char('\n'), Qt::SkipEmptyParts).mid(2);
    // The fonts' ligatures ("ﬁ") read back as they are drawn; a reader's search folds them as NFKC does.
    result.text = run({QStringLiteral("pdftotext"), QStringLiteral("-layout"), path, QStringLiteral("-")})
                      .normalized(QString::NormalizationForm_KC);
    const QRegularExpressionMatch pages =
        QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(run({QStringLiteral("pdfinfo"), path}));
    result.pages = pages.hasMatch() ? pages.captured(1).toInt() : 0;
    return result;
}

int pixelsOf(const QImage& image, const QColor& colour)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += image.pixelColor(x, y) == colour ? 1 : 0;
    return count;
}

} // namespace

class ZLVIncidentReportTest : public QObject {
    Q_OBJECT

private slots:
    void cleanup()
    {
        ZLVStrings::install(*qApp, QStringList{QStringLiteral("en")});
    }

    // In either language the page is one A4 page whose text states the facts and names every
    // file with its sum on one line, sums whole (not cut off at the page's edge).
    void theReportStatesEveryFactOnOnePage_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("title");
        QTest::newRow("English") << QStringLiteral("en") << QStringLiteral("Incident report");
        QTest::newRow("Korean") << QStringLiteral("ko") << QStringLiteral("사고 보고서");
    }
    void theReportStatesEveryFactOnOnePage()
    {
        QFETCH(QString, language);
        QFETCH(QString, title);
        ZLVStrings::install(*qApp, QStringList{language});
        const ZLVIncidentReport::Data data = fullData();
        const ReadBack report = readBack(ZLVIncidentReport::pdf(data));
        QCOMPARE(report.pages, 1);
        QVERIFY2(report.text.contains(title), qPrintable(report.text));
        // Its text is set in the families it names, whatever else the machine has.
        QVERIFY(!report.fonts.isEmpty());
        for (const QString& font : report.fonts)
            QVERIFY2(font.contains(QLatin1String("NanumBarunGothic")) || font.contains(QLatin1String("DejaVuSansMono")),
                     qPrintable(report.fonts.join(QLatin1Char('\n'))));
        const QString facts[] = {
            QStringLiteral("2024-03-07 15:04:21"), QStringLiteral("37.566500, 126.978000"),
            QStringLiteral("37.570200, 126.983100"), QStringLiteral("54 Km/h"), QStringLiteral("38 Km/h"),
            QStringLiteral("1.84"), QStringLiteral("14.3"), ZLVIncidentReport::secondsRange(12.0, 24.0),
            ZLVIncidentReport::secondsRange(11.0, 22.0), ZLVIncidentReport::secondsRange(12.5, 20.0),
        };
        for (const QString& fact : facts)
            QVERIFY2(report.text.contains(fact), qPrintable(fact + QLatin1Char('\n') + report.text));
        const QStringList lines = report.text.split(QLatin1Char('\n'));
        for (const ZLVExportedFile& file : data.files) {
            const QString name = QString::fromStdString(file.name);
            const QString sum = QString::fromStdString(file.sha256);
            const bool listed = std::any_of(lines.begin(), lines.end(), [&](const QString& line) {
                return line.contains(name) && line.contains(sum) && line.contains(QString::number(file.bytes));
            });
            QVERIFY2(listed, qPrintable(name + QLatin1Char('\n') + report.text));
        }
    }

    // A moment without GPS, G-sensor, clock or pictures still gives its page, saying what is
    // missing instead of showing made-up numbers.
    void aMomentWithoutTelemetrySaysSo()
    {
        ZLVIncidentReport::Data data;
        data.fromSeconds = 0;
        data.toSeconds = 8;
        data.frontCut = ZLVClipCut{0, 8};
        data.files = {{"front.mp4", 10, "00"}};
        const ReadBack report = readBack(ZLVIncidentReport::pdf(data));
        QCOMPARE(report.pages, 1);
        for (const char* key : {"incident.report_no_clock", "incident.report_no_gps", "incident.report_no_gsensor",
                                "incident.report_no_picture"})
            QVERIFY2(report.text.contains(ZLVStrings::text(key)), qPrintable(QLatin1String(key) + QLatin1Char('\n') + report.text));
        QVERIFY(!report.text.contains(ZLVStrings::text("incident.report_rear_cut")));
        QVERIFY(!report.text.contains(QLatin1String("Km/h")));
    }

    // The range is drawn in its own colour only between its fixes: a range at the route's west end
    // colours the left of the picture, one at its east end the right.
    void theMapHighlightsTheRangeWhereItIs_data()
    {
        QTest::addColumn<double>("from");
        QTest::addColumn<double>("to");
        QTest::addColumn<bool>("onTheLeft");
        QTest::newRow("the first third") << 0.0 << 0.33 << true;
        QTest::newRow("the last third") << 0.67 << 1.0 << false;
    }
    void theMapHighlightsTheRangeWhereItIs()
    {
        QFETCH(double, from);
        QFETCH(double, to);
        QFETCH(bool, onTheLeft);
        ZLVIncidentMapPicture::Input input;
        // Due east along a parallel, one fix a second.
        for (int i = 0; i <= 30; ++i)
            input.route.push_back({ZLVGeoPosition{37.5, 127.0 + i * 0.0002}, i / 30.0});
        input.fromFraction = from;
        input.toFraction = to;
        const QImage map = ZLVIncidentMapPicture::draw(input);
        const QColor range(220, 60, 40);
        const int half = map.width() / 2;
        const int left = pixelsOf(map.copy(0, 0, half, map.height()), range);
        const int right = pixelsOf(map.copy(half, 0, map.width() - half, map.height()), range);
        QVERIFY2(onTheLeft ? left > 0 && right == 0 : right > 0 && left == 0,
                 qPrintable(QStringLiteral("%1 left, %2 right").arg(left).arg(right)));
    }

    // Captions never cover one another, a mark or the scale bar, and stay inside the picture, even
    // where the marks crowd together or sit at its edge.
    void captionsStayClearOfEachOtherAndOfTheMarks_data()
    {
        QTest::addColumn<QList<QPointF>>("centres");
        QTest::newRow("end on the peak") << QList<QPointF>{{300, 300}, {600, 380}, {600, 380}};
        QTest::newRow("all three on one spot") << QList<QPointF>{{600, 380}, {600, 380}, {600, 380}};
        QTest::newRow("a short range by the peak") << QList<QPointF>{{600, 380}, {612, 384}, {606, 390}};
        QTest::newRow("at the right edge") << QList<QPointF>{{1190, 380}, {1195, 385}, {1185, 375}};
        QTest::newRow("in the top left corner") << QList<QPointF>{{5, 5}, {12, 8}, {8, 14}};
        QTest::newRow("over the scale bar") << QList<QPointF>{{60, 735}, {120, 730}, {90, 740}};
    }
    void captionsStayClearOfEachOtherAndOfTheMarks()
    {
        QFETCH(QList<QPointF>, centres);
        const QRectF area(0, 0, 1200, 760);
        const QRectF scaleBar(46, 715, 380, 30);
        const QSizeF captions[] = {{70, 32}, {60, 32}, {170, 32}};
        std::vector<ZLVIncidentMapPicture::Mark> marks;
        for (int i = 0; i < centres.size(); ++i)
            marks.push_back({centres[i], i == 2 ? 14.0 : 11.0, captions[i]});
        const std::vector<QRectF> placed = ZLVIncidentMapPicture::placeCaptions(marks, area, {scaleBar});
        QCOMPARE(placed.size(), marks.size());
        for (std::size_t i = 0; i < placed.size(); ++i) {
            const QString where = QStringLiteral("caption %1 at %2,%3").arg(i).arg(placed[i].x()).arg(placed[i].y());
            QVERIFY2(area.contains(placed[i]), qPrintable(where));
            QVERIFY2(!placed[i].intersects(scaleBar), qPrintable(where));
            QCOMPARE(placed[i].size(), captions[i]);
            for (const ZLVIncidentMapPicture::Mark& mark : marks) {
                const double r = mark.radius + 1.5;
                QVERIFY2(!placed[i].intersects(QRectF(mark.centre - QPointF(r, r), QSizeF(2 * r, 2 * r))), qPrintable(where));
            }
            for (std::size_t j = 0; j < i; ++j)
                QVERIFY2(!placed[i].intersects(placed[j]), qPrintable(where));
        }
    }

    // The scale bar is a round length no longer than asked, never zero.
    void theScaleBarIsRound_data()
    {
        QTest::addColumn<double>("maximum");
        QTest::addColumn<double>("metres");
        QTest::addColumn<QString>("text");
        QTest::newRow("under a metre") << 0.4 << 1.0 << QStringLiteral("1 m");
        QTest::newRow("just under 2") << 1.99 << 1.0 << QStringLiteral("1 m");
        QTest::newRow("hundreds") << 430.0 << 200.0 << QStringLiteral("200 m");
        QTest::newRow("exactly 500") << 500.0 << 500.0 << QStringLiteral("500 m");
        QTest::newRow("kilometres") << 7400.0 << 5000.0 << QStringLiteral("5 km");
        QTest::newRow("two kilometres") << 2100.0 << 2000.0 << QStringLiteral("2 km");
    }
    void theScaleBarIsRound()
    {
        QFETCH(double, maximum);
        QFETCH(double, metres);
        QFETCH(QString, text);
        QCOMPARE(ZLVIncidentMapPicture::roundScaleMetres(maximum), metres);
        QCOMPARE(ZLVIncidentMapPicture::scaleText(metres), text);
    }
};

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    ZLVStrings::install(app, QStringList{QStringLiteral("en")});
    ZLVIncidentReportTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "ZLVIncidentReportTest.moc"
