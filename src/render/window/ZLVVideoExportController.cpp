/*
 * Lets the user choose how a drive is rendered, shows a preview frame and runs the render. open()
 * supplies the drive and the renderer and has to come before the rest; without a renderer the
 * choices and Export are disabled. A changed choice starts a short timer, after which one frame is
 * decoded on the thread pool and handed back to the GUI thread under a request number, so that
 * outdated frames can be told apart. Export hands copies of the choices to the background job,
 * whose result comes to finish(), and that makes the window ready for another render.
 */
#include "ZLVVideoExportController.h"

#include "controls/PMProgressIndicator.h"
#include "controls/ZLVBackgroundJob.h"
#include "controls/ZLVStrings.h"
#include "library/ZLVTripGrouper.h"
#include "render/ZLVVideoRenderer.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QStandardItemModel>
#include <QThreadPool>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

#include <utility>

namespace {

// The pause after the last change before a frame is decoded: three changes 100 ms apart lead to
// one preview, 150 ms after the third.
constexpr int kPreviewSettleMs = 150;
// The job reports a fraction from which the bar's value is made: 0.25 becomes 25.
constexpr double kProgressScale = 100.0;
constexpr QSize kPreviewSize(384, 216);

// One row of a combo box or one overlay box: the key of its text and the value it stands for. The
// order in a table is the order on screen.
template <typename Value>
struct Choice {
    const char* textKey;
    Value value;
};

// The order is tied to open(), which enables the rows by their index in its own array of spans and
// selects row 0 or 1.
constexpr Choice<ZLVVideoExportController::Span> kSpans[] = {
    {"video_export.span_range", ZLVVideoExportController::Span::MarkedRange},
    {"video_export.span_moment", ZLVVideoExportController::Span::WholeMoment},
    {"video_export.span_trip", ZLVVideoExportController::Span::WholeTrip},
};
constexpr Choice<ZLVRenderLayout> kLayouts[] = {
    {"video_export.layout_pip", ZLVRenderLayout::PictureInPicture},
    {"video_export.layout_side", ZLVRenderLayout::SideBySide},
    {"video_export.layout_stack", ZLVRenderLayout::Stacked},
    {"video_export.layout_front", ZLVRenderLayout::FrontOnly},
    {"video_export.layout_rear", ZLVRenderLayout::RearOnly},
};
constexpr Choice<ZLVPipCorner> kCorners[] = {
    {"video_export.corner_br", ZLVPipCorner::BottomRight},
    {"video_export.corner_bl", ZLVPipCorner::BottomLeft},
    {"video_export.corner_tr", ZLVPipCorner::TopRight},
    {"video_export.corner_tl", ZLVPipCorner::TopLeft},
};
constexpr Choice<ZLVRenderSize> kSizes[] = {
    {"video_export.size_1080", ZLVRenderSize::Full1080},
    {"video_export.size_720", ZLVRenderSize::Hd720},
    {"video_export.size_source", ZLVRenderSize::Source},
};
constexpr Choice<ZLVRenderSound> kSounds[] = {
    {"video_export.sound_front", ZLVRenderSound::Front},
    {"video_export.sound_rear", ZLVRenderSound::Rear},
    {"video_export.sound_none", ZLVRenderSound::None},
};
constexpr Choice<ZLVOverlay> kOverlayChoices[] = {
    {"video_export.overlay_time", ZLVOverlay::Time},   {"video_export.overlay_speed", ZLVOverlay::Speed},
    {"video_export.overlay_g", ZLVOverlay::GForce},    {"video_export.overlay_map", ZLVOverlay::Map},
    {"video_export.overlay_distance", ZLVOverlay::Distance},
};

// Fills a combo box from a table, whose length is deduced, so a new row in the table needs no
// change here. The value is stored as an int in the item's data, where chosen() reads it back.
template <typename Value, std::size_t Count>
QComboBox* comboOf(const Choice<Value> (&choices)[Count], const char* objectName, const char* nameKey,
                   const char* toolTipKey, QWidget* parent)
{
    auto* combo = new QComboBox(parent);
    combo->setObjectName(QLatin1String(objectName));
    for (const Choice<Value>& choice : choices)
        combo->addItem(ZLVStrings::text(choice.textKey), static_cast<int>(choice.value));
    combo->setAccessibleName(ZLVStrings::text(nameKey));
    combo->setToolTip(ZLVStrings::text(toolTipKey));
    return combo;
}

// The reverse of comboOf(). The data is a bare int, so `Value` has to be the enum the combo was
// filled with; another one would compile and give a wrong choice.
template <typename Value>
Value chosen(const QComboBox* combo)
{
    return static_cast<Value>(combo->currentData().toInt());
}

// One chooser for all windows, kept in a function static so that setFileChooser() can replace it.
// It returns the path, or an empty string when the user gives up.
ZLVVideoExportController::FileChooser& fileChooser()
{
    static ZLVVideoExportController::FileChooser chooser = [](QWidget* parent, const QString& suggested) {
        return QFileDialog::getSaveFileName(parent, ZLVStrings::text("video_export.choose_file"), suggested,
                                            ZLVStrings::text("video_export.file_filter"));
    };
    return chooser;
}

} // namespace

