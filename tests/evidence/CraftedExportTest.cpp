// The crafted recordings through the incident export (clips and stills) and through the module's
// own tools: libavformat never gets a file that fails the structure check, the export ends with
// the file named and nothing left in the parent folder, and a file left sound exports as usual.

#include "CraftedRecordings.h"
#include "EvidenceFixture.h"

#include "evidence/ZLVIncidentExport.h"
#include "telemetry/Mp4StructureCheck.h"

#include <QFile>

namespace {

using Status = ZLVIncidentExport::Status;
using CraftedRecordings::Crafted;

bool writeBytes(const std::string& path, const CraftedRecordings::Bytes& bytes)
{
    QFile file(QString::fromStdString(path));
    return file.open(QIODevice::WriteOnly)
        && file.write(reinterpret_cast<const char*>(bytes.data()), qint64(bytes.size())) == qint64(bytes.size());
}

CraftedRecordings::Bytes readBytes(const std::string& path)
{
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    return {bytes.begin(), bytes.end()};
}

class CraftedExportTest : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_moment = new GeneratedMoment;
        s_table = new std::vector<Crafted>(CraftedRecordings::craftedFrom(readBytes(s_moment->front)));
    }
    static void TearDownTestSuite()
    {
        delete s_table;
        delete s_moment;
    }

    // Writes the crafted file under the camera's name in a folder of its own.
    std::string craftedFile(const Crafted& crafted)
    {
        const std::string path = m_crafted.filePath(QStringLiteral("alwa_20240308_120000_F.mp4")).toStdString();
        EXPECT_TRUE(writeBytes(path, crafted.bytes));
        return path;
    }

    // An export of the range with both stills, the crafted file standing for one camera.
    ZLVIncidentExport::Result exportWith(const std::string& front, const std::string& rear)
    {
        ZLVIncidentRequest request;
        request.frontPath = front;
        request.rearPath = rear;
        request.fromSeconds = 2;
        request.toSeconds = 4;
        request.parentFolder = m_parent.path().toStdString();
        request.folderName = "Incident";
        ZLVIncidentExport incident(request, mediaTools(), nullptr, kSeconds);
        for (const auto& [name, source] : {std::pair{"front.png", front}, std::pair{"rear.png", rear}}) {
            incident.addFile(name, [source = source](const ZLVIncidentExport::SoFar&, std::string& error) {
                const ZLVStill still = mediaTools().stillAt(source, 3);
                error = "no still of " + source;
                return still.png.empty() ? std::nullopt : std::optional<std::vector<std::uint8_t>>(still.png);
            });
        }
        return incident.run({}, {});
    }

    static GeneratedMoment* s_moment;
    static std::vector<Crafted>* s_table;
    QTemporaryDir m_crafted;
    QTemporaryDir m_parent;
};

GeneratedMoment* CraftedExportTest::s_moment = nullptr;
std::vector<Crafted>* CraftedExportTest::s_table = nullptr;

TEST_F(CraftedExportTest, ACraftedRecordingEndsTheExportNamedWithNothingLeftBehind)
{
    for (const Crafted& crafted : *s_table) {
        SCOPED_TRACE(crafted.name);
        const std::string path = craftedFile(crafted);
        for (const bool asFront : {true, false}) {
            SCOPED_TRACE(asFront ? "as the front camera" : "as the rear camera");
            const ZLVIncidentExport::Result result
                = asFront ? exportWith(path, s_moment->rear) : exportWith(s_moment->front, path);
            if (crafted.sound) {
                EXPECT_EQ(result.status, Status::Done) << result.message;
                QDir(QString::fromStdString(result.folder)).removeRecursively();
                continue;
            }
            EXPECT_EQ(result.status, Status::Damaged) << result.message;
            EXPECT_EQ(result.message, path);
            EXPECT_TRUE(result.written.files.empty());
            EXPECT_TRUE(treeOf(m_parent.path()).empty());
        }
    }
}

// The module itself, asked directly as a later caller might: it opens nothing that fails the
// check, and writes no clip for it.
TEST_F(CraftedExportTest, TheModuleGivesLibavformatNoCraftedFile)
{
    for (const Crafted& crafted : *s_table) {
        if (crafted.sound)
            continue;
        SCOPED_TRACE(crafted.name);
        const std::string path = craftedFile(crafted);
        const std::string target = m_parent.filePath(QStringLiteral("clip.mp4")).toStdString();
        const ZLVClipResult clip = mediaTools().copyClip(path, target, 1, 3, {}, {});
        EXPECT_FALSE(clip.ok());
        EXPECT_NE(clip.error.find(Mp4StructureCheck::check(path.c_str()).text()), std::string::npos) << clip.error;
        EXPECT_TRUE(treeOf(m_parent.path()).empty());
        EXPECT_TRUE(mediaTools().stillAt(path, 3).png.empty());
    }
}

} // namespace
