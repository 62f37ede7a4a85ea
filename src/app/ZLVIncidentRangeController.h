#pragma once

#include <QObject>

#include <functional>
#include <vector>

class QWidget;
class ZLVPositionSlider;

// The part of the moment being played that an incident export takes: the whole moment until the
// user marks a start (I) and an end (O) at the play position, as video editors do. The range is
// drawn as a band on the position sliders while it is narrower than the whole moment; every new
// play request starts again from the whole moment.
class ZLVIncidentRangeController : public QObject {
    Q_OBJECT
public:
    // The play position, as a fraction of the moment's length.
    using Position = std::function<double()>;

    struct Range {
        double from = 0;
        double to = 1;
        bool isWholeMoment() const { return from <= 0.0 && to >= 1.0; }
    };

    ZLVIncidentRangeController(std::vector<ZLVPositionSlider*> sliders, Position position, QObject* parent = nullptr);

    // The I and O keys, as shortcuts of the window.
    void addShortcuts(QWidget& window);

    // A start mark after the end (or an end mark before the start) swaps the two, so the range is
    // always the stretch between the last two marks and never runs backwards.
    void markStart();
    void markEnd();
    // A new play request: the whole moment again.
    void reset();

    const Range& range() const { return m_range; }

private:
    void setRange(double from, double to);

    std::vector<ZLVPositionSlider*> m_sliders;
    Position m_position;
    Range m_range;
};