ZLVVideoExportController::ZLVVideoExportController(QWidget* parent)
    : QWidget(parent, Qt::Window), m_job(new ZLVBackgroundJob(this))
{
    setObjectName(QStringLiteral("videoExportWindow"));
    setWindowTitle(ZLVStrings::text("video_export.window_title"));
    buildWindow();
}

// The job's callbacks use this window and its widgets, so the render has to be over before they
// are destroyed.
ZLVVideoExportController::~ZLVVideoExportController()
{
    cancelAndWait();
}

void ZLVVideoExportController::setFileChooser(FileChooser chooser)
{
    // Set on the first call, before the chooser is replaced below, so it keeps the file dialog. An
    // empty `chooser` brings that dialog back.
    static const FileChooser dialog = fileChooser();
    fileChooser() = chooser ? std::move(chooser) : dialog;
}

void ZLVVideoExportController::addChoices(QFormLayout& form)
{
    m_span = comboOf(kSpans, "videoSpan", "video_export.span", "video_export.span_tooltip", m_choices);
    m_layout = comboOf(kLayouts, "videoLayout", "video_export.layout", "video_export.layout_tooltip", m_choices);
    m_corner = comboOf(kCorners, "videoCorner", "video_export.corner", "video_export.corner_tooltip", m_choices);
    m_size = comboOf(kSizes, "videoSize", "video_export.size", "video_export.size_tooltip", m_choices);
    m_sound = comboOf(kSounds, "videoSound", "video_export.sound", "video_export.sound_tooltip", m_choices);
    auto* overlays = new QGridLayout;
    int index = 0;
    for (const auto& choice : kOverlayChoices) {
        auto* box = new QCheckBox(ZLVStrings::text(choice.textKey), m_choices);
        box->setObjectName(QStringLiteral("videoOverlay%1").arg(index));
        // Ticked before the signal is connected: choicesChanged() uses the preview timer, which
        // buildWindow() creates only after the choices.
        box->setChecked(true);
        box->setAccessibleName(ZLVStrings::text(choice.textKey));
        box->setToolTip(ZLVStrings::text("video_export.overlay_tooltip"));
        overlays->addWidget(box, index / 3, index % 3);
        m_overlays.emplace_back(choice.value, box);
        connect(box, &QCheckBox::toggled, this, &ZLVVideoExportController::choicesChanged);
        ++index;
    }
    // Each row has either one widget or a layout of several, and the other pointer is null. Only a
    // single widget can be the label's buddy.
    const struct {
        const char* labelKey;
        QWidget* field;
        QLayout* fields;
    } rows[] = {
        {"video_export.span", m_span, nullptr},     {"video_export.layout", m_layout, nullptr},
        {"video_export.corner", m_corner, nullptr}, {"video_export.overlays", nullptr, overlays},
        {"video_export.size", m_size, nullptr},     {"video_export.sound", m_sound, nullptr},
    };
    for (const auto& row : rows) {
        auto* label = new QLabel(ZLVStrings::text(row.labelKey) + QLatin1Char(':'), m_choices);
        if (row.field) {
            label->setBuddy(row.field);
            form.addRow(label, row.field);
        } else {
            form.addRow(label, row.fields);
        }
    }
    // Connected last, because filling a combo box selects its first item and would call
    // choicesChanged() before the other boxes and the timer exist.
    for (QComboBox* combo : {m_span, m_layout, m_corner, m_size, m_sound})
        connect(combo, &QComboBox::currentIndexChanged, this, &ZLVVideoExportController::choicesChanged);
}

