// Draws SVG images ahead into PNG files, at single and double density, exactly as the viewer draws
// them (ZLVStrings::pixmap reads the same SVG at the same scaled size): the pictures of the
// viewer's first frame are built in already drawn, so that its start neither loads nor runs the
// SVG renderer.
//
//   zelvo-prerender-images OUTPUT_DIR SVG_FILE...
//       writes OUTPUT_DIR/<name>@1x.png and OUTPUT_DIR/<name>@2x.png for each <name>.svg
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>

#include <cstdio>

namespace {

constexpr qreal kRatios[] = {1.0, 2.0};

QImage drawn(const QString& svgFile, qreal ratio)
{
    QImageReader reader(svgFile, QByteArrayLiteral("svg"));
    const QSize naturalSize = reader.size();
    if (!naturalSize.isValid())
        return {};
    reader.setScaledSize((QSizeF(naturalSize) * ratio).toSize());
    return reader.read();
}

bool prerender(const QDir& output, const QString& svgFile)
{
    const QString name = QFileInfo(svgFile).fileName().chopped(int(qstrlen(".svg")));
    for (const qreal ratio : kRatios) {
        const QString target = output.filePath(QStringLiteral("%1@%2x.png").arg(name).arg(ratio));
        const QImage image = drawn(svgFile, ratio);
        if (image.isNull() || !image.save(target, "png")) {
            std::fprintf(stderr, "cannot draw %s into %s\n", qPrintable(svgFile), qPrintable(target));
            return false;
        }
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv); // finds the SVG image plugin
    const QStringList arguments = application.arguments().mid(1);
    if (arguments.size() < 2 || !QDir().mkpath(arguments.first())) {
        std::fprintf(stderr, "usage: zelvo-prerender-images OUTPUT_DIR SVG_FILE...\n");
        return 2;
    }
    const QDir output(arguments.first());
    for (const QString& svgFile : arguments.mid(1)) {
        if (!prerender(output, svgFile))
            return 1;
    }
    return 0;
}
