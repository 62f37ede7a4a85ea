#pragma once

#include <QtGlobal>

#include <array>
#include <cstdint>
#include <memory>

// One decoded picture in planar YUV 4:2:0 (I420), laid out the way libVLC's video callbacks fill
// it. Only the pictures that are shown are converted (ZLVPictureScaler), at the size they are
// shown at, which is far cheaper than letting libVLC convert every decoded picture.
class ZLVVideoFrame {
public:
    static constexpr int kPlaneCount = 3;
    // The largest picture accepted: a recording that claims more is refused instead of allocated.
    static constexpr unsigned kMaxSide = 4096;

    static bool isAcceptableSize(unsigned width, unsigned height);

    // Planes for a picture of width x height; rows and lines are padded the way libVLC copies
    // them. The planes start out zero, which is no picture: they are only shown once filled.
    ZLVVideoFrame(unsigned width, unsigned height);

    unsigned width() const { return m_width; }
    unsigned height() const { return m_height; }
    unsigned pitch(int plane) const { return m_pitches[plane]; }
    unsigned lines(int plane) const { return m_lines[plane]; }
    uint8_t* plane(int plane) { return m_planes[plane].get(); }
    const uint8_t* plane(int plane) const { return m_planes[plane].get(); }

    // The same number for the same picture, another one (all but certainly) for any other: the
    // visible luma rows hashed, without the padding. Tells a new picture from the old one shown
    // again, which libVLC does every few tens of milliseconds while paused.
    quint64 fingerprint() const;

    // Numbers the picture held: a new number each time libVLC has filled the planes again.
    quint64 sequence() const { return m_sequence; }
    void setSequence(quint64 sequence) { m_sequence = sequence; }

private:
    struct Unmap {
        size_t bytes;
        void operator()(uint8_t* memory) const;
    };
    using Plane = std::unique_ptr<uint8_t, Unmap>;

    static Plane mapPlane(size_t bytes);

    unsigned m_width;
    unsigned m_height;
    std::array<unsigned, kPlaneCount> m_pitches {};
    std::array<unsigned, kPlaneCount> m_lines {};
    std::array<Plane, kPlaneCount> m_planes;
    quint64 m_sequence = 0;
};