void ZLVVideoExportController::buildWindow()
{
    auto* layout = new QVBoxLayout(this);
    m_choices = new QWidget(this);
    auto* form = new QFormLayout(m_choices);
    form->setContentsMargins(0, 0, 0, 0);
    addChoices(*form);
    layout->addWidget(m_choices);

    m_preview = new QLabel(this);
    m_preview->setObjectName(QStringLiteral("videoPreview"));
    m_preview->setFixedSize(kPreviewSize);
    m_preview->setAlignment(Qt::AlignCenter);
    m_preview->setStyleSheet(QStringLiteral("background: black; color: #bbbbbb;"));
    m_preview->setWordWrap(true);
    m_preview->setAccessibleName(ZLVStrings::text("video_export.preview"));
    m_preview->setToolTip(ZLVStrings::text("video_export.preview_tooltip"));
    layout->addWidget(m_preview, 0, Qt::AlignHCenter);

    m_progressBar = new PMProgressIndicator(this);
    m_progressBar->setObjectName(QStringLiteral("videoProgress"));
    m_progressBar->setAccessibleName(ZLVStrings::text("video_export.progress"));
    m_progressBar->setToolTip(ZLVStrings::text("video_export.progress"));
    m_progressBar->setMinValue(0);
    m_progressBar->setMaxValue(kProgressScale);
    m_remainingLabel = new QLabel(this);
    m_remainingLabel->setObjectName(QStringLiteral("videoRemaining"));
    m_progressBar->setDisplayPercentage(true);
    m_progressBar->setProgressText(m_remainingLabel);
    m_resultLabel = new QLabel(this);
    m_resultLabel->setObjectName(QStringLiteral("videoResult"));
    m_resultLabel->setWordWrap(true);
    m_resultLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Hidden until there is something to tell: exportVideo() shows the bar and the remaining time,
    // showOutcome() the result.
    for (QWidget* widget : std::initializer_list<QWidget*>{m_progressBar, m_remainingLabel, m_resultLabel}) {
        layout->addWidget(widget);
        widget->hide();
    }

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    // The rows hold the addresses of the member pointers, so the loop below both creates each
    // button and stores it. The connections after it rely on that.
    const struct {
        QPushButton** button;
        const char* objectName;
        const char* textKey;
        const char* toolTipKey;
    } rows[] = {
        {&m_exportButton, "videoExport", "video_export.export", "video_export.export_tooltip"},
        {&m_openFolderButton, "videoOpenFolder", "video_export.open_folder", "video_export.open_folder_tooltip"},
        {&m_cancelButton, "videoCancel", "video_export.cancel", "video_export.cancel_tooltip"},
        {&m_closeButton, "videoClose", "video_export.close", "video_export.close_tooltip"},
    };
    for (const auto& row : rows) {
        *row.button = new QPushButton(ZLVStrings::text(row.textKey), this);
        (*row.button)->setObjectName(QLatin1String(row.objectName));
        (*row.button)->setAccessibleName(ZLVStrings::text(row.textKey));
        (*row.button)->setToolTip(ZLVStrings::text(row.toolTipKey));
        buttons->addWidget(*row.button);
    }
    connect(m_exportButton, &QPushButton::clicked, this, &ZLVVideoExportController::exportVideo);
    connect(m_openFolderButton, &QPushButton::clicked, this, &ZLVVideoExportController::openFolder);
    // The worker stops at its next frame and reports the cancel; the window waits for that.
    connect(m_cancelButton, &QPushButton::clicked, this, [this] {
        m_job->cancel();
        // One click is enough. exportVideo() enables the button again for the next render.
        m_cancelButton->setEnabled(false);
    });
    connect(m_closeButton, &QPushButton::clicked, this, &QWidget::close);
    m_openFolderButton->hide();
    m_cancelButton->hide();
    m_exportButton->setDefault(true);
    layout->addLayout(buttons);

    connect(m_job, &ZLVBackgroundJob::progressed, this,
            [this](double fraction) { m_progressBar->setDoubleValue(fraction * kProgressScale); });
    m_previewTimer = new QTimer(this);
    m_previewTimer->setSingleShot(true);
    m_previewTimer->setInterval(kPreviewSettleMs);
    connect(m_previewTimer, &QTimer::timeout, this, &ZLVVideoExportController::requestPreview);
}

