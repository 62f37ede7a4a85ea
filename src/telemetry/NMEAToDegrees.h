#pragma once

// Converts NMEA degree-and-minute numbers (ddmm.mmmm / dddmm.mmmm) to decimal degrees.
// The longitude travels in the first value/output pair, the latitude in the second; an output
// given as nullptr is not written. The sign of a value is kept.
void NMEAToDegrees(double longitude, double latitude, double* longitudeDegrees, double* latitudeDegrees);

// One value on its own, for callers that convert a single coordinate.
double NMEAToDegrees(double nmeaValue);
