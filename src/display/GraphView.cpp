/*
 * Paints three acceleration curves over a labelled grid, with a play bar, a legend and a hover
 * readout, and turns mouse positions into fractions of the graph's width. The geometry is computed
 * from the widget's current size on every call, so a resize leaves nothing stale. New samples, a
 * new play position and hover changes are stored and followed by update(); paintEvent then redraws
 * everything from that state. Grid, curves and bar are computed with y up and flipped when drawn,
 * while the legend and hover box use widget coordinates. A left click only emits seekRequested;
 * moving the bar is left to updateTimePosition.
 */
#include "GraphView.h"

#include "controls/ZLVStrings.h"
#include "telemetry/ZLVTelemetryCursor.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace {

constexpr double kAreaLeft = 20;
constexpr double kAreaBottom = 8;
// Twice kAreaLeft, so 20 units stay free on the right as well, where the legend stands.
constexpr double kAreaHorizontalMargin = 40;
constexpr double kAreaVerticalMargin = 16;
constexpr double kPointsPerUnit = 10;
constexpr double kCurveStartX = 21;
const QColor kGridColor = QColor::fromRgbF(0.8f, 0.8f, 0.8f, 1.0f);
// Indexed like component() and kLegendKeys: 0 is x, 1 is y, 2 is z. Reordering one alone would
// give a curve the wrong colour or label.
const QColor kCurveColors[] = {Qt::red, Qt::green, Qt::blue};
const char* const kScaleLabels[] = {"-2", "-1", "0", "+1", "+2"};
const char* const kLegendKeys[] = {"viewer.graph_legend_x", "viewer.graph_legend_y", "viewer.graph_legend_z"};
constexpr int kLegendPixelSize = 10;
constexpr double kLegendLineHeight = 13;
constexpr double kLegendGap = 9;

float component(const ZLVGSensor& sample, int which)
{
    switch (which) {
    case 0: return sample.x();
    case 1: return sample.y();
    default: return sample.z();
    }
}

} // namespace

GraphView::GraphView(QWidget* parent)
    : QWidget(parent)
    , m_values(std::make_shared<Samples>())
{
    // Without tracking, Qt delivers move events only while a button is held, and hovering would
    // show nothing.
    setMouseTracking(true);
}

void GraphView::setGraphData(std::shared_ptr<const Samples> values)
{
    // A null list becomes an empty one, so m_values is never null and the other methods
    // dereference it unchecked.
    m_values = values ? std::move(values) : std::make_shared<Samples>();
    update();
}

void GraphView::updateTimePosition(double position)
{
    m_timePosition = position;
    update();
}

QPointF GraphView::graphAreaLeftBottom() const { return {kAreaLeft, kAreaBottom}; }

QSizeF GraphView::graphAreaSize() const
{
    return {width() - kAreaHorizontalMargin, height() - kAreaVerticalMargin};
}

QPointF GraphView::graphAreaZeroValuePoint() const
{
    return {kAreaLeft, kAreaBottom + graphAreaSize().height() / 2};
}

// The area spans 4 g. A widget 216 high has an area of 200, so 1 g is 50 units, zero lies at y 108
// and +1 g at 158. Larger values are not clamped and run past the area.
double GraphView::unitsPerG() const { return graphAreaSize().height() / 4; }

std::vector<QPointF> GraphView::curvePoints(int which) const
{
    std::vector<QPointF> points;
    const Samples& samples = *m_values;
    if (samples.empty())
        return points;
    const double q = unitsPerG();
    const double y0 = graphAreaZeroValuePoint().y();
    const size_t n = samples.size();
    // Ten points per unit of width, each reading the sample at its share of the list. With an area
    // 100 wide and 2002 samples, pointCount is 1001 and step is 2: t = 1 reads sample 2 at x 21.1,
    // t = 1000 reads sample 2000 at x 121. With fewer samples than points, neighbouring points
    // repeat a sample and the curve runs in steps.
    const double pointCount = graphAreaSize().width() * kPointsPerUnit + 1;
    const double step = static_cast<double>(n) / pointCount;

    // Added outside the loop, so a non-empty list yields a point even when the area has no width;
    // drawGraphDataWithContext needs one for front().
    points.emplace_back(kCurveStartX, component(samples[0], which) * q + y0);
    for (double t = 1; t < pointCount; ++t) {
        const auto index = static_cast<size_t>(step * t);
        if (index >= n)
            break;
        points.emplace_back(t / kPointsPerUnit + kCurveStartX, component(samples[index], which) * q + y0);
    }
    return points;
}