bool ZLVVideoExportController::isRunning() const
{
    return m_job->isRunning();
}

// Takes its own copy of the drive, but keeps the renderer as a plain pointer, which has to stay
// valid for as long as previews and renders use it.
void ZLVVideoExportController::open(const Drive& drive, const ZLVVideoRenderer* renderer, const QString& rendererError,
                                    const QString& startFolder)
{
    m_drive = drive;
    m_renderer = renderer;
    m_startFolder = startFolder;
    // In the order of kSpans, since the loop matches rows and spans by index.
    const std::vector<ZLVRenderSegment>* spans[] = {&drive.markedRange, &drive.wholeMoment, &drive.wholeTrip};
    for (int index = 0; index < m_span->count(); ++index) {
        // An empty span cannot be chosen (no trip while the list shows plain recordings).
        if (auto* model = qobject_cast<QStandardItemModel*>(m_span->model()))
            model->item(index)->setEnabled(!spans[index]->empty());
    }
    // The marked range is preferred when there is one; else row 1, the whole moment, is selected.
    m_span->setCurrentIndex(drive.markedRange.empty() ? 1 : 0);
    // The window stays open to show why it cannot render. requestPreview() and exportVideo() also
    // check for the null renderer, so a timer started by the selection above does nothing.
    if (!renderer) {
        m_choices->setEnabled(false);
        m_exportButton->setEnabled(false);
        m_preview->hide();
        showOutcome(ZLVStrings::format("video_export.module_missing_fmt", rendererError), false);
        return;
    }
    // Called directly, because setCurrentIndex() sends no signal when the row was already
    // selected, and the first preview would then be missing.
    choicesChanged();
}

ZLVRenderSettings ZLVVideoExportController::settings() const
{
    ZLVRenderSettings settings;
    settings.layout = chosen<ZLVRenderLayout>(m_layout);
    settings.corner = chosen<ZLVPipCorner>(m_corner);
    settings.size = chosen<ZLVRenderSize>(m_size);
    settings.sound = chosen<ZLVRenderSound>(m_sound);
    // Emptied first, so that the list holds just the ticked overlays, whatever a new settings
    // object starts with. They follow the order of kOverlayChoices.
    settings.overlays.clear();
    for (const auto& [overlay, box] : m_overlays) {
        if (box->isChecked())
            settings.overlays.push_back(overlay);
    }
    return settings;
}

ZLVVideoExportController::Span ZLVVideoExportController::span() const
{
    return chosen<Span>(m_span);
}

// The reference points into m_drive and holds until the next open(); work that runs on another
// thread takes a copy.
const std::vector<ZLVRenderSegment>& ZLVVideoExportController::segments() const
{
    switch (span()) {
    case Span::MarkedRange: return m_drive.markedRange;
    case Span::WholeMoment: return m_drive.wholeMoment;
    case Span::WholeTrip: return m_drive.wholeTrip;
    }
    // Reached only with a value outside the enum.
    return m_drive.wholeMoment;
}

void ZLVVideoExportController::choicesChanged()
{
    // The corner has a meaning only where one picture lies inside the other.
    m_corner->setEnabled(chosen<ZLVRenderLayout>(m_layout) == ZLVRenderLayout::PictureInPicture);
    // A newer choice restarts the wait: only the last one is decoded.
    m_previewTimer->start();
}

