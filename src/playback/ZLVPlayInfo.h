/*
 * Holds nine plain values as Qt properties, each with a getter, a setter and a change signal. A
 * setter stores the value before it emits, so a directly connected slot that reads the getter
 * already sees the new one. Values are kept as they are passed, without clamping.
 */
#pragma once

#include <QObject>

// The observable play state of the main player. The controls read and write it and the rest of
// the window follows it: every setter notifies its observers. A two-way binding (slider <->
// position) guards itself against echo.
class ZLVPlayInfo : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool isPlaying READ isPlaying WRITE setIsPlaying NOTIFY isPlayingChanged)
    Q_PROPERTY(int audioMediaDirection READ audioMediaDirection WRITE setAudioMediaDirection NOTIFY audioMediaDirectionChanged)
    Q_PROPERTY(double position READ position WRITE setPosition NOTIFY positionChanged)
    Q_PROPERTY(double speed READ speed WRITE setSpeed NOTIFY speedChanged)
    Q_PROPERTY(double scale READ scale WRITE setScale NOTIFY scaleChanged)
    Q_PROPERTY(double volume READ volume WRITE setVolume NOTIFY volumeChanged)
    Q_PROPERTY(double x READ x WRITE setX NOTIFY xChanged)
    Q_PROPERTY(double y READ y WRITE setY NOTIFY yChanged)
    Q_PROPERTY(double z READ z WRITE setZ NOTIFY zChanged)

public:
    explicit ZLVPlayInfo(QObject* parent = nullptr);

    bool isPlaying() const { return m_isPlaying; }
    int audioMediaDirection() const { return m_audioMediaDirection; }
    double position() const { return m_position; }
    double speed() const { return m_speed; }
    double scale() const { return m_scale; }
    double volume() const { return m_volume; }
    double x() const { return m_x; }
    double y() const { return m_y; }
    double z() const { return m_z; }

    // Setting a property from a slot directly connected to its own signal enters that slot again,
    // even with an equal value.
    void setIsPlaying(bool value);
    void setAudioMediaDirection(int value);
    void setPosition(double value);
    void setSpeed(double value);
    void setScale(double value);
    void setVolume(double value);
    void setX(double value);
    void setY(double value);
    void setZ(double value);

signals:
    // The value travels with the signal: a queued receiver gets the one set at that emission,
    // though the getter may have moved on.
    void isPlayingChanged(bool value);
    void audioMediaDirectionChanged(int value);
    void positionChanged(double value);
    void speedChanged(double value);
    void scaleChanged(double value);
    void volumeChanged(double value);
    void xChanged(double value);
    void yChanged(double value);
    void zChanged(double value);

private:
    // No signal announces these starting values, so an observer learns them only by reading the
    // getters.
    bool m_isPlaying = false;
    int m_audioMediaDirection = 0;
    double m_position = 0.0;
    // Reads 0.0, not 1.0, until the first set.
    double m_speed = 0.0;
    double m_scale = 0.0;
    double m_volume = 0.0;
    double m_x = 0.0;
    double m_y = 0.0;
    double m_z = 0.0;
};
