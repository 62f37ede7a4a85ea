// The main window over a card that holds crafted recordings beside good ones, with real players:
// each crafted file is double-clicked as the user would, is refused before libVLC sees it with
// one message naming it (or, where the crafting left the file sound, plays), and the window plays
// a good moment right afterwards. A crafted rear file leaves its good front file playable alone.
#include "CraftedRecordings.h"
#include "MainWindowRig.h"

#include "app/ZLVAppDelegate.h"
#include "controls/ZLVStrings.h"
#include "playback/ZLVDualPlayerEngine.h"
#include "playback/ZLVPlayer.h"

#include <QFile>
#include <QMessageBox>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

const MomentFixture kGoodMoment = {"event", "2024-03-07 09:00:00", 4, "front,rear", false};
const QString kGoodFront = QStringLiteral("evnt_20240307_090000_F.mp4");
const QString kGoodRear = QStringLiteral("evnt_20240307_090000_R.mp4");
// A good front file whose rear file of the same moment is crafted.
const MomentFixture kLoneFrontMoment = {"always", "2024-03-07 10:00:00", 4, "front", false};
const QString kLoneFront = QStringLiteral("alwa_20240307_100000_F.mp4");
const QString kCraftedRear = QStringLiteral("alwa_20240307_100000_R.mp4");
// What the crafted files are made from, written outside the card.
const MomentFixture kBaseMoment = {"always", "2024-03-06 08:00:00", 4, "front", false};
const QString kBaseFile = QStringLiteral("alwa_20240306_080000_F.mp4");

// Crafted row i is a front recording of its own moment.
QString craftedName(int index)
{
    return QStringLiteral("alwa_20240308_12%1%2_F.mp4").arg(index / 60, 2, 10, QLatin1Char('0')).arg(index % 60, 2, 10, QLatin1Char('0'));
}

bool writeBytes(const QString& path, const CraftedRecordings::Bytes& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly)
        && file.write(reinterpret_cast<const char*>(bytes.data()), qint64(bytes.size())) == qint64(bytes.size());
}

CraftedRecordings::Bytes readBytes(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    return {bytes.begin(), bytes.end()};
}

} // namespace

class ZLVMainWindowCraftedTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_card;
    QTemporaryDir m_base;
    std::vector<CraftedRecordings::Crafted> m_table;
    std::unique_ptr<MainWindowRig> m_rig;

    QList<QMessageBox*> shownWarnings() const
    {
        QList<QMessageBox*> shown;
        for (QMessageBox* box : m_rig->window().findChildren<QMessageBox*>()) {
            if (box->isVisible())
                shown << box;
        }
        return shown;
    }

    void doubleClick(const QString& fileName)
    {
        const int row = int(m_rig->rowFileNames().indexOf(fileName));
        QVERIFY2(row >= 0, qPrintable(fileName));
        auto* table = m_rig->control<QTableView>("mediaListTableView");
        table->scrollTo(table->model()->index(row, 0));
        QVERIFY(m_rig->doubleClickRow(row));
    }

    // One warning, naming the file. A second one that came later would still be open when the
    // good moment has started (expectTheGoodMomentToPlay).
    void expectOneWarningNaming(const QString& fileName)
    {
        QTRY_VERIFY_WITH_TIMEOUT(!shownWarnings().isEmpty(), MainWindowRig::kPatience);
        const QList<QMessageBox*> warnings = shownWarnings();
        QCOMPARE(warnings.size(), 1);
        QVERIFY2(warnings.first()->text().contains(fileName), qPrintable(warnings.first()->text()));
        warnings.first()->accept();
    }

    // The request of a refused file is over: nothing loads, waits or holds a file.
    void expectNothingPlaying()
    {
        QVERIFY(!m_rig->engine().isWaitingForPlayStart());
        QVERIFY(!m_rig->delegate().isLoading());
        QVERIFY(!m_rig->player1().hasMedia());
        QVERIFY(!m_rig->player2().hasMedia());
    }

    void expectTheGoodMomentToPlay()
    {
        doubleClick(kGoodFront);
        QVERIFY(m_rig->waitUntilPlaying());
        QCOMPARE(MainWindowRig::fileOf(m_rig->player1()), kGoodFront);
        QCOMPARE(MainWindowRig::fileOf(m_rig->player2()), kGoodRear);
        QVERIFY(shownWarnings().isEmpty());
    }

private slots:
    void initTestCase()
    {
        ZLVStrings::install(*qApp, QStringList{QStringLiteral("en")});
        MainWindowRig::useDummySound();
        QVERIFY(m_card.isValid() && m_base.isValid());
        const MomentFixture moments[] = {kGoodMoment, kLoneFrontMoment};
        QString error = MainWindowRig::makeMoments(m_card.path(), moments);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        error = MainWindowRig::makeMoment(m_base.path(), kBaseMoment);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        const CraftedRecordings::Bytes good = readBytes(m_base.filePath(kBaseFile));
        QVERIFY(!good.empty());
        m_table = CraftedRecordings::craftedFrom(good);
        for (std::size_t index = 0; index < m_table.size(); ++index)
            QVERIFY(writeBytes(m_card.filePath(craftedName(int(index))), m_table[index].bytes));
        QVERIFY(writeBytes(m_card.filePath(kCraftedRear), m_table.front().bytes));

        m_rig = std::make_unique<MainWindowRig>();
        QVERIFY(m_rig->openFolder(m_card.path()));
        QVERIFY(m_rig->rowFileNames().contains(craftedName(0)));
    }

    void cleanupTestCase()
    {
        m_rig.reset();
    }

    void aCraftedRecordingIsRefusedAndTheWindowPlaysOn_data()
    {
        QTest::addColumn<int>("index");
        for (std::size_t index = 0; index < m_table.size(); ++index)
            QTest::newRow(m_table[index].name.c_str()) << int(index);
    }

    void aCraftedRecordingIsRefusedAndTheWindowPlaysOn()
    {
        QFETCH(int, index);
        const QString fileName = craftedName(index);
        doubleClick(fileName);
        if (m_table[std::size_t(index)].sound) {
            // A size 0 on a box that ends with the file says what the file already was, so it is
            // handed to libVLC, which plays it or (a top-level moov of size 0 it cannot place)
            // fails with its own message naming it.
            QTRY_VERIFY_WITH_TIMEOUT(m_rig->isPlayingRequest() || !shownWarnings().isEmpty(), MainWindowRig::kPatience);
            if (!shownWarnings().isEmpty())
                expectOneWarningNaming(fileName);
            else
                QCOMPARE(MainWindowRig::fileOf(m_rig->player1()), fileName);
        } else {
            expectOneWarningNaming(fileName);
            expectNothingPlaying();
        }
        expectTheGoodMomentToPlay();
    }

    void aCraftedFileOfTheOtherCameraLeavesTheChosenOnePlaying()
    {
        doubleClick(kLoneFront);
        expectOneWarningNaming(kCraftedRear);
        QVERIFY(m_rig->waitUntilPlaying());
        QCOMPARE(MainWindowRig::fileOf(m_rig->player1()), kLoneFront);
        QVERIFY(!m_rig->player2().hasMedia());

        // Chosen itself, the crafted file is refused and its good partner is not played for it.
        doubleClick(kCraftedRear);
        expectOneWarningNaming(kCraftedRear);
        expectNothingPlaying();
        expectTheGoodMomentToPlay();
    }
};

QTEST_MAIN(ZLVMainWindowCraftedTest)
#include "ZLVMainWindowCraftedTest.moc"
