// Finding the camera's card for the settings window, over volumes described in a file.
#include "platform/ZLVDescribedVolumeSource.h"
#include "settings/ZLVSettingCard.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

namespace {

// One card to look for: its label, the size of its settings file, and what the search should
// select and leave as the label.
struct CardCase {
    const char* name;
    const char* label;
    int settingFileSize; // -1: no config.bin
    bool selected;
    const char* labelAfterwards;
};

const CardCase kCases[] = {
    {"camera card", "ZELVO", 500, true, "ZELVO"},
    {"another name is relabelled", "NO NAME", 500, true, "ZELVO"},
    {"one byte short", "ZELVO", 499, false, "ZELVO"},
    {"one byte long", "ZELVO", 501, false, "ZELVO"},
    {"no settings file keeps its name", "NO NAME", -1, false, "NO NAME"},
    {"short file keeps its name", "NO NAME", 499, false, "NO NAME"},
};

class SettingCard : public ::testing::TestWithParam<CardCase> {
protected:
    QTemporaryDir root;

    // Writes the volume list that the described source reads. An empty mount gives a list without
    // volumes. The file is closed when the function returns, so its content is complete before the
    // caller opens it.
    QString describe(const QString& label, const QString& mount)
    {
        const QString path = root.filePath("volumes.json");
        QJsonArray volumes;
        if (!mount.isEmpty())
            volumes.append(QJsonObject{{"volumeName", label}, {"mountedURL", mount}, {"deviceFilePath", "sdx1"}});
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QJsonDocument(QJsonObject{{"volumes", volumes}}).toJson());
        return path;
    }

    // Reads the description from disk again, so a new label counts only if it was written back to
    // the volume and not merely set in the returned card.
    QString describedLabel()
    {
        QFile file(root.filePath("volumes.json"));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        const QJsonObject entry = QJsonDocument::fromJson(file.readAll()).object()["volumes"].toArray()[0].toObject();
        return entry["volumeName"].toString();
    }
};

TEST_P(SettingCard, TakesOnlyACardWithOneWholeRecordAndRelabelsIt)
{
    const CardCase& card = GetParam();
    const QString mount = root.filePath("card");
    QDir().mkpath(mount);
    if (card.settingFileSize >= 0) {
        QFile file(settingFilePathIn(mount));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The content is just repeated bytes, not a sensible record, so the selection rests on the
        // size of 500 alone.
        file.write(QByteArray(card.settingFileSize, '\x01'));
    }
    const ZLVDescribedVolumeSource source(describe(card.label, mount));

    const std::optional<ZLVSettingCard> found = findSettingCard(source);
    // A result is present even when no card qualifies; its volume and path are then empty. No
    // result at all is kept for a list without volumes.
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->volume.has_value(), card.selected);
    EXPECT_EQ(found->settingFilePath.has_value(), card.selected);
    if (card.selected) {
        EXPECT_EQ(*found->settingFilePath, settingFilePathIn(mount));
        EXPECT_EQ(found->volume->volumeName(), QString(card.labelAfterwards));
    }
    EXPECT_EQ(describedLabel(), QString(card.labelAfterwards));
}

INSTANTIATE_TEST_SUITE_P(Cards, SettingCard, ::testing::ValuesIn(kCases),
                         [](const auto& info) {
                             std::string name = info.param.name;
                             // Googletest accepts only letters, digits and underscores here, so
                             // "camera card" becomes "camera_card". The cast avoids passing a
                             // negative value to isalnum.
                             for (char& c : name)
                                 if (!isalnum(static_cast<unsigned char>(c)))
                                     c = '_';
                             return name;
                         });

TEST(SettingCardWithoutVolumes, LeavesTheCallersCardAlone)
{
    QTemporaryDir root;
    QFile file(root.filePath("volumes.json"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(R"({"volumes": []})");
    // Closing writes out the buffered text before the source opens the same file.
    file.close();
    EXPECT_FALSE(findSettingCard(ZLVDescribedVolumeSource(file.fileName())).has_value());
}

} // namespace
