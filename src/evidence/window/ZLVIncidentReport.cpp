/*
 * Builds an A4 report as a PDF in memory. pdf() sets up the writer and painter and passes one
 * PageCursor through drawFacts(), drawPictures() and drawFiles(), which paint downwards and share
 * its position. Layout measures are points and become device units only when painted. The map is
 * the flexible part: its height is what the space for the list of files leaves, so that space is
 * worked out before the list is drawn. No step starts a new page.
 */
#include "ZLVIncidentReport.h"

#include "controls/ZLVFonts.h"
#include "controls/ZLVStrings.h"

#include <QBuffer>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// Used both for the writer and in PageCursor::units(), which must agree or the layout would no
// longer match the paper.
constexpr int kResolution = 300;
constexpr double kMarginPoints = 36;
constexpr double kGapPoints = 10;
const QColor kRuleColour(180, 180, 180);

// Lays the page out from top to bottom in points (1/72 inch), whatever the writer's resolution.
class PageCursor {
public:
    PageCursor(QPainter& painter, const QRectF& pagePoints)
        : m_painter(painter)
        , m_page(pagePoints)
        , m_top(pagePoints.top())
    {
    }

    // At 300 units per inch the 36 point margin becomes 150 units.
    static double units(double points) { return points * kResolution / 72.0; }
    QRectF unitsOf(const QRectF& points) const
    {
        return {units(points.x()), units(points.y()), units(points.width()), units(points.height())};
    }

    double left() const { return m_page.left(); }
    double width() const { return m_page.width(); }
    double top() const { return m_top; }
    double remaining() const { return m_page.bottom() - m_top; }
    void advance(double points) { m_top += points; }

    // One line of text at the cursor.
    void line(const QString& text, double pointSize, bool bold = false, bool fixedPitch = false)
    {
        m_painter.setFont(ZLVFonts::documentFont(pointSize, bold, fixedPitch));
        const double height = pointSize * 1.45;
        const QRectF box = unitsOf(QRectF(left(), m_top, width(), height));
        m_painter.drawText(box, Qt::AlignLeft | Qt::AlignVCenter, text);
        m_top += height;
    }

    // A label and its value on one line, the values aligned in a column.
    void fact(const QString& label, const QString& value, double pointSize = 10)
    {
        const double height = pointSize * 1.5;
        const double labelWidth = 180;
        m_painter.setFont(ZLVFonts::documentFont(pointSize, true));
        m_painter.drawText(unitsOf(QRectF(left(), m_top, labelWidth, height)), Qt::AlignLeft | Qt::AlignVCenter, label);
        m_painter.setFont(ZLVFonts::documentFont(pointSize));
        m_painter.drawText(unitsOf(QRectF(left() + labelWidth, m_top, width() - labelWidth, height)),
                           Qt::AlignLeft | Qt::AlignVCenter, value);
        m_top += height;
    }

    void rule()
    {
        m_painter.setPen(QPen(kRuleColour, units(0.5)));
        m_painter.drawLine(QPointF(units(left()), units(m_top + 3)), QPointF(units(left() + width()), units(m_top + 3)));
        // drawText() uses the pen, so black is put back before the next text.
        m_painter.setPen(Qt::black);
        m_top += 8;
    }

