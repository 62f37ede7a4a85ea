#include "ZLVVideoFrame.h"

#include <array>

namespace {

// libVLC's copy routines read and write whole aligned rows.
constexpr unsigned kAlignment = 32;

unsigned alignedUp(unsigned value)
{
    return (value + kAlignment - 1) / kAlignment * kAlignment;
}

} // namespace

bool ZLVVideoFrame::isAcceptableSize(unsigned width, unsigned height)
{
    return width > 0 && height > 0 && width <= kMaxSide && height <= kMaxSide;
}

ZLVVideoFrame::ZLVVideoFrame(unsigned width, unsigned height)
    : m_width(width)
    , m_height(height)
{
    const unsigned lumaPitch = alignedUp(width);
    const unsigned lumaLines = alignedUp(height);
    m_pitches = {lumaPitch, lumaPitch / 2, lumaPitch / 2};
    m_lines = {lumaLines, lumaLines / 2, lumaLines / 2};
    // A new frame is black until libVLC fills it.
    constexpr std::array<uint8_t, kPlaneCount> kBlack = {16, 128, 128};
    for (int index = 0; index < kPlaneCount; ++index)
        m_planes[index].assign(size_t(m_pitches[index]) * m_lines[index], kBlack[index]);
}
