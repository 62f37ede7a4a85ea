#pragma once

#include "ZLVMedia.h"
#include "ZLVMediaPair.h"
#include "ZLVMediaScanner.h"

#include <QObject>
#include <QThreadPool>

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

class ZLVMediaListDelegate;

// The recordings of the folder the user opened, in list order, and the front/rear pair of
// each moment. Giving a folder empties the list and walks the folder on a background worker;
// the result is filed on the list's own thread, then the delegate and mediaListChanged() are
// told. Walks requested one after another run one at a time in that order, and only the
// result of the last request is filed. Everything but the worker belongs to the list's thread.
class ZLVMediaList : public QObject {
    Q_OBJECT

public:
    explicit ZLVMediaList(QObject* parent = nullptr);
    ~ZLVMediaList() override;

    // Reads the recordings of a folder that is listed some other way than by walking it (the
    // library, from its index): the first `limit` of them in list order, or all of them when
    // `limit` is 0; nothing means the folder is walked. It runs on the worker.
    using FolderReader = std::function<std::optional<ZLVMediaScanner::Result>(const std::string& folder, std::size_t limit)>;
    // For the requests from now on.
    void setFolderReader(FolderReader reader) { m_folderReader = std::move(reader); }
    // A folder given to a reader shows its first recordings (this many) while the rest are read:
    // the whole list follows in one step, filed like a rescan's.
    static constexpr std::size_t kFirstRecordings = 1000;
    // Whether the entries are the first of a folder whose whole list is on its way.
    bool awaitsRest() const { return m_awaitsRest; }

    // Stores the folder and, unless it is empty (no folder), starts its scan.
    void setDirectoryPath(const std::string& directoryPath);
    // Scans the folder again (its recordings changed on the card): the entries stay as they are
    // until the new ones are filed in one step. A newer request drops this one's result.
    void rescan();
    const std::string& directoryPath() const { return m_directoryPath; }

    // Entries (front and rear files counted separately); 0 while a scan runs.
    std::size_t count() const { return m_medias.size(); }
    // The entry at index, none when index is not below count().
    ZLVMediaPtr mediaAtIndex(std::size_t index) const;
    const std::vector<ZLVMediaPtr>& medias() const { return m_medias; }
    const std::map<std::string, ZLVMediaPair>& mediaPairDic() const { return m_mediaPairDic; }
    // What the last filed scan left out of the list, and why (nothing while a scan runs).
    const ZLVMediaScanner::Omissions& omissions() const { return m_omissions; }
    // The folders the last filed scan read, the given folder first; empty while a first scan runs.
    const std::vector<std::string>& walkedFolders() const { return m_walkedFolders; }

    // The pair of the moment of a file name or path, with or without extension.
    std::optional<ZLVMediaPair> findMediaPairWithFileName(const std::string& fileName) const;
    // The pair of the recording's moment in its own folder: both sides come from the folder the
    // recording lies in, so a copy of a name in another folder (Backup/ beside Video/Always/)
    // never stands in for a side of it.
    std::optional<ZLVMediaPair> findMediaPairOf(const ZLVMedia& media) const;
    // Appends the recording and files it as its moment's front or rear side; a later
    // recording of the same moment and camera takes the side over (both stay entries).
    void addMedia(const ZLVMediaPtr& media);

    static ZLVMediaPtr createMediaByPath(const std::string& path);
    static bool _checkTimeByName(const std::string& name, std::size_t startPos);
    static void eachDir(const std::string& directoryPath, std::vector<ZLVMediaPtr>& array);

    ZLVMediaListDelegate* delegate() const { return m_delegate; }
    void setDelegate(ZLVMediaListDelegate* delegate) { m_delegate = delegate; }

signals:
    void mediaListChanged();

private:
    void clear();
    void startScan(std::uint64_t generation, const std::string& directoryPath, bool firstRecordingsFirst);
    void handOver(std::uint64_t generation, ZLVMediaScanner::Result result, bool awaitsRest);
    void fileScanResult(std::uint64_t generation, const ZLVMediaScanner::Result& result, bool awaitsRest);

    std::vector<ZLVMediaPtr> m_medias;
    std::string m_directoryPath;
    ZLVMediaListDelegate* m_delegate = nullptr;
    std::map<std::string, ZLVMediaPair> m_mediaPairDic;
    // The same pairs, one per folder: keyed by the folder and the group name.
    std::map<std::string, ZLVMediaPair> m_folderPairs;
    ZLVMediaScanner::Omissions m_omissions;
    std::vector<std::string> m_walkedFolders;
    FolderReader m_folderReader;
    bool m_awaitsRest = false;
    // Number of the latest scan request; the worker skips requests overtaken by a newer one
    // and the list files only the latest result.
    std::atomic<std::uint64_t> m_scanGeneration{0};
    // Last member: destroyed first, so the worker has finished before anything it reaches goes.
    QThreadPool m_worker;
};