    // A picture fitted into `box` (points), keeping its proportions, with a thin frame; a
    // missing picture leaves its caption alone in the frame.
    void picture(const QRectF& box, const QByteArray& png, const QString& caption)
    {
        // The caption takes the top 12 points of `box` and the frame the rest. The cursor does not
        // move here: the caller advances it, which lets two pictures stand side by side.
        m_painter.setFont(ZLVFonts::documentFont(8));
        const double captionHeight = 12;
        m_painter.drawText(unitsOf(QRectF(box.left(), box.top(), box.width(), captionHeight)),
                           Qt::AlignLeft | Qt::AlignVCenter, caption);
        const QRectF frame(box.left(), box.top() + captionHeight, box.width(), box.height() - captionHeight);
        QImage image;
        // Data that is empty or does not decode as PNG ends in the text below, so a moment without
        // a rear still keeps its frame and the layout stays the same.
        if (!png.isEmpty() && image.loadFromData(png, "PNG") && !image.isNull()) {
            const QSizeF fitted = QSizeF(image.size()).scaled(frame.size(), Qt::KeepAspectRatio);
            const QRectF target(frame.left() + (frame.width() - fitted.width()) / 2,
                                frame.top() + (frame.height() - fitted.height()) / 2, fitted.width(), fitted.height());
            m_painter.drawImage(unitsOf(target), image);
        } else {
            m_painter.drawText(unitsOf(frame), Qt::AlignCenter, ZLVStrings::text("incident.report_no_picture"));
        }
        m_painter.setPen(QPen(kRuleColour, units(0.5)));
        m_painter.setBrush(Qt::NoBrush);
        m_painter.drawRect(unitsOf(frame));
        m_painter.setPen(Qt::black);
    }

private:
    QPainter& m_painter;
    QRectF m_page;
    double m_top;
};

QString speedText(double speed, ZLVSpeedUnit unit)
{
    // The cast drops the fraction: 59.8 is passed on as 59.
    return QString::fromStdString(ZLVSpeedReading{static_cast<int>(speed), unit}.text());
}

QString placeText(const ZLVIncidentSummary& summary)
{
    // Without a first position the text says there is no GPS; with a first position alone, that
    // one is given.
    if (!summary.firstPosition)
        return ZLVStrings::text("incident.report_no_gps");
    const QString first = ZLVIncidentReport::coordinates(*summary.firstPosition);
    if (!summary.lastPosition)
        return first;
    return ZLVStrings::format("incident.report_place_fmt", first, ZLVIncidentReport::coordinates(*summary.lastPosition));
}

QString peakText(const ZLVIncidentSummary& summary)
{
    if (!summary.peakSeconds)
        return ZLVStrings::text("incident.report_no_gsensor");
    return ZLVStrings::format("incident.report_peak_fmt", QString::number(summary.peakG, 'f', 2),
                              QString::number(*summary.peakSeconds, 'f', 1));
}

// `cut` must be set, as it is dereferenced here; drawFacts() tests it first.
QString cutText(const std::optional<ZLVClipCut>& cut)
{
    return ZLVStrings::format("incident.report_cut_fmt", ZLVIncidentReport::secondsRange(cut->firstSeconds, cut->lastSeconds));
}

void drawFacts(PageCursor& page, const ZLVIncidentReport::Data& data)
{
    const ZLVIncidentSummary& summary = data.summary;
    const QString clock = summary.startClock.empty() ? ZLVStrings::text("incident.report_no_clock")
                                                     : QString::fromStdString(summary.startClock);
    page.fact(ZLVStrings::text("incident.report_clock"), clock);
    page.fact(ZLVStrings::text("incident.report_place"), placeText(summary));
    // Speeds are shown only when there is a position: otherwise the default 0 could pass for a car
    // standing still.
    page.fact(ZLVStrings::text("incident.report_speed"),
              summary.firstPosition ? ZLVStrings::format("incident.report_speed_fmt", speedText(summary.maxSpeed, summary.unit),
                                                         speedText(summary.meanSpeed, summary.unit))
                                    : ZLVStrings::text("incident.report_no_gps"));
    page.fact(ZLVStrings::text("incident.report_peak"), peakText(summary));
    page.fact(ZLVStrings::text("incident.report_range"), ZLVIncidentReport::secondsRange(data.fromSeconds, data.toSeconds));
    const std::pair<const char*, const std::optional<ZLVClipCut>*> cuts[] = {
        {"incident.report_front_cut", &data.frontCut},
        {"incident.report_rear_cut", &data.rearCut},
    };
    for (const auto& [label, cut] : cuts) {
        if (*cut)
            page.fact(ZLVStrings::text(label), cutText(*cut));
    }
}

