#pragma once

// Marks burned into every generated picture, so that tests and benchmarks can tell from the
// pictures that actually reach the screen which frame they show and whether all of it is shown:
// a white border along all four edges, and a row of black and white blocks that holds the frame
// number (the same in the front and the rear recording of one moment). Plain integer geometry:
// the generator draws it and the readers sample it, scaled to whatever size they hold.

#include <algorithm>
#include <functional>

struct FrameMarkRect
{
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

class FrameMarks {
public:
    static constexpr int kCounterBits = 16;
    // Block 0 is always white and the last block always black: a row that does not show them is
    // not a counter (a bar, a half-drawn picture), whatever its other blocks say.
    static constexpr int kBlockCount = kCounterBits + 2;

    FrameMarks(int width, int height) : m_width(width), m_height(height) {}

    int width() const { return m_width; }
    int height() const { return m_height; }

    // Thick enough to survive the picture being shown at a quarter of its size.
    int borderThickness() const { return std::max(2, 2 * (m_height / 120)); }

    int blockWidth() const { return std::max(2, m_width / 24); }
    int blockHeight() const { return std::max(2, m_height / 12); }

    // Block 0: white guard; blocks 1..16: the frame number's bits, least significant first;
    // block 17: black guard.
    FrameMarkRect counterBlock(int index) const
    {
        const int left = (m_width - kBlockCount * blockWidth()) / 2;
        const int top = borderThickness() + m_height / 24;
        return {left + index * blockWidth(), top, blockWidth(), blockHeight()};
    }

    // The black ground under the whole row, a little larger so the pattern around never bleeds in.
    FrameMarkRect counterBacking() const
    {
        const FrameMarkRect first = counterBlock(0);
        const int marginX = blockWidth() / 2;
        const int marginY = blockHeight() / 4;
        return {first.x - marginX, first.y - marginY, kBlockCount * blockWidth() + 2 * marginX,
                blockHeight() + 2 * marginY};
    }

    // Reads the frame number from a picture of these marks held at imageWidth x imageHeight, with
    // `luma(x, y)` giving 0..255 brightness; -1 when the guards are not where they should be.
    int readCounter(int imageWidth, int imageHeight, const std::function<int(int, int)>& luma) const
    {
        if (imageWidth <= 0 || imageHeight <= 0 || m_width <= 0 || m_height <= 0)
            return -1;
        auto isWhite = [&](int index) {
            const FrameMarkRect block = counterBlock(index);
            const int x = static_cast<int>((block.x + block.width / 2.0) * imageWidth / m_width);
            const int y = static_cast<int>((block.y + block.height / 2.0) * imageHeight / m_height);
            return luma(std::clamp(x, 0, imageWidth - 1), std::clamp(y, 0, imageHeight - 1)) >= 128;
        };
        if (!isWhite(0) || isWhite(kBlockCount - 1))
            return -1;
        int number = 0;
        for (int bit = 0; bit < kCounterBits; ++bit) {
            if (isWhite(bit + 1))
                number |= 1 << bit;
        }
        return number;
    }

private:
    int m_width;
    int m_height;
};