void ZLVVideoExportController::requestPreview()
{
    // Asked for now: the wait for the choices to settle is over.
    m_previewTimer->stop();
    if (!m_renderer || segments().empty() || isRunning())
        return;
    // The new number makes a decode under way outdated. If 5 is being decoded when 6 is asked for,
    // 5 is dropped on its return and previewDecoded() starts 6.
    ++m_previewRequest;
    // One decode at a time: the newest choice follows the one under way.
    m_previewWaiting = m_previewDecoding;
    if (!m_previewDecoding)
        startPreview();
}

// Runs on the GUI thread, where the widgets may be read. The settings and segments are those of
// this moment, not of the moment the request was made.
void ZLVVideoExportController::startPreview()
{
    m_previewDecoding = true;
    m_previewWaiting = false;
    const QPointer<ZLVVideoExportController> self(this);
    // Copies of all it reads: the window may be gone before the frame is.
    QThreadPool::globalInstance()->start([self, request = m_previewRequest, chosenSettings = settings(),
                                          chosenSegments = segments(), renderer = m_renderer] {
        std::string error;
        // Shows the frame at the start of the chosen span. This runs on a pool thread, so it uses
        // the captured copies and no widget.
        const QImage image = ZLVVideoExport(chosenSettings, chosenSegments, {}, *renderer)
                                 .previewAt(chosenSegments.front().fromSeconds, error);
        const QString reason = QString::fromStdString(error);
        // Posted to the application object, which outlives the window, and run on its thread.
        // `self` is tested there, on the thread that deletes the window, so the window cannot
        // vanish between the test and the call.
        QMetaObject::invokeMethod(QCoreApplication::instance(), [self, request, image, reason] {
            if (self)
                self->previewDecoded(request, image, reason);
        }, Qt::QueuedConnection);
    });
}

