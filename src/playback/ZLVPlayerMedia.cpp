/*
 * Works the camera direction out from the stored path on each call.
 */
#include "ZLVPlayerMedia.h"

#include "library/ZLVMedia.h"

ZLVPlayerMedia::ZLVPlayerMedia(const QString& path)
    : m_path(path)
{
}

int ZLVPlayerMedia::mediaDirection() const
{
    return mediaDirectionForPath(m_path.toStdString());
}