void GraphView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    drawBackgroundRect(painter);
    // The grid appears even without samples; the calls below may assume at least one. Each paints
    // over those before it, so the hover box ends on top.
    if (m_values->empty())
        return;
    drawGraphDataWithContext(painter);
    drawTimePositionVerticalBarWithContext(painter);
    drawLegend(painter);
    drawHover(painter);
}

// A rectangle at y 8, 1 high, in a widget 216 high lands at 216 - 8 - 1 = 207: its own height is
// subtracted because QRectF starts at the top edge.
void GraphView::fillRect(QPainter& painter, const QRectF& upRect, const QColor& color) const
{
    // View units have y up; the widget has y down.
    painter.fillRect(QRectF(upRect.x(), height() - upRect.y() - upRect.height(), upRect.width(), upRect.height()), color);
}

void GraphView::drawBackgroundRect(QPainter& painter) const
{
    const QSizeF area = graphAreaSize();
    const double q = unitsPerG();
    for (int k = 0; k <= 4; ++k)
        fillRect(painter, QRectF(kAreaLeft, kAreaBottom + k * q, area.width(), 1), kGridColor);
    fillRect(painter, QRectF(kAreaLeft, kAreaBottom, 1, area.height()), kGridColor);
    for (int k = 0; k <= 4; ++k)
        drawString(painter, QLatin1String(kScaleLabels[k]), QPointF(kAreaLeft, k * q + kAreaBottom));
}

void GraphView::drawGraphDataWithContext(QPainter& painter) const
{
    for (int which = 0; which < 3; ++which) {
        const std::vector<QPointF> points = curvePoints(which);
        QPainterPath path;
        path.moveTo(points.front().x(), height() - points.front().y());
        for (size_t i = 1; i < points.size(); ++i)
            path.lineTo(points[i].x(), height() - points[i].y());
        QPen pen(kCurveColors[which], 1);
        pen.setJoinStyle(Qt::RoundJoin);
        painter.strokePath(path, pen);
    }
}

void GraphView::drawTimePositionVerticalBarWithContext(QPainter& painter) const
{
    const QSizeF area = graphAreaSize();
    fillRect(painter, QRectF(area.width() * m_timePosition + kAreaLeft, kAreaBottom, 2, area.height()), Qt::white);
}

void GraphView::drawString(QPainter& painter, const QString& text, QPointF point) const
{
    QFont font(QStringLiteral("helvetica"));
    font.setPixelSize(12);
    const QFontMetricsF metrics(font);
    const QSizeF textSize(metrics.horizontalAdvance(text), metrics.height());
    // The text ends 2 units left of the point, its middle 2 units above the point's height.
    const QPointF lowerLeft(point.x() - (textSize.width() + 2), point.y() - (textSize.height() * 0.5 - 2));
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(QRectF(lowerLeft.x(), height() - lowerLeft.y() - textSize.height(), textSize.width() + 1, textSize.height()),
                     Qt::AlignLeft | Qt::AlignBottom, text);
}

QRectF GraphView::graphAreaRect() const
{
    const QSizeF area = graphAreaSize();
    return {kAreaLeft, height() - kAreaBottom - area.height(), area.width(), area.height()};
}

QRectF GraphView::legendRect(int which) const
{
    const QRectF area = graphAreaRect();
    // Clear of the area's edge, where the curves and the bar end.
    const double left = area.right() + kLegendGap;
    // Centres the three lines as one block: an area 200 high with its top at 8 puts them at 88.5,
    // 101.5 and 114.5.
    const double top = area.top() + (area.height() - 3 * kLegendLineHeight) / 2 + which * kLegendLineHeight;
    return {left, top, std::max(0.0, width() - left), kLegendLineHeight};
}

