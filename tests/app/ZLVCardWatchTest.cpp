// The card watch over real folders: a burst of changes gives one notice, a folder that goes is
// noticed, a new list of folders replaces the old, volume changes count only while a card is
// watched, and closing the card drops a notice still waiting.
#include "app/ZLVCardWatch.h"
#include "app/ZLVVolumeWatch.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

constexpr int kPatienceMs = 15000;

bool touch(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly);
}

} // namespace

class ZLVCardWatchTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> m_card;
    std::unique_ptr<ZLVVolumeWatch> m_volumes;
    std::unique_ptr<ZLVCardWatch> m_watch;

    QString folder(const QString& relative) const
    {
        const QString path = m_card->filePath(relative);
        QDir().mkpath(path);
        return path;
    }

private slots:
    void init()
    {
        m_card = std::make_unique<QTemporaryDir>();
        m_volumes = std::make_unique<ZLVVolumeWatch>();
        m_watch = std::make_unique<ZLVCardWatch>(m_volumes.get());
        m_watch->watch({m_card->path().toStdString(), folder("DCIM").toStdString()});
    }

    void cleanup()
    {
        m_watch.reset();
        m_volumes.reset();
        m_card.reset();
    }

    // Many files written and removed at once (a copy, a format) give one notice; a change after
    // it gives the next one, so no second notice of the burst was still on its way.
    void aBurstGivesOneNotice()
    {
        QSignalSpy notices(m_watch.get(), &ZLVCardWatch::recordingsMayHaveChanged);
        for (int index = 0; index < 200; ++index)
            QVERIFY(touch(m_card->filePath(QStringLiteral("DCIM/file%1.mp4").arg(index))));
        for (int index = 0; index < 100; ++index)
            QVERIFY(QFile::remove(m_card->filePath(QStringLiteral("DCIM/file%1.mp4").arg(index))));
        QVERIFY(notices.wait(kPatienceMs));
        QCOMPARE(notices.count(), 1);
        QVERIFY(!m_watch->isNoticePending());
        QVERIFY(touch(m_card->filePath(QStringLiteral("later.mp4"))));
        QVERIFY(notices.wait(kPatienceMs));
        QCOMPARE(notices.count(), 2);
    }

    // A watched folder deleted (or its file system unmounted) is a change.
    void aFolderThatGoesIsNoticed()
    {
        QSignalSpy notices(m_watch.get(), &ZLVCardWatch::recordingsMayHaveChanged);
        QVERIFY(QDir(m_card->filePath(QStringLiteral("DCIM"))).removeRecursively());
        QVERIFY(notices.wait(kPatienceMs));
    }

    // The folders of a newer list replace those of the one before; a card's thousands of folders
    // are watched up to the cap.
    void aNewListOfFoldersReplacesTheOld()
    {
        const QString other = folder("other");
        m_watch->watch({other.toStdString()});
        QCOMPARE(m_watch->watchedFolders(), QStringList{other});

        std::vector<std::string> many;
        for (std::size_t index = 0; index < ZLVCardWatch::kMaxWatchedFolders + 20; ++index)
            many.push_back(folder(QStringLiteral("many/%1").arg(index)).toStdString());
        m_watch->watch(many);
        QCOMPARE(std::size_t(m_watch->watchedFolders().size()), ZLVCardWatch::kMaxWatchedFolders);
    }

    // Closing the card (or opening another) drops the notice waiting for the burst to end, and
    // no folder or volume change counts any more until a card is watched again.
    void closingTheCardDropsAWaitingNotice()
    {
        QSignalSpy notices(m_watch.get(), &ZLVCardWatch::recordingsMayHaveChanged);
        emit m_volumes->volumesChanged();
        QVERIFY(m_watch->isNoticePending());
        m_watch->stop();
        QVERIFY(!m_watch->isNoticePending());
        QVERIFY(m_watch->watchedFolders().isEmpty());
        emit m_volumes->volumesChanged();
        QVERIFY(!m_watch->isNoticePending());
        QVERIFY(notices.isEmpty());

        // Watched again, a volume change counts.
        m_watch->watch({m_card->path().toStdString()});
        emit m_volumes->volumesChanged();
        QVERIFY(m_watch->isNoticePending());
        QVERIFY(notices.wait(kPatienceMs));
        QCOMPARE(notices.count(), 1);
    }
};

QTEST_MAIN(ZLVCardWatchTest)
#include "ZLVCardWatchTest.moc"
