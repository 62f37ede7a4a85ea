#pragma once

#include <QByteArray>
#include <QString>

class QImage;

// Pictures written under the name the user gave, in the format that name gives, through
// writeFileAtomically: a file is replaced only by a complete one, or left as it was.

// The image format a file of this name is written in: the one its suffix names when this build
// can write it, else PNG.
QByteArray imageFormatForPath(const QString& path);

// Writes the image to path in the format of its name. Empty on success, else the reason.
QString writeImageFile(const QString& path, const QImage& image);

// Writes the picture held in the file source to target in the format of target's name: the bytes
// as they are when source already is in that format, else the picture converted. Empty on
// success, else the reason.
QString copyImageFile(const QString& source, const QString& target);
