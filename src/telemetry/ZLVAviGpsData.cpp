/*
 * Copies the unit byte and 128 text bytes unchanged; a full text has no terminating NUL.
 */
#include "ZLVAviGpsData.h"

#include <cstring>

ZLVAviGpsData::ZLVAviGpsData(const uint8_t* bytes)
{
    data_.unit = static_cast<char>(bytes[0]);
    std::memcpy(data_.gpsString, bytes + 1, kTextSize);
}

ZLVAviGpsData ZLVAviGpsData::aviGpsDataWithData(const uint8_t* bytes)
{
    return ZLVAviGpsData(bytes);
}
