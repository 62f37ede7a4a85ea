#include "NMEAToDegrees.h"

#include <cmath>
#include <cstdint>

double NMEAToDegrees(double nmeaValue)
{
    if (std::isnan(nmeaValue))
        return nmeaValue;
    const double hundreds = nmeaValue / 100.0;
    // The whole degrees are truncated toward zero in 32-bit; values beyond that range cannot be
    // coordinates, so they are clamped instead of overflowing.
    const double clamped = hundreds > 2147483647.0 ? 2147483647.0
                         : hundreds < -2147483648.0 ? -2147483648.0
                         : hundreds;
    const auto whole = static_cast<int32_t>(clamped);
    return (hundreds - whole) * 100.0 / 60.0 + whole;
}

void NMEAToDegrees(double longitude, double latitude, double* longitudeDegrees, double* latitudeDegrees)
{
    if (longitudeDegrees)
        *longitudeDegrees = NMEAToDegrees(longitude);
    if (latitudeDegrees)
        *latitudeDegrees = NMEAToDegrees(latitude);
}
