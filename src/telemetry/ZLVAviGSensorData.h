#pragma once

#include <cstdint>

// The raw acceleration block of one telemetry record: four little-endian signed 32-bit integers.
// X, Y and Z are in 1/256 g.
class ZLVAviGSensorData {
public:
    static constexpr int kSize = 16;

    struct Data {
        int32_t X = 0;
        int32_t Y = 0;
        int32_t Z = 0;
        int32_t T = 0;
    };

    ZLVAviGSensorData() = default;
    // Reads kSize bytes from `bytes`.
    explicit ZLVAviGSensorData(const uint8_t* bytes);
    static ZLVAviGSensorData aviGSensorDataWithData(const uint8_t* bytes);

    const Data& data() const { return data_; }
    void setData(const Data& value) { data_ = value; }

private:
    Data data_;
};
