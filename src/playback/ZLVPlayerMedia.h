#pragma once

#include <QString>

// What a player is playing: the file it was opened from and which camera recorded it.
class ZLVPlayerMedia {
public:
    explicit ZLVPlayerMedia(const QString& path = QString());

    const QString& path() const { return m_path; }

    // 0 front, 1 rear, 2 unknown (also for a media without a file), from the file name whatever
    // its letter case: a player opens any file the user picks, not only listed recordings.
    int mediaDirection() const;
    bool isFrontMedia() const { return mediaDirection() == 0; }
    bool isRearMedia() const { return mediaDirection() == 1; }

private:
    QString m_path;
};