QString GraphView::legendText(int which)
{
    return ZLVStrings::text(kLegendKeys[std::clamp(which, 0, 2)]);
}

void GraphView::drawLegend(QPainter& painter) const
{
    QFont font = painter.font();
    font.setPixelSize(kLegendPixelSize);
    font.setBold(true);
    painter.setFont(font);
    for (int which = 0; which < 3; ++which) {
        // The curves' own colours, lightened a little to read on the dark background.
        painter.setPen(kCurveColors[which].lighter(which == 2 ? 170 : 120));
        painter.drawText(legendRect(which), Qt::AlignCenter, legendText(which));
    }
}

// Both edges count as inside: with an area 200 wide, x 20 gives 0, x 70 gives 0.25 and x 220 gives
// 1.
double GraphView::positionAt(double widgetX) const
{
    const double width = graphAreaSize().width();
    if (width <= 0 || widgetX < kAreaLeft || widgetX > kAreaLeft + width)
        return -1.0;
    return (widgetX - kAreaLeft) / width;
}

void GraphView::drawHover(QPainter& painter) const
{
    if (m_hoverPosition < 0)
        return;
    // The index can be dereferenced because paintEvent has already returned for an empty list.
    const ZLVGSensor& sample = (*m_values)[*ZLVTelemetryCursor::pickIndex(m_hoverPosition, m_values->size())];
    QString text = QString::asprintf("X %+.2f  Y %+.2f  Z %+.2f", sample.x(), sample.y(), sample.z());
    if (m_durationMs > 0) {
        // Whole seconds, rounded down: position 0.5 of 125000 ms is 62.5 s, shown as 01:02.
        // Minutes run on past 59, as there is no hours field.
        const auto seconds = static_cast<qint64>(m_hoverPosition * static_cast<double>(m_durationMs) / 1000.0);
        text.prepend(QString::asprintf("%02lld:%02lld  ", seconds / 60, seconds % 60));
    }
    const double x = kAreaLeft + graphAreaSize().width() * m_hoverPosition;
    painter.setPen(QPen(QColor(255, 255, 255, 110), 1, Qt::DashLine));
    painter.drawLine(QPointF(x, height() - kAreaBottom), QPointF(x, height() - kAreaBottom - graphAreaSize().height()));
    // The painter still carries the family from drawString and the bold weight from drawLegend, so
    // the order in paintEvent affects this text too.
    QFont font = painter.font();
    font.setPixelSize(11);
    painter.setFont(font);
    const QFontMetricsF metrics(font);
    const double textWidth = metrics.horizontalAdvance(text) + 8;
    // Right of the line by default, but pulled back near the widget's right edge so that the text
    // is not cut off.
    const double left = std::min(x + 6, width() - textWidth - 2);
    const QRectF box(left, 2, textWidth, metrics.height() + 2);
    painter.fillRect(box, QColor(0, 0, 0, 170));
    painter.setPen(Qt::white);
    painter.drawText(box, Qt::AlignCenter, text);
}

void GraphView::mouseMoveEvent(QMouseEvent* event)
{
    const double position = positionAt(event->position().x());
    // Moves outside the area all give -1, so only the first of them repaints.
    if (position != m_hoverPosition) {
        m_hoverPosition = m_values->empty() ? -1.0 : position;
        update();
    }
    QWidget::mouseMoveEvent(event);
}

void GraphView::leaveEvent(QEvent* event)
{
    m_hoverPosition = -1.0;
    update();
    QWidget::leaveEvent(event);
}

void GraphView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    // The graph is a control, not the window's background: a press on it (an empty graph
    // included) never moves the window.
    event->accept();
    const double position = positionAt(event->position().x());
    if (position >= 0 && !m_values->empty())
        emit seekRequested(position);
}
