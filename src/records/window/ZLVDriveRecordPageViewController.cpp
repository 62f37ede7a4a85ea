/*
 * Shows one drive-record file as a table and takes it through reading, export and display on a
 * map. A subclass passes a factory for its format, and bindForm has to run before the table is
 * used, since the model and columns are made there. Reads and exports run on the global thread
 * pool and hand their outcome back to the main thread, where it counts only if its request number
 * is still the latest. A good read replaces the file object whole instead of changing it in place,
 * so a running export keeps the one it started with.
 */
#include "ZLVDriveRecordPageViewController.h"

#include "ZLVDriveRecordCellDelegate.h"
#include "ZLVDriveRecordPageHost.h"
#include "ZLVDriveRecordTableModel.h"
#include "controls/ZLVAlertSheet.h"
#include "controls/ZLVStrings.h"
#include "display/ZLVMapWindowController.h"
#include "platform/ZLVLogging.h"
#include "records/ZLVDriveRecordCsvExport.h"
#include "settings/window/ZLVSettingController.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QStandardPaths>
#include <QTableView>
#include <QThreadPool>
#include <QTimer>

#include <algorithm>

namespace {

// The column widths are measured for cells in this size.
constexpr int kCellFontPixelSize = 11;
constexpr int kRowPadding = 6;
// A column is widened, never narrowed, to fit the texts of this many first rows.
constexpr int kFittedRows = 16;
// Covers the 3 pixels the cell delegate leaves on each side of the text, 6 in all, with 2 to
// spare.
constexpr int kCellMargins = 8;
constexpr int kTitleMargins = 12;
// The saved message follows the overlay once it has gone.
constexpr int kSavedAlertDelayMs = 500;

const QString kLoadingTitle = QStringLiteral("Loading...");
const QString kSavingTitle = QStringLiteral("Saving...");

QStringList columnTitles(const ZLVDriveRecordFile& file)
{
    QStringList titles;
    for (int index = 0; index < file.columnCount(); ++index) {
        const ZLVDriveRecordColumn column = file.column(index);
        titles.append(column.titleKey ? ZLVStrings::text(column.titleKey) : QString::fromUtf8(column.englishTitle));
    }
    return titles;
}

QVector<int> columnWidthsOf(const ZLVDriveRecordFile& file)
{
    QVector<int> widths;
    for (int index = 0; index < file.columnCount(); ++index)
        widths.append(file.column(index).width);
    return widths;
}

// Case does not matter on the camera's FAT card, where a file may carry either.
QString nameFilterFor(const char* extension)
{
    const QString lower = QString::fromLatin1(extension);
    return QStringLiteral("*.%1 *.%2").arg(lower, lower.toUpper());
}

// Hands a worker's result to the main thread, where `take` runs only while the page lives.
template <class Take>
void handToPage(const QPointer<ZLVDriveRecordPageViewController>& page, Take take)
{
    // The application object is the context because the page may already be gone when the worker
    // gets here. The page is tested on the main thread, where widgets are deleted, so it cannot
    // vanish between the test and the call.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [page, take] {
            if (page)
                take(*page);
        },
        Qt::QueuedConnection);
}

} // namespace

// The factory runs once here, so the page holds a file object of its format before anything is
// read, and m_pFalshSaveValue can be used without a null check.
ZLVDriveRecordPageViewController::ZLVDriveRecordPageViewController(FileFactory createFile, QWidget* parent)
    : QWidget(parent), m_createFile(createFile), m_pFalshSaveValue(createFile())
{
}

// Defined here, where ZLVMapWindowController is a complete type, as the unique_ptr to it needs for
// deletion; the header only declares that class.
ZLVDriveRecordPageViewController::~ZLVDriveRecordPageViewController() = default;

void ZLVDriveRecordPageViewController::bindForm(QTableView* tableView, QPushButton* openButton,
                                                QPushButton* exportButton)
{
    m_tableView = tableView;
    // Titles and widths belong to the format, so they are taken once from the unread file object
    // and kept for later files, which the same factory makes.
    m_columnNames = columnTitles(*m_pFalshSaveValue);
    m_columnWidths = columnWidthsOf(*m_pFalshSaveValue);
    m_model = new ZLVDriveRecordTableModel(m_pFalshSaveValue, m_columnNames, this);
    makeColumns();

    const struct {
        QPushButton* button;
        const char* key;
        void (ZLVDriveRecordPageViewController::*action)();
    } buttons[] = {{openButton, "open", &ZLVDriveRecordPageViewController::openFileDialog},
                   {exportButton, "export", &ZLVDriveRecordPageViewController::onSaveCSVFile}};
    for (const auto& entry : buttons) {
        entry.button->setText(ZLVStrings::text(entry.key));
        entry.button->setAccessibleName(entry.button->text());
        entry.button->setToolTip(entry.button->text());
        connect(entry.button, &QPushButton::clicked, this, entry.action);
    }
}

