// A saved video frame is in the format its name gives, replaces an existing file only whole, and
// never goes through a node that is not a regular file.
#include "platform/ImageFileWrite.h"

#include "OddTargets.h"
#include "QtTextPrinting.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>

namespace {

// A picture with detail in it, so that a re-encoded JPEG would differ from the original bytes.
QImage samplePicture()
{
    QImage image(64, 48, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(x * 4, y * 5, (x * y) % 256));
    return image;
}

QByteArray encoded(const QImage& image, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

QByteArray formatOfFile(const QString& path)
{
    return QImageReader(path).format();
}

class ImageFileWriteTest : public ::testing::Test {
protected:
    QTemporaryDir folder;
    QString snapshot;
    QByteArray snapshotBytes;

    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        snapshot = folder.filePath(QStringLiteral("zelvo_capture.jpg"));
        snapshotBytes = encoded(samplePicture(), "jpeg");
        ASSERT_FALSE(snapshotBytes.isEmpty());
        writePlain(snapshot.toStdString(), snapshotBytes.toStdString());
    }

    QString path(const char* name) const { return folder.filePath(QLatin1String(name)); }
};

TEST_F(ImageFileWriteTest, SavedCopyTakesTheFormatOfItsName)
{
    const struct {
        const char* name;
        QByteArray format; // as the image reader names it
        bool sameBytes;    // the snapshot's own bytes, not a re-encoded picture
    } cases[] = {
        {"frame.jpg", "jpeg", true},
        {"FRAME.JPEG", "jpeg", true},
        {"frame.png", "png", false},
        {"frame.bmp", "bmp", false},
        {"frame", "png", false},     // a name without a format: the proposed one, PNG
        {"frame.xyz", "png", false}, // a format this build cannot write: PNG
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.name);
        const QString target = path(entry.name);
        EXPECT_EQ(copyImageFile(snapshot, target), QString());
        EXPECT_EQ(formatOfFile(target), entry.format);
        const QImage saved(target, entry.format.constData());
        EXPECT_EQ(saved.size(), samplePicture().size());
        const bool sameBytes = QByteArray::fromStdString(contentOf(target.toStdString())) == snapshotBytes;
        EXPECT_EQ(sameBytes, entry.sameBytes);
    }
}

TEST_F(ImageFileWriteTest, ReplacesAnAgreedExistingFileWholeAndKeepsNoTemporaryFile)
{
    const QString target = path("kept.png");
    writePlain(target.toStdString(), "an older picture");
    EXPECT_EQ(copyImageFile(snapshot, target), QString());
    EXPECT_EQ(formatOfFile(target), "png");
    EXPECT_EQ(entriesOf(folder.path().toStdString()), (std::vector<std::string>{"kept.png", "zelvo_capture.jpg"}));
}

TEST_F(ImageFileWriteTest, RefusesTargetsThatAreNotRegularFilesAndLeavesThemAlone)
{
    for (const OddNode& node : kOddNodes) {
        SCOPED_TRACE(node.name);
        const std::string target = path(node.name).toStdString() + ".png";
        const std::string made = makeNode(node.kind, target);
        if (!made.empty()) {
            std::cout << "skipping " << node.name << ": " << made << '\n';
            continue;
        }
        const QString reason = copyImageFile(snapshot, QString::fromStdString(target));
        EXPECT_TRUE(reason.contains(QLatin1String(node.reason))) << reason.toStdString();
        const struct stat after = linkStatus(target);
        EXPECT_FALSE(S_ISREG(after.st_mode));
    }
}

TEST_F(ImageFileWriteTest, ReportsASourceThatIsMissingOrNoPictureAndWritesNothing)
{
    writePlain(path("notes.jpg").toStdString(), "not a picture at all");
    for (const char* source : {"missing.jpg", "notes.jpg"}) {
        SCOPED_TRACE(source);
        const QString target = path("out.png");
        EXPECT_NE(copyImageFile(path(source), target), QString());
        EXPECT_FALSE(QFileInfo::exists(target));
    }
}

} // namespace
