/*
 * Decodes four consecutive little-endian integers from the caller's 16 bytes into X, Y, Z and T,
 * without scaling them.
 */
#include "ZLVAviGSensorData.h"

#include "ByteOrder.h"

ZLVAviGSensorData::ZLVAviGSensorData(const uint8_t* bytes)
    : data_{readLittleEndianSigned32(bytes), readLittleEndianSigned32(bytes + 4),
            readLittleEndianSigned32(bytes + 8), readLittleEndianSigned32(bytes + 12)}
{
}

ZLVAviGSensorData ZLVAviGSensorData::aviGSensorDataWithData(const uint8_t* bytes)
{
    return ZLVAviGSensorData(bytes);
}
