/*
 * Holds three floats, stored as given with no range check; ZLVBlackBoxData scales raw counts
 * before constructing one, so a count of 256 arrives as 1.0.
 */
#pragma once

// One acceleration sample, in g.
class ZLVGSensor {
public:
    ZLVGSensor() = default;
    ZLVGSensor(float x, float y, float z) : x_(x), y_(y), z_(z) {}

    void updateFromObject(const ZLVGSensor& other) { *this = other; }

    float x() const { return x_; }
    void setX(float value) { x_ = value; }
    float y() const { return y_; }
    void setY(float value) { y_ = value; }
    float z() const { return z_; }
    void setZ(float value) { z_ = value; }

private:
    float x_ = 0;
    float y_ = 0;
    float z_ = 0;
};
