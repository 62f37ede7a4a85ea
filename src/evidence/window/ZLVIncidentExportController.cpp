/*
 * Runs one incident export from a small window. start() turns the marked fractions into a request
 * in seconds, sums up the telemetry and hands the work to a background job, whose worker builds
 * the exporter, adds the extra files to it and runs it. Progress comes back through the job's
 * signal and the result through finish(), which stores it before announcing the end. Without media
 * tools, start() shows the reason and announces the end at once. Closing or destroying the window
 * stops the job and waits for it, because the job's callback uses the window.
 */
#include "ZLVIncidentExportController.h"

#include "controls/PMProgressIndicator.h"
#include "controls/ZLVBackgroundJob.h"
#include "controls/ZLVStrings.h"
#include "display/ZLVTelemetryReadout.h"
#include "evidence/ZLVIncidentSummary.h"
#include "evidence/window/ZLVIncidentMapPicture.h"
#include "evidence/window/ZLVIncidentReport.h"
#include "telemetry/ZLVBlackBoxData.h"

#include <QBuffer>
#include <QCloseEvent>
#include <QDateTime>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

#include <utility>

namespace {

// The bar runs from 0 to 100 while the job reports fractions, so 0.25 is shown as 25.
constexpr double kProgressScale = 100.0;
constexpr int kWindowWidth = 460;

std::vector<std::uint8_t> bytesOf(const QByteArray& bytes)
{
    return {bytes.begin(), bytes.end()};
}

// Encodes in memory: the buffer writes into `bytes`, so both must live until save() has returned.
// A null image leaves the array empty.
QByteArray pngOf(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// What the later files need of the earlier ones: the pictures go into the report. Written and
// read on the worker thread only, in the order the producers run.
struct Pictures {
    QByteArray front, rear, map;
};

ZLVIncidentMapPicture::Input mapInputOf(const ZLVIncidentExportController::Moment& moment, const ZLVBlackBoxData& data,
                                        const ZLVIncidentSummary& summary)
{
    ZLVIncidentMapPicture::Input input;
    const ZLVTelemetryReadout::Route route = ZLVTelemetryReadout::routeOf(data);
    // The pairs are longitude first and ZLVGeoPosition takes latitude first, hence second before
    // first. Stopping at the shorter list gives each fix a place in the moment even if the lengths
    // differ.
    for (std::size_t i = 0; i < route.lngLat.size() && i < route.positions.size(); ++i)
        input.route.push_back({ZLVGeoPosition{route.lngLat[i].second, route.lngLat[i].first}, route.positions[i]});
    input.fromFraction = moment.fromFraction;
    input.toFraction = moment.toFraction;
    // The peak is in seconds and the map wants a fraction: 15 s into a 60 s recording is 0.25.
    // Without a peak or a positive length it stays unset, which avoids a division by zero and
    // leaves out the peak's dot.
    if (summary.peakSeconds && moment.lengthSeconds > 0)
        input.peakFraction = *summary.peakSeconds / moment.lengthSeconds;
    return input;
}

// The stills, the map picture and the report, in this order: the report shows the others.
void addProducers(ZLVIncidentExport& exporter, const ZLVIncidentExportController::Moment& moment,
                  const ZLVBlackBoxData& data, const ZLVIncidentSummary& summary, const ZLVMediaTools& tools,
                  const ZLVIncidentRequest& request)
{
    // Shared by the producers below, which run after this function has returned; the last of them
    // to go frees it.
    auto pictures = std::make_shared<Pictures>();
    // The most severe jolt is what the stills are for; without one, the middle of the range.
    const double stillSeconds = summary.peakSeconds.value_or((request.fromSeconds + request.toSeconds) / 2.0);
    const struct {
        const char* name;
        std::string source;
        QByteArray Pictures::*picture;
    } stills[] = {
        {"front.png", moment.frontPath, &Pictures::front},
        {"rear.png", moment.rearPath, &Pictures::rear},
    };
    for (const auto& still : stills) {
        if (still.source.empty())
            continue;
        // `still` is copied into the producer since the table ends with this function, whereas
        // `tools` is held by reference and must outlive the run.
        exporter.addFile(still.name, [&tools, pictures, still, stillSeconds](const ZLVIncidentExport::SoFar&, std::string& error)
                             -> std::optional<std::vector<std::uint8_t>> {
            const ZLVStill picture = tools.stillAt(still.source, stillSeconds);
            if (picture.png.empty()) {
                error = ZLVStrings::format("incident.still_failed_fmt", QString::fromLatin1(still.name)).toStdString();
                return std::nullopt;
            }
            (*pictures).*(still.picture) = QByteArray(reinterpret_cast<const char*>(picture.png.data()),
                                                      static_cast<qsizetype>(picture.png.size()));
            return picture.png;
        });
    }
    const ZLVIncidentMapPicture::Input mapInput = mapInputOf(moment, data, summary);
    exporter.addFile("map.png", [pictures, mapInput](const ZLVIncidentExport::SoFar&, std::string&) {
        pictures->map = pngOf(ZLVIncidentMapPicture::draw(mapInput));
        return std::optional(bytesOf(pictures->map));
    });
    // Comes last because it reads what the producers before it left in `pictures`, and the cuts
    // and the file list from `soFar`. The report cannot contain its own checksum, as that depends
    // on the finished bytes.
    exporter.addFile("report.pdf", [pictures, summary, request](const ZLVIncidentExport::SoFar& soFar, std::string&) {
        ZLVIncidentReport::Data report;
        report.summary = summary;
        report.fromSeconds = request.fromSeconds;
        report.toSeconds = request.toSeconds;
        report.frontCut = soFar.frontCut;
        report.rearCut = soFar.rearCut;
        report.frontStill = pictures->front;
        report.rearStill = pictures->rear;
        report.map = pictures->map;
        report.files = soFar.files;
        return std::optional(bytesOf(ZLVIncidentReport::pdf(report)));
    });
}

} // namespace

ZLVIncidentExportController::ZLVIncidentExportController(QWidget* parent)
    : QWidget(parent, Qt::Window), m_job(new ZLVBackgroundJob(this))
{
    setObjectName(QStringLiteral("incidentExportWindow"));
    setWindowTitle(ZLVStrings::text("incident.window_title"));
    buildWindow();
}

// The worker's completion callback holds `this`, so the wait has to come while the members still
// exist; the job, a child object, is deleted only later by the QObject base.
ZLVIncidentExportController::~ZLVIncidentExportController()
{
    cancelAndWait();
}

void ZLVIncidentExportController::buildWindow()
{
    auto* layout = new QVBoxLayout(this);
    m_destinationLabel = new QLabel(this);
    m_destinationLabel->setWordWrap(true);
    m_progressBar = new PMProgressIndicator(this);
    m_progressBar->setObjectName(QStringLiteral("exportProgress"));
    m_progressBar->setAccessibleName(ZLVStrings::text("incident.progress"));
    m_progressBar->setMinValue(0);
    m_progressBar->setMaxValue(kProgressScale);
    m_remainingLabel = new QLabel(this);
    m_remainingLabel->setObjectName(QStringLiteral("exportRemaining"));
    m_progressBar->setDisplayPercentage(true);
    m_progressBar->setProgressText(m_remainingLabel);
    m_resultLabel = new QLabel(this);
    m_resultLabel->setObjectName(QStringLiteral("exportResult"));
    m_resultLabel->setWordWrap(true);
    m_resultLabel->setMinimumWidth(kWindowWidth - 40);
    m_resultLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_resultLabel->hide();
    for (QWidget* widget : std::initializer_list<QWidget*>{m_destinationLabel, m_progressBar, m_remainingLabel, m_resultLabel})
        layout->addWidget(widget);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    const struct {
        QPushButton** button;
        const char* objectName;
        const char* textKey;
    } rows[] = {
        {&m_openFolderButton, "exportOpenFolder", "incident.open_folder"},
        {&m_cancelButton, "exportCancel", "incident.cancel"},
        {&m_closeButton, "exportClose", "incident.close"},
    };
    for (const auto& row : rows) {
        *row.button = new QPushButton(ZLVStrings::text(row.textKey), this);
        (*row.button)->setObjectName(QLatin1String(row.objectName));
        buttons->addWidget(*row.button);
    }
    connect(m_openFolderButton, &QPushButton::clicked, this, &ZLVIncidentExportController::openFolder);
    // The worker stops at its next check and reports the cancel; the window waits for that.
    connect(m_cancelButton, &QPushButton::clicked, this, [this] {
        m_job->cancel();
        m_cancelButton->setEnabled(false);
    });
    connect(m_closeButton, &QPushButton::clicked, this, &QWidget::close);
    // During the export only Cancel is offered. showOutcome() hides it and brings up Close, and
    // the folder button after a success.
    m_openFolderButton->hide();
    m_closeButton->hide();
    layout->addLayout(buttons);
    setFixedWidth(kWindowWidth);

    connect(m_job, &ZLVBackgroundJob::progressed, this,
            [this](double fraction) { m_progressBar->setDoubleValue(fraction * kProgressScale); });
}

bool ZLVIncidentExportController::isRunning() const
{
    return m_job->isRunning();
}

// An empty clock falls back to the computer's time in the same pattern. A time of 14:03:22 becomes
// 14.03.22 before it goes into the name.
QString ZLVIncidentExportController::folderNameFor(const std::string& startClock)
{
    QString stamp = QString::fromStdString(startClock);
    if (stamp.isEmpty())
        stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    // Colons are not allowed in names on the file systems of cards and of other systems.
    stamp.replace(QLatin1Char(':'), QLatin1Char('.'));
    return ZLVStrings::format("incident.folder_fmt", stamp);
}

void ZLVIncidentExportController::start(const Moment& moment, const QString& parentFolder, const ZLVMediaTools* tools,
                                        const QString& toolsError)
{
    // This path ends inside the call: finished() is emitted before start() returns, so a listener
    // has to be connected beforehand. The result is stored as Failed so that result() tells the
    // same as the window.
    if (!tools) {
        m_progressBar->hide();
        m_remainingLabel->hide();
        showOutcome(ZLVStrings::format("incident.module_missing_fmt", toolsError), false);
        m_result = ZLVIncidentExport::Result{ZLVIncidentExport::Status::Failed, toolsError.toStdString(), {}, {}};
        emit finished();
        return;
    }
    // A null pointer is replaced by an empty object, so the summary and the worker can dereference
    // it without asking.
    const std::shared_ptr<const ZLVBlackBoxData> telemetry =
        moment.telemetry ? moment.telemetry : std::make_shared<const ZLVBlackBoxData>();
    ZLVIncidentRequest request;
    request.frontPath = moment.frontPath;
    request.rearPath = moment.rearPath;
    // Fractions of the recording become seconds here: 0.25 to 0.5 of 60 s is 15 s to 30 s.
    request.fromSeconds = moment.fromFraction * moment.lengthSeconds;
    request.toSeconds = moment.toFraction * moment.lengthSeconds;
    request.parentFolder = QDir::cleanPath(parentFolder).toStdString();
    const ZLVIncidentSummary summary =
        ZLVIncidentSummary::of(*telemetry, moment.lengthSeconds, request.fromSeconds, request.toSeconds,
                               moment.recordingStart);
    request.folderName = folderNameFor(summary.startClock).toStdString();
    m_destinationLabel->setText(ZLVStrings::format("incident.exporting_fmt", QDir::toNativeSeparators(parentFolder)));

    // The captures are copies, and the shared pointer keeps the telemetry alive while the exporter
    // uses the raw pointer. `tools` is a plain pointer, so its owner must keep it until the worker
    // is done. The second callback changes widgets and therefore has to run on the GUI thread.
    m_job->start(
        [moment, telemetry, summary, request, tools](const ZLVBackgroundJob::Progress& progress,
                                                     const ZLVBackgroundJob::Cancelled& cancelled) {
            ZLVIncidentExport exporter(request, *tools, telemetry.get(), moment.lengthSeconds);
            addProducers(exporter, moment, *telemetry, summary, *tools, request);
            return exporter.run(progress, cancelled);
        },
        [this](ZLVIncidentExport::Result result) { finish(std::move(result)); });
}

void ZLVIncidentExportController::cancelAndWait()
{
    m_job->cancelAndWait();
}

void ZLVIncidentExportController::finish(ZLVIncidentExport::Result result)
{
    m_progressBar->setDrawDockProgress(false);
    using Status = ZLVIncidentExport::Status;
    const QString message = QString::fromStdString(result.message);
    // In the order of Status.
    const QString texts[] = {
        ZLVStrings::format("incident.done_fmt", QDir::toNativeSeparators(QString::fromStdString(result.folder))),
        ZLVStrings::text("incident.cancelled"),
        ZLVStrings::text("incident.disk_full"),
        ZLVStrings::format("incident.failed_fmt", message),
        ZLVStrings::format("incident.damaged_fmt", QFileInfo(message).fileName()),
    };
    const bool succeeded = result.status == Status::Done;
    if (succeeded)
        m_progressBar->setDoubleValue(kProgressScale);
    // All texts are built whatever the status, and the status value is the index: a new Status
    // must get its text at the same position. For a damaged file the message is a path, of which
    // the name alone is shown.
    showOutcome(texts[static_cast<int>(result.status)], succeeded);
    // Stored before the signal, so a slot can already read result().
    m_result = std::move(result);
    emit finished();
}

void ZLVIncidentExportController::showOutcome(const QString& text, bool succeeded)
{
    m_resultLabel->setText(text);
    m_resultLabel->show();
    m_remainingLabel->hide();
    m_cancelButton->hide();
    m_openFolderButton->setVisible(succeeded);
    m_closeButton->show();
    m_closeButton->setDefault(true);
    // The result may take more lines than the progress did.
    adjustSize();
}

void ZLVIncidentExportController::openFolder() const
{
    // Does nothing before there is a result and when the result names no folder, as after missing
    // tools.
    if (m_result && !m_result->folder.empty())
        QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(m_result->folder)));
}

void ZLVIncidentExportController::closeEvent(QCloseEvent* event)
{
    // A window closed during the export takes the export with it, cleaned up.
    cancelAndWait();
    QWidget::closeEvent(event);
}
