#include "ZLVPlayInfo.h"

namespace {

// Every set notifies, a repeated value too: observers act on what was set (choosing the heard
// camera again must reach the players), not only on what changed.
template <typename T, typename Signal>
void assign(ZLVPlayInfo* info, T& field, T value, Signal signal)
{
    field = value;
    emit(info->*signal)(value);
}

} // namespace

ZLVPlayInfo::ZLVPlayInfo(QObject* parent)
    : QObject(parent)
{
}

void ZLVPlayInfo::setIsPlaying(bool value) { assign(this, m_isPlaying, value, &ZLVPlayInfo::isPlayingChanged); }
void ZLVPlayInfo::setAudioMediaDirection(int value) { assign(this, m_audioMediaDirection, value, &ZLVPlayInfo::audioMediaDirectionChanged); }
void ZLVPlayInfo::setPosition(double value) { assign(this, m_position, value, &ZLVPlayInfo::positionChanged); }
void ZLVPlayInfo::setSpeed(double value) { assign(this, m_speed, value, &ZLVPlayInfo::speedChanged); }
void ZLVPlayInfo::setScale(double value) { assign(this, m_scale, value, &ZLVPlayInfo::scaleChanged); }
void ZLVPlayInfo::setVolume(double value) { assign(this, m_volume, value, &ZLVPlayInfo::volumeChanged); }
void ZLVPlayInfo::setX(double value) { assign(this, m_x, value, &ZLVPlayInfo::xChanged); }
void ZLVPlayInfo::setY(double value) { assign(this, m_y, value, &ZLVPlayInfo::yChanged); }
void ZLVPlayInfo::setZ(double value) { assign(this, m_z, value, &ZLVPlayInfo::zChanged); }
