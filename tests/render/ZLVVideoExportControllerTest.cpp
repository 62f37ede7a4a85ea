// The video export window over generated recordings and the real render module, offscreen: its
// choices and their preview (decoded on the thread pool: a newer one supersedes an older one, a
// close does not wait for it, a failure is said), a render to the chosen file, a close during a
// render, and a missing module.
#include "BuildTree.h"
#include "FrameCounter.h"
#include "controls/ZLVStrings.h"
#include "render/ZLVRenderModule.h"
#include "render/window/ZLVVideoExportController.h"

#include "library/ZLVMediaScanner.h"
#include "library/ZLVTripGrouper.h"
#include "render/ZLVRenderPlan.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDirIterator>
#include <QLabel>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QSemaphore>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>

#include <atomic>

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 360;
// Generous: two cores shared with other work.
constexpr int kRenderWaitMs = 120000;

QStringList treeOf(const QString& folder)
{
    QStringList tree;
    QDirIterator entries(folder, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (entries.hasNext())
        tree << entries.next();
    tree.sort();
    return tree;
}

// The real renderer, except that each preview waits for the test to let it go on, so that a case
// can act while a decode is under way.
class HeldPreviews : public ZLVVideoRenderer {
public:
    explicit HeldPreviews(const ZLVVideoRenderer& real) : m_real(real) {}

    ZLVVideoRenderResult render(const ZLVVideoRenderInput& input, const std::string& target,
                                const std::function<void(double)>& progress,
                                const std::function<bool()>& cancelled) const override
    {
        return m_real.render(input, target, progress, cancelled);
    }
    ZLVPreviewFrame previewFrame(const ZLVVideoRenderInput& input, double seconds) const override
    {
        m_started.release();
        // Generous: a case that never lets it go has failed already.
        m_goOn.tryAcquire(1, kRenderWaitMs);
        ++m_letGo;
        return m_real.previewFrame(input, seconds);
    }

    // Waits (the window's events going on meanwhile) until a decode has begun.
    bool started() const
    {
        return QTest::qWaitFor([this] { return m_started.tryAcquire(); }, kRenderWaitMs);
    }
    void letOneGoOn() const { m_goOn.release(); }
    // How many decodes went on past the wait.
    int letGo() const { return m_letGo.load(); }

private:
    const ZLVVideoRenderer& m_real;
    mutable QSemaphore m_started;
    mutable QSemaphore m_goOn;
    mutable std::atomic<int> m_letGo{0};
};

} // namespace

class ZLVVideoExportControllerTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        ZLVStrings::install(*qApp, QStringList{QStringLiteral("en")});
        QVERIFY(m_card.isValid());
        QProcess generator;
        generator.start(QString::fromUtf8(BuildTree::fixturegenProgram()),
                        {"moment", m_card.path(), "--kind", "always", "--cameras", "front,rear", "--seconds", "3",
                         "--fps", "10", "--size", QStringLiteral("%1x%2").arg(kWidth).arg(kHeight), "--audio"});
        QVERIFY(generator.waitForFinished(60000));
        QCOMPARE(generator.exitCode(), 0);
        const auto moments = ZLVTripGrouper::momentsOf(ZLVMediaScanner::scan(m_card.path().toStdString()));
        QCOMPARE(moments.size(), std::size_t(1));
        std::string problem;
        m_drive.wholeMoment = ZLVRenderPlan::ofMoment(moments[0], {}, problem);
        m_drive.markedRange = ZLVRenderPlan::ofMoment(moments[0], {1.0, 2.0}, problem);
        QVERIFY(!m_drive.markedRange.empty());
        std::string error;
        m_renderer = ZLVRenderModule::renderer(&error);
        QVERIFY2(m_renderer, error.c_str());
    }

    // Every choice has a name and a tooltip; the trip is not offered without one, the corner only
    // for the inset; the preview shows the range's first frame; the window fits its screen.
    void choicesAndPreview()
    {
        ZLVVideoExportController window;
        QSignalSpy previews(&window, &ZLVVideoExportController::previewShown);
        window.open(m_drive, m_renderer, {}, m_card.path());
        window.adjustSize();
        window.show();
        QVERIFY(previews.wait(30000));
        QCOMPARE(window.span(), ZLVVideoExportController::Span::MarkedRange);
        QCOMPARE(window.settings().layout, ZLVRenderLayout::PictureInPicture);
        QCOMPARE(window.settings().overlays.size(), std::size_t(5));
        // The inset of a frame of the source's size... at 1080p: read the front picture, whole frame.
        const QImage preview = window.previewImage();
        QCOMPARE(preview.size(), QSize(1920, 1080));
        QCOMPARE(readFrameCounter(preview.copy(0, 0, 1920, 1080), QSize(kWidth, kHeight)), 10);

        auto* span = window.findChild<QComboBox*>(QStringLiteral("videoSpan"));
        auto* model = qobject_cast<QStandardItemModel*>(span->model());
        QVERIFY(model->item(0)->isEnabled());
        QVERIFY(!model->item(2)->isEnabled());
        auto* layout = window.findChild<QComboBox*>(QStringLiteral("videoLayout"));
        auto* corner = window.findChild<QComboBox*>(QStringLiteral("videoCorner"));
        QVERIFY(corner->isEnabled());
        layout->setCurrentIndex(1);
        QVERIFY(!corner->isEnabled());
        QVERIFY(previews.wait(30000));
        QCOMPARE(window.settings().layout, ZLVRenderLayout::SideBySide);

        for (QWidget* control : window.findChildren<QWidget*>()) {
            if (!qobject_cast<QComboBox*>(control) && !qobject_cast<QCheckBox*>(control)
                && !qobject_cast<QPushButton*>(control))
                continue;
            QVERIFY2(!control->accessibleName().isEmpty(), qPrintable(control->objectName()));
            QVERIFY2(!control->toolTip().isEmpty(), qPrintable(control->objectName()));
        }
        const QRect screen = window.screen()->availableGeometry();
        QVERIFY2(screen.contains(window.frameGeometry()), qPrintable(QStringLiteral("%1x%2").arg(window.width()).arg(window.height())));
    }

    // Export asks for the file, renders into it, and offers its folder.
    void rendersIntoTheChosenFile()
    {
        const QString target = m_card.filePath("chosen");
        ZLVVideoExportController::setFileChooser([&](QWidget*, const QString& suggested) {
            m_suggested = suggested;
            return target;
        });
        ZLVVideoExportController window;
        window.open(m_drive, m_renderer, {}, m_card.path());
        window.show();
        QSignalSpy finished(&window, &ZLVVideoExportController::finished);
        window.findChild<QComboBox*>(QStringLiteral("videoSize"))->setCurrentIndex(1);
        window.findChild<QPushButton*>(QStringLiteral("videoExport"))->click();
        QVERIFY(finished.wait(kRenderWaitMs));
        QVERIFY(window.result());
        QCOMPARE(window.result()->status, ZLVVideoExport::Status::Done);
        QCOMPARE(window.result()->frames, std::int64_t(10));
        QVERIFY(QFileInfo(target + ".mp4").isFile());
        QCOMPARE(QFileInfo(m_suggested).fileName(), QStringLiteral("Drive 2024-03-07 15.04.10.mp4"));
        QVERIFY(window.findChild<QPushButton*>(QStringLiteral("videoOpenFolder"))->isVisible());
        QVERIFY(window.findChild<QWidget*>(QStringLiteral("videoProgress"))->isVisible());
        ZLVVideoExportController::setFileChooser({});
    }

    // A render that fails says why, with no progress bar left standing part of the way.
    void aFailedRenderSaysWhy()
    {
        ZLVVideoExportController::setFileChooser([&](QWidget*, const QString&) { return m_card.filePath("no such folder/out.mp4"); });
        ZLVVideoExportController window;
        window.open(m_drive, m_renderer, {}, m_card.path());
        window.show();
        QSignalSpy finished(&window, &ZLVVideoExportController::finished);
        window.findChild<QPushButton*>(QStringLiteral("videoExport"))->click();
        QVERIFY(finished.wait(kRenderWaitMs));
        QVERIFY(window.result());
        QVERIFY(window.result()->status != ZLVVideoExport::Status::Done);
        QVERIFY(window.findChild<QLabel*>(QStringLiteral("videoResult"))->isVisible());
        QVERIFY(!window.findChild<QWidget*>(QStringLiteral("videoProgress"))->isVisible());
        QVERIFY(!window.findChild<QPushButton*>(QStringLiteral("videoOpenFolder"))->isVisible());
        ZLVVideoExportController::setFileChooser({});
    }

    // Closing the window during a render cancels it and leaves nothing behind.
    void closingDuringARenderLeavesNothing()
    {
        QTemporaryDir output;
        ZLVVideoExportController::setFileChooser([&](QWidget*, const QString&) { return output.filePath("gone.mp4"); });
        const QStringList before = treeOf(output.path());
        {
            ZLVVideoExportController window;
            window.open(m_drive, m_renderer, {}, output.path());
            window.show();
            window.findChild<QComboBox*>(QStringLiteral("videoSpan"))->setCurrentIndex(1);
            window.findChild<QPushButton*>(QStringLiteral("videoExport"))->click();
            QVERIFY(window.isRunning());
            window.close();
            QVERIFY(!window.isRunning());
        }
        QCOMPARE(treeOf(output.path()), before);
        ZLVVideoExportController::setFileChooser({});
    }

    // Two previews asked for while the first is decoded: the second waits for the first, whose
    // frame is dropped when it comes; only the newer choice's frame is shown.
    void aNewerPreviewSupersedesTheOneUnderWay()
    {
        const HeldPreviews held(*m_renderer);
        ZLVVideoExportController window;
        window.open(m_drive, &held, {}, m_card.path());
        window.show();
        QList<QImage> shown;
        connect(&window, &ZLVVideoExportController::previewShown, this, [&] { shown << window.previewImage(); });
        auto* layout = window.findChild<QComboBox*>(QStringLiteral("videoLayout"));
        layout->setCurrentIndex(1); // side by side
        window.requestPreview();
        QVERIFY(held.started());
        layout->setCurrentIndex(3); // front only
        window.requestPreview();
        held.letOneGoOn();
        // The older frame came and was dropped; the newer choice is decoded now.
        QVERIFY(held.started());
        QCOMPARE(held.letGo(), 1);
        QVERIFY(shown.isEmpty());
        held.letOneGoOn();
        QTRY_VERIFY_WITH_TIMEOUT(!shown.isEmpty(), kRenderWaitMs);
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::processEvents();
        QCOMPARE(shown.size(), 1);
        std::string error;
        const QImage frontOnly = ZLVVideoExport(window.settings(), m_drive.markedRange, {}, *m_renderer)
                                     .previewAt(m_drive.markedRange.front().fromSeconds, error);
        QCOMPARE(window.settings().layout, ZLVRenderLayout::FrontOnly);
        QVERIFY(shown.front() == frontOnly);
    }

    // A window closed while its preview is decoded closes without waiting for it and shows
    // nothing afterwards; one deleted on close is gone before the frame comes, without harm.
    void closingWhileThePreviewIsDecoded_data()
    {
        QTest::addColumn<bool>("deletedOnClose");
        QTest::newRow("kept") << false;
        QTest::newRow("deleted") << true;
    }

    void closingWhileThePreviewIsDecoded()
    {
        QFETCH(bool, deletedOnClose);
        const HeldPreviews held(*m_renderer);
        QPointer<ZLVVideoExportController> window = new ZLVVideoExportController;
        window->setAttribute(Qt::WA_DeleteOnClose, deletedOnClose);
        window->open(m_drive, &held, {}, m_card.path());
        window->show();
        QSignalSpy previews(window.data(), &ZLVVideoExportController::previewShown);
        window->requestPreview();
        QVERIFY(held.started());
        QVERIFY(window->close());
        // Closed while the decode still waits: the close did not wait for it.
        QCOMPARE(held.letGo(), 0);
        held.letOneGoOn();
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        QCOMPARE(held.letGo(), 1);
        QCOMPARE(window.isNull(), deletedOnClose);
        QCOMPARE(previews.size(), 0);
        delete window.data();
    }

    // A preview that cannot be decoded says why in the preview's place.
    void aPreviewThatFailsSaysWhy()
    {
        ZLVVideoExportController::Drive broken = m_drive;
        broken.markedRange.front().frontPath = m_card.filePath("gone_F.mp4").toStdString();
        std::string error;
        QVERIFY(ZLVVideoExport(ZLVRenderSettings{}, broken.markedRange, {}, *m_renderer)
                    .previewAt(broken.markedRange.front().fromSeconds, error)
                    .isNull());
        ZLVVideoExportController window;
        QSignalSpy previews(&window, &ZLVVideoExportController::previewShown);
        window.open(broken, m_renderer, {}, m_card.path());
        window.show();
        QVERIFY(previews.wait(30000));
        QVERIFY(window.previewImage().isNull());
        auto* preview = window.findChild<QLabel*>(QStringLiteral("videoPreview"));
        QCOMPARE(preview->text(), ZLVStrings::format("video_export.no_preview_fmt", QString::fromStdString(error)));
    }

    void aMissingModuleIsSaidAndNothingRenders()
    {
        ZLVVideoExportController window;
        window.open(m_drive, nullptr, QStringLiteral("libzelvo_render.so: not found"), m_card.path());
        window.show();
        auto* result = window.findChild<QLabel*>(QStringLiteral("videoResult"));
        QVERIFY(result->isVisible());
        QVERIFY(result->text().contains(QStringLiteral("libzelvo_render.so: not found")));
        QVERIFY(!window.findChild<QPushButton*>(QStringLiteral("videoExport"))->isEnabled());
    }

private:
    QTemporaryDir m_card;
    ZLVVideoExportController::Drive m_drive;
    const ZLVVideoRenderer* m_renderer = nullptr;
    QString m_suggested;
};

QTEST_MAIN(ZLVVideoExportControllerTest)
#include "ZLVVideoExportControllerTest.moc"
