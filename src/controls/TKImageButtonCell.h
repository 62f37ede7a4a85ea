#pragma once

#include <QRectF>
#include <QStringList>

class QPainter;

// The bezel of an info button: a three-part image across the button. The plain parts
// "bg_bt_info_<part>.png" belong to the "on" state, the "_pressed" parts to the "off" state and to
// the highlight while the button is held.
class TKImageButtonCell {
public:
    bool isOn() const { return m_on; }
    void setOn(bool on) { m_on = on; }

    // Left, centre and right image names of the bezel for the cell's state.
    QStringList bezelImageNames() const;
    // Left, centre and right image names drawn while the button is held.
    static QStringList highlightImageNames();

    void drawBezelWithFrame(QPainter& painter, const QRectF& frame) const;
    // Draws the "_pressed" parts while highlighted; nothing otherwise.
    static void highlight(bool highlighted, QPainter& painter, const QRectF& frame);

private:
    static void drawParts(QPainter& painter, const QRectF& frame, const QStringList& names);

    bool m_on = false;
};
