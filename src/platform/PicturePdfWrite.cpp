/*
 * Lays a decoded picture out on a single PDF page held in memory, then hands the finished bytes to
 * the atomic writer, so an unreadable picture or a failed layout leaves the target alone.
 */
#include "PicturePdfWrite.h"

#include "AtomicFileWrite.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QPdfWriter>

QString writePicturePdf(const QString& path, const QString& picturePath, const QPageLayout& layout,
                        const QString& title)
{
    QImageReader reader(picturePath);
    const QImage picture = reader.read();
    if (picture.isNull())
        return reader.errorString();

    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        // The inner scope ends the painter before the writer, which completes the document in the
        // buffer before its bytes are used.
        QPdfWriter writer(&buffer);
        writer.setPageLayout(layout);
        writer.setTitle(title);
        writer.setCreator(QStringLiteral("Zelvo Viewer"));
        QPainter painter(&writer);
        if (!painter.isActive())
            return QStringLiteral("cannot lay out the page");
        const QRectF area(QPointF(0, 0), QSizeF(writer.width(), writer.height()));
        // A 4000 x 3000 picture on a 2000 x 3000 area becomes 2000 x 1500, with 750 left above and
        // below.
        const QSizeF fitted = QSizeF(picture.size()).scaled(area.size(), Qt::KeepAspectRatio);
        const QRectF target(area.left() + (area.width() - fitted.width()) / 2,
                            area.top() + (area.height() - fitted.height()) / 2, fitted.width(), fitted.height());
        painter.drawImage(target, picture);
    }
    return QString::fromStdString(writeFileAtomically(QFile::encodeName(path).toStdString(), bytes.toStdString()));
}
