// The library in the main window's list: the folder the library lives in is listed from its index,
// whole (past the cap that bounds a card's list), its first recordings at once; any other folder,
// even one holding a file named like the library's index, is walked as a card within the cap, and
// its index is neither read as the library's nor touched.

#include "MainWindowRig.h"
#include "RecordingTree.h"
#include "SyntheticLibraryRecording.h"

#include "app/ZLVAppDelegate.h"
#include "app/ZLVViewerPreferences.h"
#include "app/ZLVViewerSession.h"
#include "archive/Library.h"
#include "archive/LibraryIndex.h"
#include "controls/ZLVStrings.h"
#include "library/ZLVMediaList.h"
#include "library/ZLVMediaScanner.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace {

const int kIndexed = int(ZLVMediaScanner::kMediaCap) + 5;

// An index of kIndexed complete recordings, front and rear of a moment every 20 seconds.
void makeIndex(const std::string& folder)
{
    std::filesystem::create_directories(folder);
    LibraryIndex index(folder + "/" + Library::kIndexName);
    index.migrate();
    index.begin();
    for (int i = 0; i < kIndexed; ++i)
        index.markComplete(index.addPending(syntheticLibraryRecording(std::size_t(i)), {}));
    index.commit();
}

QByteArray hashOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256) : QByteArray();
}

} // namespace

class ZLVMainWindowLibraryListTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_home.isValid());
        // The session's preferences and the library's default folder below a home of the test's own.
        for (const char* variable : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME"})
            qputenv(variable, m_home.filePath(QString::fromLatin1(variable)).toUtf8());
        MainWindowRig::useDummySound();
        ZLVStrings::install(*qApp, QStringList{QStringLiteral("en")});
        makeIndex(Library::defaultFolder());
    }

    void theLibraryIsListedWholeFromItsIndexItsFirstRecordingsFirst()
    {
        MainWindowRig rig;
        ZLVViewerPreferences preferences;
        ZLVViewerSession session(rig.delegate(), preferences);
        // A file no import put there is no row of the library.
        const std::string stray = Library::defaultFolder() + "/2024/03/01/park_20240301_000000_F.mp4";
        std::filesystem::create_directories(std::filesystem::path(stray).parent_path());
        std::ofstream(stray).flush();
        // The rows each time the list is told, with the first of them.
        QList<QPair<int, QString>> listed;
        connect(&rig.delegate(), &ZLVAppDelegate::mediaListReloaded, this, [&] {
            const QStringList rows = rig.rowFileNames();
            listed.append({int(rows.size()), rows.value(0)});
        });

        rig.delegate().openPath(QString::fromStdString(Library::defaultFolder()));
        QTRY_COMPARE_WITH_TIMEOUT(listed.size(), 2, MainWindowRig::kPatience);
        QCOMPARE(listed[0], qMakePair(int(ZLVMediaList::kFirstRecordings), QStringLiteral("alwa_20240301_000000_F.mp4")));
        QCOMPARE(listed[1], qMakePair(kIndexed, QStringLiteral("alwa_20240301_000000_F.mp4")));
        QVERIFY(!rig.rowFileNames().contains(QStringLiteral("park_20240301_000000_F.mp4")));
        QVERIFY(!rig.shownWarning());
    }

    void anyOtherFolderIsWalkedWithinTheCapAndItsIndexLeftAlone()
    {
        MainWindowRig rig;
        ZLVViewerPreferences preferences;
        ZLVViewerSession session(rig.delegate(), preferences);
        RecordingTree card;
        makeIndex(card.root());
        card.files({"DCIM/alwa_20240307_150409_F.mp4", "DCIM/alwa_20240307_150409_R.mp4"});
        const QString index = QString::fromStdString(card.path(Library::kIndexName));
        const QByteArray before = hashOf(index);

        QVERIFY(rig.openFolder(QString::fromStdString(card.root())));
        QCOMPARE(rig.rowFileNames(), (QStringList{"alwa_20240307_150409_F.mp4", "alwa_20240307_150409_R.mp4"}));
        QCOMPARE(hashOf(index), before);
        QVERIFY(!QFile::exists(index + ".damaged"));
    }

private:
    QTemporaryDir m_home;
};

QTEST_MAIN(ZLVMainWindowLibraryListTest)
#include "ZLVMainWindowLibraryListTest.moc"