void ZLVVideoExportController::previewDecoded(std::uint64_t request, const QImage& image, const QString& error)
{
    // Cleared for outdated frames as well, or requestPreview() would never start another decode.
    m_previewDecoding = false;
    if (request != m_previewRequest) {
        // A newer choice came meanwhile: its frame, not this one. None while a render runs.
        if (std::exchange(m_previewWaiting, false) && !isRunning())
            startPreview();
        return;
    }
    // Keeps the frame at the size it came in; the label gets a copy scaled to fit with its
    // proportions kept. On an error the image is null and the reason is shown instead.
    m_previewImage = image;
    if (image.isNull())
        m_preview->setText(ZLVStrings::format("video_export.no_preview_fmt", error));
    else
        m_preview->setPixmap(
            QPixmap::fromImage(image.scaled(kPreviewSize, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    emit previewShown();
}

// Names the file after the clock time at which the chosen part begins: a start 90.7 seconds into
// the recording adds 90 whole seconds to its clock. A time such as 10:15:30 is written 10.15.30.
QString ZLVVideoExportController::fileNameFor(const ZLVRenderSegment& first)
{
    QString stamp = QString::fromStdString(ZLVTripGrouper::clockText(
        first.clockStart + static_cast<std::int64_t>(first.fromSeconds)));
    // Colons are not allowed in names on the file systems of cards and of other systems.
    stamp.replace(QLatin1Char(':'), QLatin1Char('.'));
    return ZLVStrings::format("video_export.file_fmt", stamp);
}

// Asks for the file, locks the choices and starts the render. Nothing in the window changes until
// a file is chosen, so giving up the dialog leaves it as it was.
void ZLVVideoExportController::exportVideo()
{
    if (!m_renderer || segments().empty() || isRunning())
        return;
    const QString suggested = QDir(m_startFolder).filePath(fileNameFor(segments().front()));
    QString target = fileChooser()(this, suggested);
    if (target.isEmpty())
        return;
    // Only a name without an extension gets one: "drive" becomes "drive.mp4", while "drive.mov"
    // stays.
    if (QFileInfo(target).suffix().isEmpty())
        target += QStringLiteral(".mp4");
    // Kept as an absolute path, because finish() and openFolder() use it after the render.
    m_target = QDir::cleanPath(QFileInfo(target).absoluteFilePath());
    m_previewTimer->stop();
    m_choices->setEnabled(false);
    m_exportButton->hide();
    m_cancelButton->show();
    m_cancelButton->setEnabled(true);
    m_progressBar->show();
    m_remainingLabel->show();
    m_resultLabel->hide();
    // The previous result must not stand for the render now starting.
    m_result.reset();
    // The first function gets copies and touches no widget; only the second uses the window. The
    // renderer is captured as a pointer and must outlive the job.
    m_job->start(
        [chosenSettings = settings(), chosenSegments = segments(), path = m_target.toStdString(),
         renderer = m_renderer](const ZLVBackgroundJob::Progress& progress, const ZLVBackgroundJob::Cancelled& cancelled) {
            return ZLVVideoExport(chosenSettings, chosenSegments, path, *renderer).run(progress, cancelled);
        },
        [this](ZLVVideoExport::Result result) { finish(std::move(result)); });
}

void ZLVVideoExportController::cancelAndWait()
{
    m_job->cancelAndWait();
}

// Shows the outcome, keeps the result and unlocks the choices. It serves all outcomes alike, so a
// cancelled or failed render can be tried again at once.
void ZLVVideoExportController::finish(ZLVVideoExport::Result result)
{
    using Status = ZLVVideoExport::Status;
    // The meaning depends on the status: for a failure it is the reason, for a damaged recording a
    // path, of which only the file name is shown.
    const QString message = QString::fromStdString(result.message);
    // In the order of Status.
    const QString texts[] = {
        ZLVStrings::format("video_export.done_fmt", QDir::toNativeSeparators(m_target)),
        ZLVStrings::text("video_export.cancelled"),
        ZLVStrings::text("video_export.disk_full"),
        ZLVStrings::format("video_export.failed_fmt", message),
        ZLVStrings::format("video_export.damaged_fmt", QFileInfo(message).fileName()),
    };
    // The status also picks the text by its number, so a new Status value needs a text at the same
    // place in the list above.
    const bool succeeded = result.status == Status::Done;
    if (succeeded)
        m_progressBar->setDoubleValue(kProgressScale);
    showOutcome(texts[static_cast<int>(result.status)], succeeded);
    // Moved only after the status has been read for the last time above.
    m_result = std::move(result);
    // Another render may follow with other choices; the preview is decoded again for the choices
    // as they stand (one made just before Export had not been decoded yet).
    m_choices->setEnabled(true);
    m_exportButton->show();
    if (isVisible())
        m_previewTimer->start();
    // Sent last, so that a listener finds the result stored and the window ready for the next
    // render.
    emit finished();
}

// Used for the end of a render and for a missing renderer. Success keeps the full bar and offers
// the folder; otherwise both are hidden and only the text remains.
void ZLVVideoExportController::showOutcome(const QString& text, bool succeeded)
{
    m_resultLabel->setText(text);
    m_resultLabel->show();
    // A bar stopped part of the way would read as a render still under way.
    m_progressBar->setVisible(succeeded);
    m_remainingLabel->hide();
    m_cancelButton->hide();
    m_openFolderButton->setVisible(succeeded);
    // Enter now closes the window instead of starting another render.
    m_closeButton->setDefault(true);
    // Rows have appeared or gone, and the text may wrap over several lines, so the window is
    // fitted again.
    adjustSize();
}

// Does nothing unless the last render succeeded, since only then does m_target name a finished
// video. It opens the folder that holds the file, not the file.
void ZLVVideoExportController::openFolder() const
{
    if (m_result && m_result->status == ZLVVideoExport::Status::Done)
        QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(m_target).absolutePath()));
}

void ZLVVideoExportController::closeEvent(QCloseEvent* event)
{
    // A window closed during the render takes the render with it, cleaned up; a preview being
    // decoded is not waited for, and its frame is dropped.
    m_previewTimer->stop();
    // With a new number the frame under way no longer matches, and with the waiting flag cleared
    // previewDecoded() starts no other decode in its place.
    ++m_previewRequest;
    m_previewWaiting = false;
    cancelAndWait();
    QWidget::closeEvent(event);
}
