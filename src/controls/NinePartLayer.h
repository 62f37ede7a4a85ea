#pragma once

#include <QImage>
#include <QRectF>
#include <QSizeF>

#include <array>
#include <vector>

class QPainter;

// Stretches one image in nine parts over any rectangle: the image is cut into a 3 x 3 grid of
// blocks; corner blocks keep their size, edge blocks stretch along their edge and the centre block
// both ways. A painter helper that any widget can draw with; it holds no widget, so a worker may
// prepare it (setImage) while drawing stays on the thread that paints.
class NinePartLayer {
public:
    static constexpr int kRows = 3;
    static constexpr int kColumns = 3;

    NinePartLayer() = default;
    static NinePartLayer layerWithImage(const QImage& image);

    // Cuts the image into its nine blocks; a null image leaves the layer empty.
    void setImage(const QImage& image);
    // A third of the image's width and height.
    QSizeF blockSize() const { return m_blockSize; }
    // The nine blocks in the order they were cut: row by row from the top, left to right.
    const std::vector<QImage>& layers() const { return m_layers; }
    // The blocks of one row (0 top, 2 bottom), left to right.
    const std::array<QImage, kColumns>& images(int row) const { return m_images.at(static_cast<std::size_t>(row)); }

    // The layer's frame; the parts' frames follow it.
    void setFrame(const QRectF& frame);
    QRectF frame() const { return m_frame; }
    // Where each block goes inside the frame (frame's own coordinates), in the order of layers().
    const std::vector<QRectF>& partFrames() const { return m_partFrames; }
    // The frames for a frame size, computed in single precision; rows from the top.
    static std::vector<QRectF> partFramesFor(QSizeF frameSize, QSizeF blockSize);

    // Draws the parts at the layer's frame, in the painter's coordinates.
    void paint(QPainter& painter) const;

private:
    void updateLayers();

    QSizeF m_blockSize;
    std::vector<QImage> m_layers;
    std::array<std::array<QImage, kColumns>, kRows> m_images;
    QRectF m_frame;
    std::vector<QRectF> m_partFrames;
};