void ZLVDriveRecordPageViewController::makeColumns()
{
    QFont cellFont = m_tableView->font();
    cellFont.setPixelSize(kCellFontPixelSize);
    m_tableView->setFont(cellFont);
    // The header has no sections until the model is set, so this comes before the resizeSection
    // calls below.
    m_tableView->setModel(m_model);
    m_tableView->setItemDelegate(new ZLVDriveRecordCellDelegate(m_tableView));
    m_tableView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tableView->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_tableView->setSelectionMode(QAbstractItemView::SingleSelection);
    m_tableView->setWordWrap(false);
    m_tableView->setAccessibleName(ZLVStrings::text("setting.information"));
    m_tableView->setToolTip(ZLVStrings::text("setting.flashdata.map_hint"));

    // Every row has the same height, so the view never measures rows it does not show.
    QHeaderView* rows = m_tableView->verticalHeader();
    rows->hide();
    rows->setSectionResizeMode(QHeaderView::Fixed);
    rows->setDefaultSectionSize(QFontMetrics(cellFont).height() + kRowPadding);

    QHeaderView* columns = m_tableView->horizontalHeader();
    columns->setDefaultAlignment(Qt::AlignCenter);
    columns->setSectionResizeMode(QHeaderView::Interactive);
    columns->setHighlightSections(false);
    for (int index = 0; index < m_columnWidths.size(); ++index)
        columns->resizeSection(index, m_columnWidths.at(index));
    fitColumnsToTexts();

    // Mouse events reach the viewport and key presses the table view itself, so eventFilter has to
    // watch both.
    m_tableView->viewport()->installEventFilter(this);
    m_tableView->installEventFilter(this);
}

void ZLVDriveRecordPageViewController::fitColumnsToTexts()
{
    // The widths suit the narrow digits and titles of some fonts; wider ones must not cut a
    // coordinate or a title short.
    const QFontMetrics metrics(m_tableView->font());
    QHeaderView* columns = m_tableView->horizontalHeader();
    const qint64 rows = std::min<qint64>(flashDataNum(), kFittedRows);
    for (int column = 0; column < m_columnWidths.size(); ++column) {
        // With a current width of 60, a title 55 pixels wide and a widest cell text of 62, wanted
        // goes from 67 to 70 and the column becomes 70.
        int wanted = metrics.horizontalAdvance(m_columnNames.at(column)) + kTitleMargins;
        for (qint64 row = 0; row < rows; ++row)
            wanted = std::max(wanted, metrics.horizontalAdvance(stringForColumnIndex(column, row)) + kCellMargins);
        if (wanted > columns->sectionSize(column))
            columns->resizeSection(column, wanted);
    }
}

qint64 ZLVDriveRecordPageViewController::flashDataNum() const
{
    return m_pFalshSaveValue->recordCount();
}

// The record is kept as a plain pointer, not copied, and stays with the caller. This page only
// tests it for null, as the sign that a host has handed one over.
void ZLVDriveRecordPageViewController::setFileData(_FILEDATA* record)
{
    m_fileData = record;
    displayFileData();
}

void ZLVDriveRecordPageViewController::displayFileData()
{
    if (!m_fileData || !m_firstLoad)
        return;
    // Cleared before the path is checked, so the read or the warning comes once, however often a
    // host hands over a record.
    m_firstLoad = false;
    if (!m_FlashDataFilePath.isEmpty() && QFileInfo::exists(m_FlashDataFilePath)) {
        // The host names itself right after handing over the record; the read waits for that,
        // so that it runs under the host's overlay.
        QMetaObject::invokeMethod(this, &ZLVDriveRecordPageViewController::loadFlashDataFile, Qt::QueuedConnection);
        return;
    }
    showSimpleAlertSheet(window(), QStringLiteral("Alarm"), ZLVStrings::text("setting.flashdata.warning"));
}

void ZLVDriveRecordPageViewController::populate()
{
    if (m_fileData)
        validateUserInput();
}

std::optional<QString> ZLVDriveRecordPageViewController::validateUserInput()
{
    return std::nullopt;
}

void ZLVDriveRecordPageViewController::setMainController(ZLVSettingController* controller)
{
    m_mainController = controller;
}

// The host is held by plain pointer and called when work starts and ends, so it must outlive that
// work or be replaced by null first.
void ZLVDriveRecordPageViewController::setPageHost(ZLVDriveRecordPageHost* host)
{
    m_pageHost = host;
}

void ZLVDriveRecordPageViewController::onHide()
{
    dropMapWindowController();
}

