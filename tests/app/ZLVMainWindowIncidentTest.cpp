// The incident export from the main window: the range marked with I and O on the position slider,
// and "Export incident..." writing its folder through the real export module, or leaving the
// chosen folder as it was when the export is cancelled in any of the ways the user can.
#include "MainWindowRig.h"

#include "app/ZLVAppDelegate.h"
#include "app/ZLVIncidentExportAction.h"
#include "controls/ZLVPositionSlider.h"
#include "controls/ZLVStrings.h"
#include "evidence/ZLVEvidenceModule.h"
#include "evidence/ZLVMediaTools.h"
#include "evidence/window/ZLVIncidentExportController.h"
#include "playback/ZLVDualPlayerEngine.h"
#include "playback/ZLVPlayInfo.h"
#include "playback/ZLVPlayer.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDirIterator>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <fstream>
#include <memory>
#include <thread>

namespace {

// Two moments with both cameras, telemetry and GPS; the export takes the first.
const MomentFixture kMoments[] = {
    {"event", "2024-03-07 12:00:00", 12, "front,rear", false},
    {"always", "2024-03-07 12:10:00", 12, "front,rear", false},
};
// A mark lands where the picture is: a frame or two off the slider's value.
constexpr double kMarkSlack = 0.02;

struct Step {
    double fraction;
    Qt::Key key;
};
using Steps = QList<Step>;

// The real tools, except that a clip copy writes a little and then waits for the cancel (or for
// the test to let it go on), so that every way of cancelling meets an export that has a
// half-written file.
class WaitingTools : public ZLVMediaTools {
public:
    explicit WaitingTools(const ZLVMediaTools& real) : m_real(real) {}

    ZLVClipResult copyClip(const std::string& source, const std::string& target, double from, double to,
                           const std::function<void(double)>& progress, const std::function<bool()>& cancelled) const override
    {
        std::ofstream(target, std::ios::binary) << "half a clip";
        progress(0.5);
        started = true;
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::milliseconds(MainWindowRig::kPatience);
        while (!cancelled() && !released && std::chrono::steady_clock::now() < giveUp)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        if (released)
            return m_real.copyClip(source, target, from, to, progress, cancelled);
        ZLVClipResult result;
        result.cancelled = cancelled();
        if (!result.cancelled)
            result.error = "the test's cancel never came";
        return result;
    }
    ZLVStill stillAt(const std::string& source, double seconds) const override { return m_real.stillAt(source, seconds); }

    mutable std::atomic<bool> started{false};
    std::atomic<bool> released{false};

private:
    const ZLVMediaTools& m_real;
};

// Every entry under a folder, hidden ones too, with its size: what "as it was" compares.
QStringList listing(const QString& folder)
{
    QStringList entries;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        entries << QStringLiteral("%1 %2").arg(QDir(folder).relativeFilePath(it.filePath())).arg(it.fileInfo().size());
    }
    entries.sort();
    return entries;
}

QString sha256Of(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(&file);
    return QString::fromLatin1(hash.result().toHex());
}

