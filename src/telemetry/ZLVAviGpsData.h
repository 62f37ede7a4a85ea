#pragma once

#include <cstdint>

// The raw GPS block of one telemetry record: the speed unit character followed by 128 bytes of
// NMEA text padded with NUL (after reading, its line ends are NUL as well).
class ZLVAviGpsData {
public:
    static constexpr int kTextSize = 128;
    static constexpr int kSize = 1 + kTextSize;

    struct Data {
        char unit = 0;
        char gpsString[kTextSize] = {};
    };

    ZLVAviGpsData() = default;
    // Reads kSize bytes from `bytes`.
    explicit ZLVAviGpsData(const uint8_t* bytes);
    static ZLVAviGpsData aviGpsDataWithData(const uint8_t* bytes);

    const Data& data() const { return data_; }
    void setData(const Data& value) { data_ = value; }

private:
    Data data_;
};
static_assert(sizeof(ZLVAviGpsData::Data) == ZLVAviGpsData::kSize, "the GPS block is 129 bytes");
