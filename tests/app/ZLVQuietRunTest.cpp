// The viewer is quiet on a normal run: opening a card, playing, seeking and pausing print nothing
// on its standard output or error (libVLC's, the telemetry reader's and the program's own lines
// included), and its diagnostic lines come out once their logging category is turned on.
#include "MainWindowRig.h"

#include "controls/ZLVStrings.h"
#include "platform/ZLVLogging.h"
#include "playback/ZLVDualPlayerEngine.h"
#include "playback/ZLVPlayer.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <unistd.h>

namespace {

// What the process writes to its standard output and error while it lives, at the level of the
// file descriptors: Qt's message handler, libVLC and plain C writes alike.
class OutputCapture {
public:
    OutputCapture()
    {
        if (!m_file.open())
            return;
        std::fflush(stdout);
        std::fflush(stderr);
        m_savedOut = dup(STDOUT_FILENO);
        m_savedErr = dup(STDERR_FILENO);
        dup2(m_file.handle(), STDOUT_FILENO);
        dup2(m_file.handle(), STDERR_FILENO);
    }
    ~OutputCapture() { finish(); }

    // Ends the capture; what was written.
    QString finish()
    {
        if (m_savedOut >= 0) {
            std::fflush(stdout);
            std::fflush(stderr);
            dup2(m_savedOut, STDOUT_FILENO);
            dup2(m_savedErr, STDERR_FILENO);
            close(m_savedOut);
            close(m_savedErr);
            m_savedOut = m_savedErr = -1;
            QFile written(m_file.fileName());
            if (written.open(QIODevice::ReadOnly))
                m_written = QString::fromUtf8(written.readAll());
        }
        return m_written;
    }

private:
    QTemporaryFile m_file;
    int m_savedOut = -1;
    int m_savedErr = -1;
    QString m_written;
};

// What the web engine says about this machine rather than about the program: its sandbox is off
// (tests run as root) and the offscreen platform has no OpenGL; and the map module starting it
// after the first frame, on purpose, draws its notice. None of it comes from our code.
QString withoutWebEngineNotices(const QString& printed)
{
    static const QLatin1String kNotices[] = {
        QLatin1String("QtWebEngineQuick::initialize() called with QCoreApplication object already created"),
        QLatin1String("Sandboxing disabled by user."),
        QLatin1String("WebEngineContext used before QtWebEngineCore::initialize() or OpenGL context creation failed."),
        QLatin1String("No suitable graphics backend found"),
    };
    QStringList kept;
    for (const QString& line : printed.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        if (std::none_of(std::begin(kNotices), std::end(kNotices), [&](QLatin1String notice) { return line.contains(notice); }))
            kept << line;
    }
    return kept.join(QLatin1Char('\n'));
}

} // namespace

class ZLVQuietRunTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_card;

    // Opens the card, plays its first moment, moves the position slider and pauses: the steps
    // whose diagnostic lines used to reach the terminal. False when a step did not happen.
    bool useTheWindow()
    {
        MainWindowRig rig;
        if (!rig.openFolder(m_card.path()) || !rig.doubleClickRow(0) || !rig.waitUntilPlaying())
            return false;
        rig.moveSlider(0.5);
        if (!QTest::qWaitFor([&] { return !rig.engine().isMoving(); }, MainWindowRig::kPatience))
            return false;
        rig.engine().clickPlayButton();
        return QTest::qWaitFor([&] { return rig.player1().state() == ZLVPlayer::State::Paused; }, MainWindowRig::kPatience);
    }

private slots:
    void initTestCase()
    {
        ZLVStrings::install(*qApp, QStringList{QStringLiteral("en")});
        MainWindowRig::useDummySound();
        // As the viewer's start does.
        ZLVLogging::quietWebEngine();
        ZLVLogging::routeTelemetryLog();
        QVERIFY(m_card.isValid());
        const QString error = MainWindowRig::makeMoment(m_card.path(), {"always", "2024-03-07 12:00:00", 6, "front,rear"});
        QVERIFY2(error.isEmpty(), qPrintable(error));
    }

    void cleanup()
    {
        QLoggingCategory::setFilterRules(QString());
    }

    void aNormalRunPrintsNothing()
    {
        OutputCapture capture;
        const bool used = useTheWindow();
        const QString printed = withoutWebEngineNotices(capture.finish());
        QVERIFY(used);
        QVERIFY2(printed.isEmpty(), qPrintable(printed));
    }

    // The lines named for diagnosis stay, each in its category.
    void theCategoriesShowTheirLinesWhenTurnedOn()
    {
        QLoggingCategory::setFilterRules(QStringLiteral("zelvo.*=true"));
        OutputCapture capture;
        const bool used = useTheWindow();
        const QString printed = capture.finish();
        QVERIFY(used);
        for (const char* line : {"zelvo.playback: selectedRow=", "zelvo.playback: [D ] position slider moved:",
                                 "zelvo.telemetry: #############################   START",
                                 "zelvo.telemetry: #############################  FINISH"})
            QVERIFY2(printed.contains(QLatin1String(line)), qPrintable(QLatin1String(line) + QLatin1Char('\n') + printed));
    }
};

QTEST_MAIN(ZLVQuietRunTest)
#include "ZLVQuietRunTest.moc"
