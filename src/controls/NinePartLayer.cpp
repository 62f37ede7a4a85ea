/*
 * Cuts an image into nine blocks once and draws them stretched to a frame that may change at any
 * time. Both setters end in updateLayers, so image and frame can be set in either order and the
 * part frames always match the latest pair. Painting only reads what the setters prepared.
 */
#include "NinePartLayer.h"

#include <QPainter>

#include <cmath>

NinePartLayer NinePartLayer::layerWithImage(const QImage& image)
{
    NinePartLayer layer;
    layer.setImage(image);
    return layer;
}

void NinePartLayer::setImage(const QImage& image)
{
    m_layers.clear();
    m_images = {};
    m_blockSize = QSizeF();
    if (!image.isNull()) {
        // Blocks are copied in whole pixels while m_blockSize keeps the fraction: an image 10 wide
        // gives blocks of 3 starting at 0, 3 and 6, but a block width of 3.33 for the layout.
        const int blockWidth = image.width() / kColumns;
        const int blockHeight = image.height() / kRows;
        m_blockSize = QSizeF(image.width() / 3.0, image.height() / 3.0);
        for (int row = 0; row < kRows; ++row) {
            for (int column = 0; column < kColumns; ++column) {
                QImage part = image.copy(column * image.width() / kColumns, row * image.height() / kRows, blockWidth,
                                         blockHeight);
                m_images[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] = part;
                m_layers.push_back(std::move(part));
            }
        }
    }
    updateLayers();
}

void NinePartLayer::setFrame(const QRectF& frame)
{
    m_frame = frame;
    updateLayers();
}

std::vector<QRectF> NinePartLayer::partFramesFor(QSizeF frameSize, QSizeF blockSize)
{
    const float width = static_cast<float>(frameSize.width());
    const float height = static_cast<float>(frameSize.height());
    const float bw = static_cast<float>(blockSize.width());
    const float bh = static_cast<float>(blockSize.height());
    // Corners keep the block's size; the middle column and row take what the corners leave.
    const float xs[kColumns] = {0.0f, bw, width - bw};
    // A frame 100 wide with blocks of 10 gives widths 10, 80 and 10 at x 0, 10 and 90. The middle
    // goes negative once the frame is narrower than two blocks.
    const float ws[kColumns] = {bw, width - 2.0f * bw, bw};
    const float ys[kRows] = {0.0f, std::ceil(bh), height - bh};
    const float hs[kRows] = {std::floor(bh), height - 2.0f * bh, bh};
    std::vector<QRectF> frames;
    frames.reserve(kRows * kColumns);
    for (int row = 0; row < kRows; ++row)
        for (int column = 0; column < kColumns; ++column)
            frames.emplace_back(xs[column], ys[row], ws[column], hs[row]);
    return frames;
}

void NinePartLayer::updateLayers()
{
    m_partFrames = m_layers.empty() ? std::vector<QRectF>() : partFramesFor(m_frame.size(), m_blockSize);
}

void NinePartLayer::paint(QPainter& painter) const
{
    for (std::size_t part = 0; part < m_layers.size() && part < m_partFrames.size(); ++part) {
        // Part frames are relative to the frame's corner, so they are moved to its position only
        // here.
        const QRectF target = m_partFrames[part].translated(m_frame.topLeft());
        // Skips middle parts that a small frame leaves with no or negative size.
        if (target.width() > 0 && target.height() > 0)
            painter.drawImage(target, m_layers[part]);
    }
}
