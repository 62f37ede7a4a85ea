#include "ZLVVideoFrame.h"

#include <algorithm>

namespace {

// libVLC's copy routines read and write whole aligned rows.
constexpr unsigned kAlignment = 32;

unsigned alignedUp(unsigned value)
{
    return (value + kAlignment - 1) / kAlignment * kAlignment;
}

// Fixed-point (16 fractional bits) contributions of studio-range Y, U and V to R, G and B.
struct ColourMatrix {
    int yScale;
    int vToRed;
    int uToGreen;
    int vToGreen;
    int uToBlue;
};

// High-definition recordings use the BT.709 colours, smaller ones BT.601.
constexpr int kHighDefinitionLines = 720;
constexpr ColourMatrix kBt601 = {76309, 104597, -25675, -53279, 132201};
constexpr ColourMatrix kBt709 = {76309, 117489, -13975, -34925, 138438};

struct ColourTables {
    std::array<int, 256> luma;
    std::array<int, 256> red;
    std::array<int, 256> greenFromU;
    std::array<int, 256> greenFromV;
    std::array<int, 256> blue;
};

ColourTables makeTables(const ColourMatrix& matrix)
{
    ColourTables tables {};
    for (int value = 0; value < 256; ++value) {
        const int chroma = value - 128;
        tables.luma[value] = (value - 16) * matrix.yScale + (1 << 15);
        tables.red[value] = chroma * matrix.vToRed;
        tables.greenFromU[value] = chroma * matrix.uToGreen;
        tables.greenFromV[value] = chroma * matrix.vToGreen;
        tables.blue[value] = chroma * matrix.uToBlue;
    }
    return tables;
}

const ColourTables& tablesFor(unsigned pictureHeight)
{
    static const ColourTables standard = makeTables(kBt601);
    static const ColourTables highDefinition = makeTables(kBt709);
    return pictureHeight >= kHighDefinitionLines ? highDefinition : standard;
}

inline uint32_t channel(int fixedPoint)
{
    return static_cast<uint32_t>(std::clamp(fixedPoint >> 16, 0, 255));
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

QImage ZLVVideoFrame::toImage(QSize target) const
{
    const int sourceWidth = int(m_width);
    const int sourceHeight = int(m_height);
    if (target.isEmpty())
        return {};

    const ColourTables& tables = tablesFor(unsigned(sourceHeight));
    QImage image(target, QImage::Format_RGB32);
    std::vector<int> sourceColumns(size_t(target.width()));
    // Each target pixel takes the source pixel under its centre, so that the first and the last
    // rows and columns are treated alike.
    for (int x = 0; x < target.width(); ++x)
        sourceColumns[size_t(x)] = int((int64_t(2 * x + 1) * sourceWidth) / (2 * int64_t(target.width())));

    for (int y = 0; y < target.height(); ++y) {
        const int sourceRow = int((int64_t(2 * y + 1) * sourceHeight) / (2 * int64_t(target.height())));
        const uint8_t* lumaRow = plane(0) + size_t(sourceRow) * m_pitches[0];
        const uint8_t* uRow = plane(1) + size_t(sourceRow / 2) * m_pitches[1];
        const uint8_t* vRow = plane(2) + size_t(sourceRow / 2) * m_pitches[2];
        auto* out = reinterpret_cast<uint32_t*>(image.scanLine(y));
        for (int x = 0; x < target.width(); ++x) {
            const int column = sourceColumns[size_t(x)];
            const int luma = tables.luma[lumaRow[column]];
            const uint8_t u = uRow[column / 2];
            const uint8_t v = vRow[column / 2];
            out[x] = 0xff000000u | channel(luma + tables.red[v]) << 16
                | channel(luma + tables.greenFromU[u] + tables.greenFromV[v]) << 8
                | channel(luma + tables.blue[u]);
        }
    }
    return image;
}
