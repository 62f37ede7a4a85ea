// Saving and printing the main player's picture from the main window, with real players over a
// generated recording and a print server of the test's own (PrivateCupsd.h) with a JPEG printer
// and a PDF-only printer. The desktop's viewer is stood in for by a handler of file URLs.
#include "FrameCounter.h"
#include "MainWindowRig.h"
#include "PrivateCupsd.h"

#include "app/ZLVAppDelegate.h"
#include "app/ZLVFrameCaptureController.h"
#include "controls/ZLVStrings.h"
#include "playback/ZLVDualPlayerEngine.h"
#include "playback/ZLVPlayer.h"
#include "playback/ZLVVideoView.h"

#include <QBuffer>
#include <QComboBox>
#include <QDesktopServices>
#include <QFileDialog>
#include <QImageReader>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QMessageBox>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <map>
#include <memory>
#include <sys/stat.h>

Q_DECLARE_METATYPE(ZLVSnapshotPrinter::Outcome)

namespace {

constexpr QSize kPictureSize(320, 180);

// Stands in for the desktop's default viewer: records what it was asked to open.
class OpenedUrls : public QObject {
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    void open(const QUrl& url) { urls << url; }
};

enum class PlayState { NoRecording, Paused, Playing };

} // namespace

Q_DECLARE_METATYPE(PlayState)

class ZLVFrameCaptureTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_home;
    QTemporaryDir m_card;
    PrivateCupsd m_cups;
    QString m_whyNoCups;
    OpenedUrls m_opened;
    // The modal dialogs seen while a capture ran, and what the save panel proposed.
    int m_modalDialogsSeen = 0;
    QString m_proposedFile;
    QString m_panelFolder;
    bool m_panelShowsHidden = false;

    std::unique_ptr<MainWindowRig> rigIn(PlayState state)
    {
        auto rig = std::make_unique<MainWindowRig>();
        if (state == PlayState::NoRecording)
            return rig;
        if (!rig->openFolder(m_card.path()) || !rig->engine().playAtIndex(0) || !rig->waitUntilPlaying())
            return nullptr;
        // A picture exists once the first frame is drawn.
        if (!QTest::qWaitFor([&] { return rig->player1().hasVideoOut(); }, MainWindowRig::kPatience))
            return nullptr;
        if (state == PlayState::Paused) {
            rig->engine().clickPlayButton();
            if (!QTest::qWaitFor([&] { return !rig->player1().isPlaying(); }, MainWindowRig::kPatience))
                return nullptr;
        }
        return rig;
    }

    static ZLVFrameCaptureController& captureOf(MainWindowRig& rig)
    {
        return *rig.delegate().findChild<ZLVFrameCaptureController*>();
    }

    // Clicks the capture button; the save panel it opens is answered with `target` (nothing when
    // empty: the panel is cancelled), as a user who agreed to replace an existing file.
    void captureAnsweringWith(MainWindowRig& rig, const QString& target)
    {
        m_modalDialogsSeen = 0;
        QTimer::singleShot(0, this, [this, target] {
            auto* panel = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!panel)
                return;
            ++m_modalDialogsSeen;
            m_proposedFile = panel->selectedFiles().value(0);
            m_panelFolder = panel->directory().absolutePath();
            m_panelShowsHidden = panel->filter().testFlag(QDir::Hidden);
            if (target.isEmpty()) {
                panel->reject();
                return;
            }
            panel->selectFile(target);
            static_cast<QDialog*>(panel)->done(QDialog::Accepted); // past the question to replace
        });
        rig.control<QToolButton>("captureButton")->click();
        QCoreApplication::processEvents();
    }

    // A PDF of one page holding one picture: the snapshot at its own size, as poppler reads it.
    static void verifyPictureDocument(const QString& pdf)
    {
        const auto run = [](const QString& program, const QStringList& arguments) {
            QProcess process;
            process.start(program, arguments);
            process.waitForFinished(60000);
            return QString::fromUtf8(process.readAllStandardOutput());
        };
        const QString info = run(QStringLiteral("pdfinfo"), {pdf});
        QVERIFY2(QRegularExpression(QStringLiteral("Pages:\\s+1\n")).match(info).hasMatch(), qPrintable(info));
        // "page num type width height ...": one image line after the two lines of heading.
        const QStringList images = run(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf})
                                       .split(QLatin1Char('\n'), Qt::SkipEmptyParts).mid(2);
        QCOMPARE(images.size(), 1);
        const QStringList fields = images.first().simplified().split(QLatin1Char(' '));
        QVERIFY2(fields.size() > 4, qPrintable(images.first()));
        QCOMPARE(QSize(fields[3].toInt(), fields[4].toInt()), kPictureSize);
    }

    // The destination list of the print panel, as the user sees it.
    static QComboBox* destinationsOf(QDialog& panel)
    {
        return panel.findChild<QComboBox*>(QStringLiteral("printers"));
    }

    // Clicks the print button, chooses the destination in the panel as the user does (a printer
    // by name, or a PDF file) and confirms; the outcome of the print, or nothing when no panel
    // opened.
    std::optional<ZLVSnapshotPrinter::Outcome> printConfirmed(MainWindowRig& rig, const QString& printer = {},
                                                              const QString& pdfFile = {})
    {
        ZLVFrameCaptureController& capture = captureOf(rig);
        QSignalSpy finished(&capture, &ZLVFrameCaptureController::printFinished);
        rig.control<QToolButton>("printButton")->click();
        QDialog* panel = capture.printPanel();
        if (!panel)
            return std::nullopt;
        QComboBox* destinations = destinationsOf(*panel);
        if (!destinations)
            return std::nullopt;
        if (pdfFile.isEmpty()) {
            destinations->setCurrentIndex(destinations->findText(printer));
        } else {
            // The panel's own "print to file" entry is its last one.
            destinations->setCurrentIndex(destinations->count() - 1);
            auto* fileName = panel->findChild<QLineEdit*>(QStringLiteral("filename"));
            if (!fileName)
                return std::nullopt;
            fileName->setText(pdfFile);
        }
        panel->accept();
        if (finished.isEmpty())
            return std::nullopt;
        return finished.takeFirst().at(0).value<ZLVSnapshotPrinter::Outcome>();
    }