void drawPictures(PageCursor& page, const ZLVIncidentReport::Data& data, double filesHeight)
{
    // The stills share the width with one gap between them. On A4 with these margins that is (523
    // - 10) / 2 = 256.5 points, and 9/16 of it plus 12 for the caption makes 156.3 high, so a 16:9
    // still fills its frame.
    const double stillWidth = (page.width() - kGapPoints) / 2;
    const double stillHeight = stillWidth * 9 / 16 + 12;
    page.picture(QRectF(page.left(), page.top(), stillWidth, stillHeight), data.frontStill,
                 ZLVStrings::text("incident.report_front_still"));
    page.picture(QRectF(page.left() + stillWidth + kGapPoints, page.top(), stillWidth, stillHeight), data.rearStill,
                 ZLVStrings::text("incident.report_rear_still"));
    page.advance(stillHeight + kGapPoints);
    // The map takes what the files' list leaves.
    const double mapHeight = std::max(80.0, page.remaining() - filesHeight - kGapPoints);
    page.picture(QRectF(page.left(), page.top(), page.width(), mapHeight), data.map, ZLVStrings::text("incident.report_map"));
    page.advance(mapHeight + kGapPoints);
}

constexpr double kFileLinePoints = 7;

double filesHeightOf(const ZLVIncidentReport::Data& data)
{
    // Must keep step with what drawFiles() uses, with some reserve: the heading is counted at 14
    // points instead of 11, then 8 for the rule and one line more than there are files. Five files
    // reserve 89.2 points and use 74.7.
    return 14 * 1.45 + 8 + (static_cast<double>(data.files.size()) + 1) * kFileLinePoints * 1.45;
}

void drawFiles(PageCursor& page, const ZLVIncidentReport::Data& data)
{
    page.line(ZLVStrings::text("incident.report_files"), 11, true);
    page.rule();
    // Name, size and sum in fixed columns, so the sums stand one under the other.
    for (const ZLVExportedFile& file : data.files) {
        // Padding with spaces lines up only in a fixed-pitch font, which the last argument of
        // line() asks for. "map.png" gets 5 spaces to fill 12; a longer name is not cut and pushes
        // its columns to the right.
        const QString name = QString::fromStdString(file.name).leftJustified(12);
        const QString size = ZLVStrings::format("incident.report_bytes_fmt", static_cast<qulonglong>(file.bytes)).rightJustified(16);
        // Passing all three to one arg() call replaces the places at once, so a % sign in a name
        // is not taken for a place.
        page.line(QStringLiteral("%1 %2  %3").arg(name, size, QString::fromStdString(file.sha256)), kFileLinePoints, false, true);
    }
}

} // namespace

QString ZLVIncidentReport::secondsRange(double from, double to)
{
    return ZLVStrings::format("incident.seconds_range_fmt", QString::number(from, 'f', 1), QString::number(to, 'f', 1));
}

QString ZLVIncidentReport::coordinates(const ZLVGeoPosition& position)
{
    // Six decimals are about 0.11 m of latitude. arg() writes a point as decimal sign in any
    // locale, so the comma only separates the two numbers.
    return QStringLiteral("%1, %2").arg(position.latitude, 0, 'f', 6).arg(position.longitude, 0, 'f', 6);
}

QByteArray ZLVIncidentReport::pdf(const Data& data)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        // The inner block ends the painter and then the writer before `bytes` is returned; the PDF
        // is complete only once they have finished.
        QPdfWriter writer(&buffer);
        writer.setResolution(kResolution);
        // The writer's margins are 0, so PageCursor, whose rectangle starts at 36 points, alone
        // sets the margin.
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
        writer.setTitle(ZLVStrings::text("incident.report_title"));
        writer.setCreator(QStringLiteral("Zelvo Viewer"));
        QPainter painter(&writer);
        const QSizeF pagePoints = QPageSize(QPageSize::A4).size(QPageSize::Point);
        PageCursor page(painter, QRectF(kMarginPoints, kMarginPoints, pagePoints.width() - 2 * kMarginPoints,
                                        pagePoints.height() - 2 * kMarginPoints));
        page.line(ZLVStrings::text("incident.report_title"), 18, true);
        page.rule();
        drawFacts(page, data);
        page.advance(kGapPoints);
        drawPictures(page, data, filesHeightOf(data));
        drawFiles(page, data);
    }
    return bytes;
}