QString runTool(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return QStringLiteral("<%1 failed: %2>").arg(program, QString::fromLocal8Bit(process.readAllStandardError()));
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace

Q_DECLARE_METATYPE(Steps)

class ZLVMainWindowIncidentTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_card;
    std::unique_ptr<QTemporaryDir> m_target;
    std::unique_ptr<MainWindowRig> m_rig;

    ZLVPositionSlider* slider(const char* name) const { return m_rig->control<ZLVPositionSlider>(name); }

    int rowOf(const QString& prefix) const
    {
        const QStringList rows = m_rig->rowFileNames();
        for (int row = 0; row < rows.size(); ++row) {
            if (rows[row].startsWith(prefix) && rows[row].contains(QLatin1String("_F.")))
                return row;
        }
        return -1;
    }

    // Plays a moment and pauses it, so marks land where the slider is put; false when it did not.
    bool playPaused(const QString& prefix)
    {
        const int row = rowOf(prefix);
        if (row < 0 || !m_rig->engine().playAtIndex(row) || !m_rig->waitUntilPlaying())
            return false;
        m_rig->control<QToolButton>("playButton")->click();
        return QTest::qWaitFor([this] {
            return m_rig->player1().state() == ZLVPlayer::State::Paused && m_rig->player2().state() == ZLVPlayer::State::Paused;
        }, MainWindowRig::kPatience);
    }

    // Puts the picture at a fraction and presses the key there; false when the picture did not get there.
    bool mark(const Step& step)
    {
        m_rig->moveSlider(step.fraction);
        const bool arrived = QTest::qWaitFor([&] {
            return !m_rig->engine().isMoving() && std::abs(m_rig->engine().shownPosition() - step.fraction) < kMarkSlack;
        }, MainWindowRig::kPatience);
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : &m_rig->window();
        QTest::keyClick(target, step.key);
        return arrived;
    }

    ZLVIncidentExportController* exportWindow() const
    {
        return m_rig->window().findChild<ZLVIncidentExportController*>(QStringLiteral("incidentExportWindow"));
    }

    // Ctrl+E on the window, as the user exports; the chooser seam answers with the target folder.
    ZLVIncidentExportController* startExport()
    {
        QTest::keyClick(&m_rig->window(), Qt::Key_E, Qt::ControlModifier);
        return exportWindow();
    }

    void waitForResult(ZLVIncidentExportController* window)
    {
        QTRY_VERIFY_WITH_TIMEOUT(window->result().has_value(), 60000);
    }

private slots:
    void initTestCase()
    {
        ZLVStrings::install(*qApp, QStringList{QStringLiteral("en")});
        MainWindowRig::useDummySound();
        QVERIFY(m_card.isValid());
        const QString error = MainWindowRig::makeMoments(m_card.path(), kMoments);
        QVERIFY2(error.isEmpty(), qPrintable(error));
    }

    void init()
    {
        m_target = std::make_unique<QTemporaryDir>();
        QVERIFY(m_target->isValid());
        const QString target = m_target->path();
        ZLVIncidentExportAction::setFolderChooser([target](QWidget*, const QString&) { return target; });
        m_rig = std::make_unique<MainWindowRig>();
        QVERIFY(m_rig->openFolder(m_card.path()));
        m_rig->window().activateWindow();
    }

    void cleanup()
    {
        m_rig.reset();
        ZLVIncidentExportAction::setFolderChooser(nullptr);
        ZLVIncidentExportAction::setToolsSource(nullptr);
        m_target.reset();
    }

    // I marks the start and O the end at the picture shown; the band shows on both sliders
    // while the range is narrower than the moment, and marks never make a backwards range.
    void rangeKeysMarkTheRange_data()
    {
        QTest::addColumn<Steps>("steps");
        QTest::addColumn<double>("from");
        QTest::addColumn<double>("to");
        QTest::newRow("start then end") << Steps{{0.25, Qt::Key_I}, {0.75, Qt::Key_O}} << 0.25 << 0.75;
        QTest::newRow("a start alone runs to the end") << Steps{{0.5, Qt::Key_I}} << 0.5 << 1.0;
        QTest::newRow("an end alone runs from the start") << Steps{{0.5, Qt::Key_O}} << 0.0 << 0.5;
        QTest::newRow("an end before the start swaps") << Steps{{0.25, Qt::Key_O}, {0.75, Qt::Key_I}} << 0.25 << 0.75;
        QTest::newRow("a start moved past the end swaps")
            << Steps{{0.25, Qt::Key_I}, {0.5, Qt::Key_O}, {0.75, Qt::Key_I}} << 0.5 << 0.75;
    }
    void rangeKeysMarkTheRange()
    {
        QFETCH(Steps, steps);
        QFETCH(double, from);
        QFETCH(double, to);
        QVERIFY(playPaused(QStringLiteral("evnt_")));
        QVERIFY(!slider("videoPositionSlider")->band());
        for (const Step& step : steps)
            QVERIFY(mark(step));
        for (const char* name : {"videoPositionSlider", "videoPositionSliderForFullScreen"}) {
            const auto band = slider(name)->band();
            QVERIFY2(band, name);
            QVERIFY2(std::abs(band->from - from) < kMarkSlack, qPrintable(QString::number(band->from)));
            QVERIFY2(std::abs(band->to - to) < kMarkSlack, qPrintable(QString::number(band->to)));
        }
    }

    // The folder chooser starts in a folder that exists: in a fresh home without a documents
    // folder, and after the folder chosen last was removed, the nearest one above it.
    void theFolderChooserStartsInAFolderThatExists()
    {
        QTemporaryDir home;
        QVERIFY(home.isValid());
        const QByteArray previousHome = qgetenv("HOME");
        const QByteArray previousConfig = qgetenv("XDG_CONFIG_HOME");
        qputenv("HOME", QFile::encodeName(home.path()));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath(QStringLiteral(".config"))));
        const QString fresh = ZLVIncidentExportAction::startFolderFor(QString());
        const QString removed = ZLVIncidentExportAction::startFolderFor(home.filePath(QStringLiteral("gone/deeper")));
        QVERIFY(QDir(home.path()).mkpath(QStringLiteral("kept")));
        const QString kept = ZLVIncidentExportAction::startFolderFor(home.filePath(QStringLiteral("kept")));
        qputenv("HOME", previousHome);
        if (previousConfig.isNull())
            qunsetenv("XDG_CONFIG_HOME");
        else
            qputenv("XDG_CONFIG_HOME", previousConfig);
        QCOMPARE(fresh, QDir(home.path()).absolutePath());
        QCOMPARE(removed, QDir(home.path()).absolutePath());
        QCOMPARE(kept, QDir(home.filePath(QStringLiteral("kept"))).absolutePath());
    }

    // The band is drawn on the groove and leaves the knob whole.
    void theBandKeepsTheKnobWhole()
    {
        ZLVPositionSlider bare;
        bare.setRange(0, 1000);
        bare.resize(400, 24);
        bare.showPosition(500);
        const QImage plain = bare.grab().toImage();
        bare.setBand(ZLVPositionSlider::Band{0.25, 0.75});
        const QImage banded = bare.grab().toImage();
        QStyleOptionSlider option;
        option.initFrom(&bare);
        option.orientation = bare.orientation();
        option.minimum = bare.minimum();
        option.maximum = bare.maximum();
        option.sliderPosition = bare.sliderPosition();
        option.sliderValue = bare.value();
        const QRect knob = bare.style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, &bare);
        QCOMPARE(banded.copy(knob), plain.copy(knob));
        const int middle = knob.center().y();
        QVERIFY(banded.pixel(bare.xOfFraction(0.4), middle) != plain.pixel(bare.xOfFraction(0.4), middle));
        QCOMPARE(banded.pixel(bare.xOfFraction(0.9), middle), plain.pixel(bare.xOfFraction(0.9), middle));
    }

    // Another play request starts from the whole moment again.
    void aNewPlayRequestResetsTheRange()
    {
        QVERIFY(playPaused(QStringLiteral("evnt_")));
        QVERIFY(mark({0.5, Qt::Key_I}));
        QVERIFY(slider("videoPositionSlider")->band());
        QVERIFY(m_rig->engine().playAtIndex(rowOf(QStringLiteral("alwa_"))));
        QVERIFY(m_rig->waitUntilPlaying());
        QVERIFY(!slider("videoPositionSlider")->band());
        QVERIFY(!slider("videoPositionSliderForFullScreen")->band());
    }

    // Every file of the range lands in a new folder, and the report names each one written
    // before it with its size and a SHA-256 that matches the file.
    void exportWritesTheFolderAndTheReportNamesEverySum()
    {
        QVERIFY(playPaused(QStringLiteral("evnt_")));
        QVERIFY(mark({0.25, Qt::Key_I}));
        QVERIFY(mark({0.75, Qt::Key_O}));
        ZLVIncidentExportController* window = startExport();
        QVERIFY(window);
        waitForResult(window);
        const auto& result = *window->result();
        QVERIFY2(result.status == ZLVIncidentExport::Status::Done, result.message.c_str());
        QCOMPARE(window->findChild<QPushButton*>(QStringLiteral("exportOpenFolder"))->isVisibleTo(window), true);

        const QDir folder(QString::fromStdString(result.folder));
        QCOMPARE(folder.absolutePath(), QDir(m_target->path()).absoluteFilePath(folder.dirName()));
        QVERIFY2(folder.dirName().startsWith(QLatin1String("Incident ")), qPrintable(folder.dirName()));
        QStringList expected = {"front.mp4", "rear.mp4", "route.gpx", "front.png", "rear.png", "map.png", "report.pdf", "SHA256SUMS"};
        QStringList written = folder.entryList(QDir::Files | QDir::Hidden);
        expected.sort();
        written.sort();
        QCOMPARE(written, expected);
        // Nothing but the new folder was made in the chosen one.
        QCOMPARE(QDir(m_target->path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{folder.dirName()});

        const QString report = folder.filePath(QStringLiteral("report.pdf"));
        QVERIFY(runTool(QStringLiteral("pdfinfo"), {report}).contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))));
        const QString text = runTool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), report, QStringLiteral("-")});
        QVERIFY2(text.contains(QLatin1String("cut at the key frames around the range")), qPrintable(text));
        const QStringList lines = text.split(QLatin1Char('\n'));
        for (const QString& name : expected) {
            if (name == QLatin1String("report.pdf") || name == QLatin1String("SHA256SUMS"))
                continue;
            const QString sum = sha256Of(folder.filePath(name));
            const bool listed = std::any_of(lines.begin(), lines.end(), [&](const QString& line) {
                return line.contains(name) && line.contains(sum);
            });
            QVERIFY2(listed, qPrintable(name + QLatin1Char(' ') + sum + QLatin1Char('\n') + text));
        }
        QVERIFY2(runTool(QStringLiteral("sha256sum"), {QStringLiteral("--version")}).contains(QLatin1String("sha256sum")),
                 "sha256sum is missing");
        QProcess check;
        check.setWorkingDirectory(folder.absolutePath());
        check.start(QStringLiteral("sha256sum"), {QStringLiteral("-c"), QStringLiteral("SHA256SUMS")});
        QVERIFY(check.waitForFinished(60000));
        QVERIFY2(check.exitCode() == 0, check.readAllStandardOutput().constData());
    }

    // However the export is cancelled, the chosen folder holds what it held before, and the window
    // says nothing was written.
    void aCancelledExportLeavesTheFolderAsItWas_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("the Cancel button") << QStringLiteral("button");
        QTest::newRow("closing the window") << QStringLiteral("close");
    }
    void aCancelledExportLeavesTheFolderAsItWas()
    {
        QFETCH(QString, how);
        std::string moduleError;
        const ZLVMediaTools* real = ZLVEvidenceModule::tools(&moduleError);
        QVERIFY2(real, moduleError.c_str());
        auto tools = std::make_shared<WaitingTools>(*real);
        ZLVIncidentExportAction::setToolsSource([tools](QString*) { return tools.get(); });
        QFile kept(QDir(m_target->path()).filePath(QStringLiteral("notes.txt")));
        QVERIFY(kept.open(QIODevice::WriteOnly));
        kept.write("kept as it is");
        kept.close();
        const QStringList before = listing(m_target->path());

        QVERIFY(playPaused(QStringLiteral("evnt_")));
        ZLVIncidentExportController* window = startExport();
        QVERIFY(window);
        QTRY_VERIFY_WITH_TIMEOUT(tools->started.load(), MainWindowRig::kPatience);
        QVERIFY(window->isRunning());
        if (how == QLatin1String("button"))
            window->findChild<QPushButton*>(QStringLiteral("exportCancel"))->click();
        else
            window->close();
        waitForResult(window);
        QCOMPARE(window->result()->status, ZLVIncidentExport::Status::Cancelled);
        QCOMPARE(window->findChild<QLabel*>(QStringLiteral("exportResult"))->text(), ZLVStrings::text("incident.cancelled"));
        QCOMPARE(listing(m_target->path()), before);
    }

    // The export works on its own copy of the moment: playing on, or another moment, leaves it be.
    void anExportGoesOnWhileAnotherMomentPlays()
    {
        std::string moduleError;
        const ZLVMediaTools* real = ZLVEvidenceModule::tools(&moduleError);
        QVERIFY2(real, moduleError.c_str());
        auto tools = std::make_shared<WaitingTools>(*real);
        ZLVIncidentExportAction::setToolsSource([tools](QString*) { return tools.get(); });

        QVERIFY(playPaused(QStringLiteral("evnt_")));
        ZLVIncidentExportController* window = startExport();
        QVERIFY(window);
        QTRY_VERIFY_WITH_TIMEOUT(tools->started.load(), MainWindowRig::kPatience);
        QVERIFY(m_rig->engine().playAtIndex(rowOf(QStringLiteral("alwa_"))));
        QVERIFY(m_rig->waitUntilPlaying());
        QVERIFY(window->isRunning());
        tools->released = true;
        waitForResult(window);
        QVERIFY2(window->result()->status == ZLVIncidentExport::Status::Done, window->result()->message.c_str());
        QVERIFY(QFileInfo(QDir(QString::fromStdString(window->result()->folder)).filePath(QStringLiteral("front.mp4"))).size()
                > 1000);
    }

    // Without its module the export says so and touches nothing.
    void aMissingModuleIsSaid()
    {
        ZLVIncidentExportAction::setToolsSource([](QString* error) -> const ZLVMediaTools* {
            *error = QStringLiteral("libzelvo_evidence.so: cannot open shared object file");
            return nullptr;
        });
        QVERIFY(playPaused(QStringLiteral("evnt_")));
        ZLVIncidentExportController* window = startExport();
        QVERIFY(window);
        QVERIFY(window->result());
        const QString said = window->findChild<QLabel*>(QStringLiteral("exportResult"))->text();
        QVERIFY2(said.contains(QLatin1String("could not be loaded")) && said.contains(QLatin1String("libzelvo_evidence.so")),
                 qPrintable(said));
        QVERIFY(listing(m_target->path()).isEmpty());
    }
};

QTEST_MAIN(ZLVMainWindowIncidentTest)
#include "ZLVMainWindowIncidentTest.moc"