void ZLVDriveRecordPageViewController::openFileDialog()
{
    dropMapWindowController();
    const QString folder = m_FlashDataFilePath.isEmpty() ? QDir::homePath() : QFileInfo(m_FlashDataFilePath).absolutePath();
    auto* panel = new QFileDialog(window(), ZLVStrings::text("open"), folder);
    panel->setObjectName(QStringLiteral("openPanel"));
    panel->setAcceptMode(QFileDialog::AcceptOpen);
    panel->setFileMode(QFileDialog::ExistingFile);
    panel->setNameFilter(nameFilterFor(m_pFalshSaveValue->fileExtension()));
    panel->setAttribute(Qt::WA_DeleteOnClose);
    panel->setWindowModality(Qt::WindowModal);
    // open() returns at once and the choice arrives here later. Cancelling does not emit this
    // signal, so the path and the table stay as they were.
    connect(panel, &QFileDialog::fileSelected, this, [this](const QString& path) {
        if (path.isEmpty())
            return;
        m_FlashDataFilePath = path;
        loadFlashDataFile();
    });
    panel->open();
}

void ZLVDriveRecordPageViewController::loadFlashDataFile()
{
    if (m_FlashDataFilePath.isEmpty())
        return;
    showLoading(kLoadingTitle);
    // The counter is changed and compared on the main thread only, so it needs no lock. If read 4
    // is still running when read 5 starts, the result of 4 is dropped and that of 5 taken, in
    // whichever order they finish.
    const quint64 request = ++m_latestRequest;
    const QString path = m_FlashDataFilePath;
    // The worker fills a new object, so the table keeps showing the old records during the read
    // and still has them if it fails.
    std::shared_ptr<ZLVDriveRecordFile> file = m_createFile();
    const QPointer<ZLVDriveRecordPageViewController> self(this);
    QThreadPool::globalInstance()->start([self, request, path, file] {
        std::string error;
        const bool ok = file->readFile(path.toStdString(), error);
        if (!ok)
            qCWarning(zlvRecordsLog).noquote() << QStringLiteral("fopen fail:%1").arg(path);
        handToPage(self, [request, file, ok](ZLVDriveRecordPageViewController& page) {
            page.flashDataFileRead(request, file, ok);
        });
    });
}

void ZLVDriveRecordPageViewController::flashDataFileRead(quint64 request,
                                                         const std::shared_ptr<const ZLVDriveRecordFile>& file, bool ok)
{
    // A newer read or export has started meanwhile: its own result ends the overlay.
    if (request != m_latestRequest)
        return;
    if (ok) {
        // Set before fitColumnsToTexts, which measures the cell texts through this member.
        m_pFalshSaveValue = file;
        m_bFlashDataAccess = true;
        m_model->setFile(file);
        fitColumnsToTexts();
        // Laid out now rather than after the first paint, which would then be drawn twice.
        m_tableView->doItemsLayout();
    }
    // The overlay goes after a failed read too, and before the signal, so receivers find the page
    // uncovered and the table settled.
    hideLoading();
    emit flashDataFileLoaded(ok);
}

void ZLVDriveRecordPageViewController::onSaveCSVFile()
{
    dropMapWindowController();
    if (flashDataNum() > 0)
        openSavePanel();
}

void ZLVDriveRecordPageViewController::openSavePanel()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    auto* panel = new QFileDialog(window(), ZLVStrings::text("export"), folder);
    panel->setObjectName(QStringLiteral("savePanel"));
    panel->setAcceptMode(QFileDialog::AcceptSave);
    panel->setFileMode(QFileDialog::AnyFile);
    panel->setNameFilter(QStringLiteral("*.csv"));
    panel->setDefaultSuffix(QStringLiteral("csv"));
    panel->selectFile(QString::fromLatin1(m_pFalshSaveValue->proposedExportName()) + QStringLiteral(".csv"));
    panel->setAttribute(Qt::WA_DeleteOnClose);
    panel->setWindowModality(Qt::WindowModal);
    connect(panel, &QFileDialog::fileSelected, this, [this](const QString& path) {
        if (!path.isEmpty())
            writeCSVFile(path);
    });
    panel->open();
}

void ZLVDriveRecordPageViewController::writeCSVFile(const QString& path)
{
    showLoading(kSavingTitle);
    const quint64 request = ++m_latestRequest;
    std::vector<std::string> titles;
    for (const QString& title : m_columnNames)
        titles.push_back(title.toStdString());
    // This reference keeps the records alive for the worker even if a later read replaces them on
    // the page or the page is destroyed.
    const std::shared_ptr<const ZLVDriveRecordFile> file = m_pFalshSaveValue;
    const QPointer<ZLVDriveRecordPageViewController> self(this);
    QThreadPool::globalInstance()->start([self, request, path, file, titles] {
        std::string error;
        const bool ok = ZLVDriveRecordCsvExport(*file, titles).writeCSVFile(path.toStdString(), error);
        if (!ok)
            qCWarning(zlvRecordsLog).noquote() << QString::fromStdString(error);
        handToPage(self, [request, ok](ZLVDriveRecordPageViewController& page) { page.csvFileDone(request, ok); });
    });
}