private slots:
    void initTestCase()
    {
        // The print path's diagnostic lines are checked: their category is on.
        QLoggingCategory::setFilterRules(QStringLiteral("zelvo.*.info=true"));
        // The save panel opens in the desktop folder of a home of the test's own.
        QVERIFY(m_home.isValid());
        qputenv("HOME", QFile::encodeName(m_home.path()));
        qunsetenv("XDG_CONFIG_HOME");
        QVERIFY(QDir(m_home.path()).mkpath(QStringLiteral("Desktop")));
        ZLVStrings::install(*qApp, QStringList{QStringLiteral("en")});
        MainWindowRig::useDummySound();
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &m_opened, "open");
        const QString cardError = MainWindowRig::makeMoment(m_card.path(), {"always", "2024-03-07 12:00:00", 30, "front,rear"});
        QVERIFY2(cardError.isEmpty(), qPrintable(cardError));
        // Before anything asks for printers, so that the print support finds this server.
        m_whyNoCups = m_cups.start();
    }

    void cleanupTestCase() { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }

    void init() { m_opened.urls.clear(); }

    void theButtonsAreNamedForEveryone()
    {
        MainWindowRig rig;
        const struct {
            const char* object;
            const char* name;
            const char* tip;
        } buttons[] = {
            {"captureButton", "viewer.capture_button", "viewer.capture_tooltip"},
            {"printButton", "viewer.print_button", "viewer.print_tooltip"},
        };
        for (const auto& entry : buttons) {
            auto* button = rig.control<QToolButton>(entry.object);
            QVERIFY2(button, entry.object);
            QCOMPARE(button->accessibleName(), ZLVStrings::text(entry.name));
            QCOMPARE(button->toolTip(), ZLVStrings::text(entry.tip));
            QVERIFY(!button->accessibleName().startsWith(QLatin1String("viewer.")));
            QVERIFY(button->isVisibleTo(&rig.window()));
        }
    }

    void captureDoesNothingUnlessThePictureMoves_data()
    {
        QTest::addColumn<PlayState>("state");
        QTest::newRow("no recording open") << PlayState::NoRecording;
        QTest::newRow("paused") << PlayState::Paused;
    }

    void captureDoesNothingUnlessThePictureMoves()
    {
        QFETCH(PlayState, state);
        const auto rig = rigIn(state);
        QVERIFY(rig);
        captureAnsweringWith(*rig, QStringLiteral("/nowhere/frame.png"));
        QCOMPARE(m_modalDialogsSeen, 0);
        QVERIFY(!QFileInfo::exists(captureOf(*rig).snapshotPath()));
        QVERIFY(m_opened.urls.isEmpty());
        QVERIFY(!rig->shownWarning());
    }

    void captureSavesTheFrameInTheFormatOfItsNameAndOpensIt_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("format");
        QTest::addColumn<bool>("existsBefore");
        QTest::newRow("new PNG") << "frame.png" << QByteArray("png") << false;
        QTest::newRow("agreed replacement as JPEG") << "old.jpg" << QByteArray("jpeg") << true;
    }

    void captureSavesTheFrameInTheFormatOfItsNameAndOpensIt()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, format);
        QFETCH(bool, existsBefore);
        QTemporaryDir folder;
        const QString target = folder.filePath(name);
        if (existsBefore) {
            QFile old(target);
            QVERIFY(old.open(QIODevice::WriteOnly) && old.write("an older picture") > 0);
        }
        const auto rig = rigIn(PlayState::Playing);
        QVERIFY(rig);
        captureAnsweringWith(*rig, target);

        QCOMPARE(m_modalDialogsSeen, 1);
        QCOMPARE(QFileInfo(m_proposedFile).fileName(), QStringLiteral("zelvo_capture.png"));
        QCOMPARE(m_panelFolder, QDir(m_home.filePath(QStringLiteral("Desktop"))).absolutePath());
        QVERIFY(m_panelShowsHidden);

        QImageReader saved(target);
        QCOMPARE(saved.format(), format);
        QCOMPARE(saved.size(), kPictureSize);
        QCOMPARE(m_opened.urls, QList<QUrl>{QUrl::fromLocalFile(target)});
        QVERIFY(!rig->shownWarning());

        // The snapshot lies in a folder only this user can enter, not under a fixed shared name.
        const QFileInfo snapshot(captureOf(*rig).snapshotPath());
        QCOMPARE(QImageReader(snapshot.filePath()).format(), QByteArray("jpeg"));
        QVERIFY(snapshot.absolutePath() != QDir::tempPath());
        struct stat folderStatus {};
        QCOMPARE(::stat(QFile::encodeName(snapshot.absolutePath()).constData(), &folderStatus), 0);
        QCOMPARE(folderStatus.st_mode & 0777, 0700u);
    }

    void aCancelledSaveWritesAndOpensNothing()
    {
        const auto rig = rigIn(PlayState::Playing);
        QVERIFY(rig);
        captureAnsweringWith(*rig, QString());
        QCOMPARE(m_modalDialogsSeen, 1);
        QVERIFY(m_opened.urls.isEmpty());
        QVERIFY(!rig->shownWarning());
        QVERIFY(QDir(m_home.filePath(QStringLiteral("Desktop"))).isEmpty());
    }

    void aSaveThatFailsIsReportedAndOpensNothing()
    {
        // The user agreed to replace something that is not a picture file: a named pipe.
        QTemporaryDir folder;
        const QString target = folder.filePath(QStringLiteral("pipe.png"));
        QCOMPARE(::mkfifo(QFile::encodeName(target).constData(), 0644), 0);
        const auto rig = rigIn(PlayState::Playing);
        QVERIFY(rig);
        captureAnsweringWith(*rig, target);

        QCOMPARE(m_modalDialogsSeen, 1);
        QMessageBox* warning = rig->shownWarning();
        QVERIFY(warning);
        QCOMPARE(warning->text(), ZLVStrings::text("viewer.capture_save_failed"));
        QVERIFY2(warning->informativeText().contains(target), qPrintable(warning->informativeText()));
        QVERIFY(m_opened.urls.isEmpty());
        struct stat status {};
        QCOMPARE(::lstat(QFile::encodeName(target).constData(), &status), 0);
        QVERIFY(S_ISFIFO(status.st_mode));
    }

    void printWithNoRecordingOpensNoPanel()
    {
        const auto rig = rigIn(PlayState::NoRecording);
        QVERIFY(rig);
        QVERIFY(!printConfirmed(*rig).has_value());
        QVERIFY(!QFileInfo::exists(captureOf(*rig).snapshotPath()));
    }

    void printPaths_data()
    {
        QTest::addColumn<QString>("printer");
        QTest::addColumn<bool>("toFile");
        QTest::addColumn<ZLVSnapshotPrinter::Outcome>("outcome");
        QTest::addColumn<QString>("logLine");
        QTest::newRow("JPEG printer") << "test" << false << ZLVSnapshotPrinter::Outcome::Printed << QString();
        QTest::newRow("PDF-only printer") << "pdfonly" << false << ZLVSnapshotPrinter::Outcome::MimeTypeRefused
                                          << "MIME type image/jpeg isn't supported by the printer";
        QTest::newRow("PDF file") << QString() << true << ZLVSnapshotPrinter::Outcome::WrittenToFile << QString();
    }

    // Printing works on the paused picture; every check's refusal is logged and prints nothing. A
    // PDF file chosen in the panel is written: one page holding the picture, and no print job.
    void printPaths()
    {
        if (!m_whyNoCups.isEmpty())
            QSKIP(qPrintable(QStringLiteral("no print server of our own: ") + m_whyNoCups));
        QFETCH(QString, printer);
        QFETCH(bool, toFile);
        QFETCH(ZLVSnapshotPrinter::Outcome, outcome);
        QFETCH(QString, logLine);
        const auto everyOutput = [this] {
            return QByteArrayList{m_cups.output(QStringLiteral("test")), m_cups.output(QStringLiteral("pdfonly"))};
        };
        const QByteArrayList printedBefore = everyOutput();
        QTemporaryDir folder;
        const QString pdf = folder.filePath(QStringLiteral("frame.pdf"));

        const auto rig = rigIn(PlayState::Paused);
        QVERIFY(rig);
        if (!logLine.isEmpty())
            QTest::ignoreMessage(QtInfoMsg, qPrintable(logLine));
        const auto result = printConfirmed(*rig, printer, toFile ? pdf : QString());
        QVERIFY(result.has_value());
        QCOMPARE(*result, outcome);

        QVERIFY2(m_cups.waitUntilIdle(), qPrintable(m_cups.logTail()));
        QCOMPARE(QFileInfo::exists(pdf), toFile);
        if (outcome != ZLVSnapshotPrinter::Outcome::Printed) {
            QCOMPARE(everyOutput(), printedBefore);
            if (toFile)
                verifyPictureDocument(pdf);
            return;
        }
        const QByteArray printed = m_cups.output(printer);
        // The job holds the snapshot itself: the paused picture as JPEG, fitted to the page.
        QFile snapshot(captureOf(*rig).snapshotPath());
        QVERIFY(snapshot.open(QIODevice::ReadOnly));
        QCOMPARE(printed, snapshot.readAll());
        QBuffer job;
        job.setData(printed);
        QImageReader jobPicture(&job);
        QCOMPARE(jobPicture.format(), QByteArray("jpeg"));
        QCOMPARE(jobPicture.size(), kPictureSize);
        QVERIFY2(m_cups.lastJobOptions(printer).split(' ').contains("fit-to-page"),
                 m_cups.lastJobOptions(printer).constData());
    }

    void thePanelsPageChoicesGoWithTheJob_data()
    {
        QTest::addColumn<QPageLayout::Orientation>("orientation");
        QTest::addColumn<QByteArray>("option");
        QTest::newRow("portrait") << QPageLayout::Portrait << QByteArray("orientation-requested=3");
        QTest::newRow("landscape") << QPageLayout::Landscape << QByteArray("orientation-requested=4");
    }

    // The paper and orientation of the panel's settings go to the print server with the job.
    void thePanelsPageChoicesGoWithTheJob()
    {
        if (!m_whyNoCups.isEmpty())
            QSKIP(qPrintable(QStringLiteral("no print server of our own: ") + m_whyNoCups));
        QFETCH(QPageLayout::Orientation, orientation);
        QFETCH(QByteArray, option);
        const auto rig = rigIn(PlayState::Paused);
        QVERIFY(rig);
        QPrinter* settings = captureOf(*rig).loadPrintInfo();
        QVERIFY(settings);
        settings->setPageOrientation(orientation);

        const auto result = printConfirmed(*rig, QStringLiteral("test"));
        QVERIFY(result.has_value());
        QCOMPARE(*result, ZLVSnapshotPrinter::Outcome::Printed);
        QVERIFY2(m_cups.waitUntilIdle(), qPrintable(m_cups.logTail()));
        const QByteArrayList options = m_cups.lastJobOptions(QStringLiteral("test")).split(' ');
        const QByteArray media = "media=" + settings->pageLayout().pageSize().key().toLatin1();
        QVERIFY2(options.contains(option) && options.contains(media), options.join(' ').constData());
    }

    // The snapshot leaves the video as it was: no thumbnail of it is drawn in the picture's top left
    // corner while the print panel is open (libVLC shows one for a while unless told not to).
    void theSnapshotLeavesNoThumbnailOverTheVideo()
    {
        const auto rig = rigIn(PlayState::Paused);
        QVERIFY(rig);
        ZLVVideoView* view = rig->player1().videoView();
        ZLVDualPlayerEngine& engine = rig->engine();
        const auto frameNow = [view] { return readFrameCounter(view->currentFrame()); };
        // Paused steps until a new picture shows. A paused step may land a frame off the one asked
        // for, or on the picture already shown, so pictures are told apart by their frame number.
        const auto step = [&](bool forward) {
            const int before = frameNow();
            for (int attempt = 0; attempt < 3; ++attempt) {
                forward ? engine.stepFrameForward() : engine.stepFrameBackward();
                if (QTest::qWaitFor([&] { return frameNow() >= 0 && frameNow() != before; }, MainWindowRig::kPatience / 3))
                    return true;
            }
            return false;
        };
        QTRY_VERIFY_WITH_TIMEOUT(frameNow() >= 0, MainWindowRig::kPatience);
        // The next few frames as they look without a snapshot, then a little way back.
        std::map<int, QImage> clean{{frameNow(), view->currentFrame()}};
        for (int forward = 0; forward < 4; ++forward) {
            QVERIFY(step(true));
            clean[frameNow()] = view->currentFrame();
        }
        for (int back = 0; back < 2; ++back)
            QVERIFY(step(false));

        rig->control<QToolButton>("printButton")->click();
        QDialog* panel = captureOf(*rig).printPanel();
        QVERIFY(panel);
        // A picture drawn after the snapshot, of a frame seen clean before.
        QVERIFY(step(true));
        for (int more = 0; more < 2 && clean.count(frameNow()) == 0; ++more)
            QVERIFY(step(true));
        const int frame = frameNow();
        QVERIFY2(clean.count(frame) == 1, qPrintable(QString::number(frame)));
        const QImage behindThePanel = view->currentFrame();
        panel->reject();
        const QImage& cleanFrame = clean.at(frame);
        QCOMPARE(behindThePanel.size(), cleanFrame.size());
        const QRect corner(0, 0, cleanFrame.width() / 2, cleanFrame.height() / 2);
        int differing = 0;
        for (int y = corner.top(); y <= corner.bottom(); ++y)
            for (int x = corner.left(); x <= corner.right(); ++x)
                differing += std::abs(qGray(behindThePanel.pixel(x, y)) - qGray(cleanFrame.pixel(x, y))) > 40 ? 1 : 0;
        QVERIFY2(differing <= corner.width() * corner.height() / 100, qPrintable(QString::number(differing)));
    }

    void theSecondPrintPanelStartsFromTheFirstPanelsChoice()
    {
        if (!m_whyNoCups.isEmpty())
            QSKIP(qPrintable(QStringLiteral("no print server of our own: ") + m_whyNoCups));
        const auto rig = rigIn(PlayState::Paused);
        QVERIFY(rig);
        ZLVFrameCaptureController& capture = captureOf(*rig);
        capture.loadPrintInfo()->setPrinterName(QStringLiteral("test"));

        rig->control<QToolButton>("printButton")->click();
        QVERIFY(capture.printPanel());
        QComboBox* printers = destinationsOf(*capture.printPanel());
        QVERIFY(printers);
        QCOMPARE(printers->currentText(), QStringLiteral("test"));
        printers->setCurrentIndex(printers->findText(QStringLiteral("pdfonly")));
        QTest::ignoreMessage(QtInfoMsg, "MIME type image/jpeg isn't supported by the printer");
        capture.printPanel()->accept();
        QTRY_VERIFY(!capture.printPanel());

        rig->control<QToolButton>("printButton")->click();
        QVERIFY(capture.printPanel());
        printers = destinationsOf(*capture.printPanel());
        QVERIFY(printers);
        QCOMPARE(printers->currentText(), QStringLiteral("pdfonly"));
        capture.printPanel()->reject();
    }
};

QTEST_MAIN(ZLVFrameCaptureTest)
#include "ZLVFrameCaptureTest.moc"
