#include "ZLVVideoFrame.h"

#include <sys/mman.h>

#include <functional>
#include <new>
#include <string_view>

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

void ZLVVideoFrame::Unmap::operator()(uint8_t* memory) const
{
    munmap(memory, bytes);
}

// Mapped rather than filled: the system hands out zero pages as they are first written, so a
// new frame costs no pass over its memory (a 4K frame is 12 MB) before libVLC's copy fills it.
ZLVVideoFrame::Plane ZLVVideoFrame::mapPlane(size_t bytes)
{
    void* memory = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED)
        throw std::bad_alloc();
    return Plane(static_cast<uint8_t*>(memory), Unmap {bytes});
}

ZLVVideoFrame::ZLVVideoFrame(unsigned width, unsigned height)
    : m_width(width)
    , m_height(height)
{
    const unsigned lumaPitch = alignedUp(width);
    const unsigned lumaLines = alignedUp(height);
    m_pitches = {lumaPitch, lumaPitch / 2, lumaPitch / 2};
    m_lines = {lumaLines, lumaLines / 2, lumaLines / 2};
    for (int index = 0; index < kPlaneCount; ++index)
        m_planes[index] = mapPlane(size_t(m_pitches[index]) * m_lines[index]);
}

quint64 ZLVVideoFrame::fingerprint() const
{
    quint64 hash = (quint64(m_width) << 32) | m_height;
    const std::hash<std::string_view> rowHash;
    for (unsigned row = 0; row < m_height; ++row) {
        const auto* bytes = reinterpret_cast<const char*>(plane(0) + size_t(row) * m_pitches[0]);
        hash ^= rowHash(std::string_view(bytes, m_width)) + 0x9e3779b97f4a7c15ULL + (hash << 6) + (hash >> 2);
    }
    return hash;
}