void ZLVDriveRecordPageViewController::csvFileDone(quint64 request, bool ok)
{
    // Reads and exports share one counter, so a newer request of either kind now owns the overlay;
    // the overtaken export gives neither message nor signal.
    if (request != m_latestRequest)
        return;
    hideLoading();
    // A failed write is said as such: the old file, if any, is still there unchanged.
    const char* textKey = ok ? "msg.saved" : "msg.file_open_fail";
    // Tied to the page, so no message appears if the page is gone by then. The signal below is
    // sent at once, ahead of the message.
    QTimer::singleShot(kSavedAlertDelayMs, this, [this, ok, textKey] {
        if (ok)
            showSuccessSheet(window(), QStringLiteral("ZELVO"), ZLVStrings::text(textKey), nullptr);
        else
            showSimpleAlertSheet(window(), QStringLiteral("ZELVO"), ZLVStrings::text(textKey));
    });
    emit csvFileWritten(ok);
}

void ZLVDriveRecordPageViewController::doubleClickTableRow(qint64 row)
{
    qCInfo(zlvRecordsLog).noquote() << QStringLiteral("rowNum=%1").arg(row);
    // The row can be -1, from a double-click below the last one. Where no position comes back, the
    // log line is all that happens.
    if (const auto position = m_pFalshSaveValue->positionOfRow(row))
        showRowOnMap(*position);
}

void ZLVDriveRecordPageViewController::showRowOnMap(const ZLVDriveRecordPosition& position)
{
    // The route is collected only when the window is made; later double-clicks reuse both until
    // dropMapWindowController runs.
    if (!m_mapWindowController) {
        m_mapWindowController = std::make_unique<ZLVMapWindowController>();
        m_mapWindowController->updateRoute(routePoints());
        m_mapWindowController->showWindow();
        m_mapWindowController->moveWindowRightBy(window()->frameGeometry());
    } else {
        // The user may have moved it: it stays where it is.
        m_mapWindowController->showWindow();
    }
    // A zero in either coordinate counts as no position: the window is shown, but the map is not
    // sent there.
    if (position.latitude != 0.0 && position.longitude != 0.0)
        m_mapWindowController->updateMapLat(position.latitude, position.longitude);
}

std::vector<std::pair<double, double>> ZLVDriveRecordPageViewController::routePoints() const
{
    std::vector<std::pair<double, double>> points;
    for (qint64 row = 0; row < flashDataNum(); ++row) {
        const auto position = m_pFalshSaveValue->positionOfRow(row);
        // The same zero test as in showRowOnMap. The pair holds the longitude first, while
        // updateMapLat takes the latitude first: latitude 48.1 and longitude 11.5 are stored as
        // (11.5, 48.1).
        if (position && position->latitude != 0.0 && position->longitude != 0.0)
            points.emplace_back(position->longitude, position->latitude);
    }
    return points;
}

// Runs when the page is hidden and before the open and export dialogs. The next double-click then
// builds a new window with the route of the file shown at that time.
void ZLVDriveRecordPageViewController::dropMapWindowController()
{
    m_mapWindowController.reset();
}

QString ZLVDriveRecordPageViewController::stringForColumnIndex(int column, qint64 row) const
{
    return QString::fromStdString(m_pFalshSaveValue->stringForColumnIndex(column, row));
}

bool ZLVDriveRecordPageViewController::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_tableView->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        const auto* click = static_cast<QMouseEvent*>(event);
        if (click->button() == Qt::LeftButton)
            doubleClickTableRow(m_tableView->rowAt(click->position().toPoint().y()));
    } else if (watched == m_tableView && event->type() == QEvent::KeyPress) {
        // The keyboard's way to the map: Return on the current row.
        const int key = static_cast<QKeyEvent*>(event)->key();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && m_tableView->currentIndex().isValid()) {
            doubleClickTableRow(m_tableView->currentIndex().row());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// The settings window takes precedence if both hosts are set; with neither, the work runs without
// an overlay. m_mainController is a QPointer and turns null if that window is deleted. hideLoading
// has to choose in the same order, or the overlay would stay up.
void ZLVDriveRecordPageViewController::showLoading(const QString& title)
{
    if (m_mainController)
        m_mainController->showLoading(title);
    else if (m_pageHost)
        m_pageHost->showLoading(title);
}

void ZLVDriveRecordPageViewController::hideLoading()
{
    if (m_mainController)
        m_mainController->hideLoading();
    else if (m_pageHost)
        m_pageHost->hideLoading();
}
