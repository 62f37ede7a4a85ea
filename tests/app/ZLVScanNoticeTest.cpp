// What a scan left out of the recording list is said in the main window, in the warning it
// shows for the folder it opened; a complete list opens no warning.

#include "MainWindowRig.h"
#include "RecordingTree.h"

#include "controls/ZLVStrings.h"
#include "library/ZLVMediaScanner.h"

#include <QApplication>

#include <QMessageBox>
#include <QTest>

#include <cstdio>
#include <functional>
#include <memory>

namespace {

using TreeBuilder = std::function<void(const RecordingTree&, std::unique_ptr<DeepFolder>&)>;

} // namespace

// Lets a builder be a column of test data, since addColumn and QFETCH pass values through Qt's
// metatype system. The macro specialises a Qt template, so it has to stand outside the anonymous
// namespace.
Q_DECLARE_METATYPE(TreeBuilder)

class ZLVScanNoticeTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        MainWindowRig::useDummySound();
        ZLVStrings::install(*qApp, QStringList{QStringLiteral("en")});
    }

    void saysWhatWasLeftOut_data()
    {
        QTest::addColumn<TreeBuilder>("build");
        QTest::addColumn<int>("rows");
        // Texts the warning must hold; none: no warning at all.
        QTest::addColumn<QStringList>("said");

        QTest::newRow("complete list") << TreeBuilder([](const RecordingTree& tree, std::unique_ptr<DeepFolder>&) {
            tree.files({"DCIM/alwa_20240307_150409_F.mp4", "DCIM/alwa_20240307_150409_R.mp4"});
        }) << 2 << QStringList();
        QTest::newRow("full list") << TreeBuilder([](const RecordingTree& tree, std::unique_ptr<DeepFolder>&) {
            // One name a second from midnight keeps every name distinct: the last moment, 15002,
            // becomes 041002. The expected text spells out 15000 and 15003, so it has to change
            // together with kMediaCap.
            for (int moment = 0; moment < int(ZLVMediaScanner::kMediaCap) + 3; ++moment) {
                char name[40];
                std::snprintf(name, sizeof name, "big/alwa_20240307_%02d%02d%02d_F.mp4", moment / 3600,
                    moment / 60 % 60, moment % 60);
                tree.file(name);
            }
        }) << int(ZLVMediaScanner::kMediaCap) << QStringList{"15000 of 15003 recordings"};
        QTest::newRow("paths too long") << TreeBuilder([](const RecordingTree& tree, std::unique_ptr<DeepFolder>& deep) {
            tree.file("alwa_20240307_150409_F.mp4");
            // Five short of the limit leaves less room than either name below needs, so both count
            // as left out, while the short path above gives the one row.
            deep = std::make_unique<DeepFolder>(tree.root(), ZLVMediaScanner::longestOpenablePath() - 5);
            deep->file("alwa_20240307_150409_R.mp4");
            deep->folder("subfolder");
        }) << 1 << QStringList{"2 folder(s) or recording(s)", "too long"};
    }

    void saysWhatWasLeftOut()
    {
        QFETCH(TreeBuilder, build);
        QFETCH(int, rows);
        QFETCH(QStringList, said);
        RecordingTree tree;
        // Outlives build() so the folder is still there when the window scans it, and is destroyed
        // before the tree it was made under.
        std::unique_ptr<DeepFolder> deep;
        build(tree, deep);

        MainWindowRig rig;
        QVERIFY(rig.openFolder(QString::fromStdString(tree.root())));
        QCOMPARE(rig.rowFileNames().size(), rows);
        QMessageBox* warning = rig.shownWarning();
        // Checks both directions, and returns on a mismatch, so the loop below never reaches a
        // null warning.
        QCOMPARE(warning != nullptr, !said.isEmpty());
        for (const QString& text : said)
            QVERIFY2(warning->text().contains(text), qPrintable(warning->text()));
    }
};

QTEST_MAIN(ZLVScanNoticeTest)
#include "ZLVScanNoticeTest.moc"
