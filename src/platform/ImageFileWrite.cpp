/*
 * Writes pictures so that the target is touched only once the whole content is in memory. The
 * target's name decides the format, both for an image encoded here and for a picture file being
 * copied. A copy keeps the source bytes when both formats agree, and otherwise decodes the picture
 * and takes the same path as an image.
 */
#include "ImageFileWrite.h"

#include "AtomicFileWrite.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>

namespace {

// Suffixes that are other spellings of one format.
QByteArray canonicalFormat(QByteArray format)
{
    format = format.toLower();
    if (format == "jpg")
        return QByteArrayLiteral("jpeg");
    if (format == "tif")
        return QByteArrayLiteral("tiff");
    return format;
}

QString writeBytes(const QString& path, const QByteArray& bytes)
{
    return QString::fromStdString(writeFileAtomically(QFile::encodeName(path).toStdString(), bytes.toStdString()));
}

} // namespace

QByteArray imageFormatForPath(const QString& path)
{
    // "a.JPG" gives "jpg"; a name without a suffix, or with one Qt cannot write, gives "png".
    const QByteArray suffix = QFileInfo(path).suffix().toLower().toLatin1();
    return !suffix.isEmpty() && QImageWriter::supportedImageFormats().contains(suffix) ? suffix : QByteArray("png");
}

QString writeImageFile(const QString& path, const QImage& image)
{
    // Encoded whole in memory first, so that the file is replaced only by a complete picture.
    QByteArray encoded;
    QBuffer buffer(&encoded);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, imageFormatForPath(path));
    if (!writer.write(image))
        return writer.errorString();
    return writeBytes(path, encoded);
}

QString copyImageFile(const QString& source, const QString& target)
{
    QFile file(source);
    if (!file.open(QIODevice::ReadOnly))
        return file.errorString();
    const QByteArray bytes = file.readAll();
    // readAll has no failure result of its own, so without this test a partly read source would be
    // copied as if complete.
    if (file.error() != QFileDevice::NoError)
        return file.errorString();

    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    const QByteArray sourceFormat = canonicalFormat(reader.format());
    if (sourceFormat.isEmpty())
        return reader.errorString();
    // Both sides are canonical, so a JPEG source and a ".jpg" target match and no quality is lost
    // by encoding again.
    if (sourceFormat == canonicalFormat(imageFormatForPath(target)))
        return writeBytes(target, bytes);
    const QImage image = reader.read();
    if (image.isNull())
        return reader.errorString();
    return writeImageFile(target, image);
}
