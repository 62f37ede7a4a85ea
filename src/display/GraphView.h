#pragma once

#include "telemetry/ZLVGSensor.h"

#include <QColor>
#include <QPointF>
#include <QSizeF>
#include <QWidget>

#include <memory>
#include <vector>

class QPainter;

// The acceleration history of the playing recording: X (red), Y (green) and Z (blue) on a fixed
// scale of -2 g to +2 g, with a white bar at the play position. Geometry is kept in "view units"
// with the y axis pointing up, as the curves are defined; painting flips it once.
// Hovering shows the time and the three values under the mouse; a click asks to seek there.
class GraphView : public QWidget {
    Q_OBJECT
    Q_PROPERTY(double timePosition READ timePosition WRITE updateTimePosition)
    Q_PROPERTY(QColor backgroundColor READ backgroundColor WRITE setBackgroundColor)
public:
    using Samples = std::vector<ZLVGSensor>;

    explicit GraphView(QWidget* parent = nullptr);

    // The list is shared with the telemetry it came from, not copied.
    void setGraphData(std::shared_ptr<const Samples> values);
    const std::shared_ptr<const Samples>& values() const { return m_values; }
    void updateTimePosition(double position);
    double timePosition() const { return m_timePosition; }
    QColor backgroundColor() const { return m_backgroundColor; }
    void setBackgroundColor(const QColor& color) { m_backgroundColor = color; }
    // Length of the recording, for the hover text; 0 hides the time.
    void setDurationMs(qint64 durationMs) { m_durationMs = durationMs; }

    QPointF graphAreaLeftBottom() const;
    QSizeF graphAreaSize() const;
    QPointF graphAreaZeroValuePoint() const;
    // The points of one curve (0 x, 1 y, 2 z) in view units, y up.
    std::vector<QPointF> curvePoints(int component) const;
    // The graph area and the legend entry of one curve (0 x, 1 y, 2 z), in widget coordinates. The
    // legend stands in the margin right of the area, so that it never covers a curve.
    QRectF graphAreaRect() const;
    QRectF legendRect(int component) const;
    // The legend's text of one curve, from the string table.
    static QString legendText(int component);

signals:
    void seekRequested(double position);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void drawBackgroundRect(QPainter& painter) const;
    void drawGraphDataWithContext(QPainter& painter) const;
    void drawTimePositionVerticalBarWithContext(QPainter& painter) const;
    void drawString(QPainter& painter, const QString& text, QPointF point) const;
    void drawHover(QPainter& painter) const;
    void drawLegend(QPainter& painter) const;
    void fillRect(QPainter& painter, const QRectF& upRect, const QColor& color) const;
    double unitsPerG() const;
    // The fraction of the graph area's width at a widget x, or -1 outside the area.
    double positionAt(double widgetX) const;

    std::shared_ptr<const Samples> m_values;
    double m_timePosition = 0.0;
    QColor m_backgroundColor;
    qint64 m_durationMs = 0;
    double m_hoverPosition = -1.0;
};
