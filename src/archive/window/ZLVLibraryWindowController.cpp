/*
 * Gives the library window its behaviour: searching, playing and keeping recordings, changing the
 * folder and importing a card. search() is the centre, since changing the folder, keeping rows and
 * ending an import all lead back to it, and the table is filled from the index there. A Library is
 * opened for each search or keep and not held in between. m_import is set exactly while an import
 * is under way; it bars a second import and a change of folder until importEnded() clears it.
 */
#include "ZLVLibraryWindowController.h"

#include "ZLVLibraryImportTask.h"
#include "ZLVLibraryTableModel.h"
#include "ZLVLibraryWindow.h"

#include "archive/Library.h"
#include "archive/LibraryClock.h"
#include "archive/SqliteError.h"
#include "controls/ZLVStrings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>

#include <optional>

// Nothing is searched yet; the first show() does that. The model is a child of this object, so it
// is deleted after the window whose table uses it.
ZLVLibraryWindowController::ZLVLibraryWindowController(QString libraryFolder, QObject* parent)
    : QObject(parent)
    , m_libraryFolder(std::move(libraryFolder))
    , m_window(std::make_unique<ZLVLibraryWindow>())
    , m_model(new ZLVLibraryTableModel(this))
{
    m_window->table->setModel(m_model);
    showFolder();
    setImportControls(false);
    connectControls();
}

// The import's thread ends before the window it reports to.
ZLVLibraryWindowController::~ZLVLibraryWindowController()
{
    // This cancels the import and waits for its thread, so closing can take until the import next
    // looks at its flag.
    m_import.reset();
}

void ZLVLibraryWindowController::connectControls()
{
    ZLVLibraryWindow& window = *m_window;
    connect(window.searchButton, &QPushButton::clicked, this, &ZLVLibraryWindowController::search);
    connect(window.nearField, &QLineEdit::returnPressed, this, &ZLVLibraryWindowController::search);
    connect(window.fromField, &QLineEdit::returnPressed, this, &ZLVLibraryWindowController::search);
    connect(window.toField, &QLineEdit::returnPressed, this, &ZLVLibraryWindowController::search);
    connect(window.showAllButton, &QPushButton::clicked, this, &ZLVLibraryWindowController::showAll);
    connect(window.table, &QTableView::activated, this, [this](const QModelIndex& index) { playRow(index.row()); });
    connect(window.keepButton, &QPushButton::clicked, this, &ZLVLibraryWindowController::keepSelected);
    // The folder is read at the click, so the signal carries the current one even after a change.
    connect(window.showInListButton, &QPushButton::clicked, this, [this] { emit showInListRequested(m_libraryFolder); });
    connect(window.importButton, &QPushButton::clicked, this, &ZLVLibraryWindowController::startImportFromButton);
    connect(window.cancelButton, &QPushButton::clicked, this, &ZLVLibraryWindowController::cancelImport);
    connect(window.folderButton, &QPushButton::clicked, this, &ZLVLibraryWindowController::chooseFolder);
}

void ZLVLibraryWindowController::showFolder()
{
    m_window->folderLabel->setText(ZLVStrings::format("library.folder_fmt", QDir::toNativeSeparators(m_libraryFolder)));
}

bool ZLVLibraryWindowController::setLibraryFolder(const QString& folder)
{
    // A running import keeps the folder it was given, so a switch now would leave the window
    // showing another library than the one being filled.
    if (m_import)
        return false;
    m_libraryFolder = folder;
    showFolder();
    showAll();
    return true;
}

void ZLVLibraryWindowController::chooseFolder()
{
    const QString folder = m_chooseFolder ? m_chooseFolder() : QString();
    // QDir compares folders rather than spellings, so a trailing slash is no change. The switch is
    // the last condition, and the signal goes out only if it was accepted.
    if (!folder.isEmpty() && QDir(folder) != QDir(m_libraryFolder) && setLibraryFolder(folder))
        emit libraryFolderChosen(folder);
}

void ZLVLibraryWindowController::show()
{
    // A search made before the window is first shown counts as a listing; calling showAll() here
    // would wipe its filters.
    if (!m_listed)
        showAll();
    m_window->show();
    m_window->raise();
    m_window->activateWindow();
}

namespace {

// Reads "latitude, longitude" in degrees with decimal points. "37.5665, 126.9780" gives two parts
// and is accepted; "37,5, 127,0" gives four and is refused. The limits themselves, 90 and 180, are
// allowed.
std::optional<ZLVGeoPosition> placeOf(const QString& text)
{
    const QStringList parts = text.split(QLatin1Char(','));
    if (parts.size() != 2)
        return std::nullopt;
    bool latitudeOk = false;
    bool longitudeOk = false;
    const double latitude = parts[0].trimmed().toDouble(&latitudeOk);
    const double longitude = parts[1].trimmed().toDouble(&longitudeOk);
    if (!latitudeOk || !longitudeOk || std::abs(latitude) > 90 || std::abs(longitude) > 180)
        return std::nullopt;
    return ZLVGeoPosition{latitude, longitude};
}

} // namespace

void ZLVLibraryWindowController::search()
{
    ZLVLibraryWindow& window = *m_window;
    LibrarySearch query;
    const QString from = window.fromField->text().trimmed();
    const QString to = window.toField->text().trimmed();
    // The condition stores the parsed date and tests it in one go. A date that cannot be read ends
    // the search here, with the old rows still in the table.
    if (!from.isEmpty() && !(query.from = LibraryClock::secondsOf(from.toStdString(), false))) {
        window.statusLabel->setText(ZLVStrings::text("library.bad_date"));
        return;
    }
    if (!to.isEmpty() && !(query.to = LibraryClock::secondsOf(to.toStdString(), true))) {
        window.statusLabel->setText(ZLVStrings::text("library.bad_date"));
        return;
    }
    // Entry 0 leaves the kind unset, so it does not filter; entry 3, events, becomes kind 2.
    if (window.kindChoice->currentIndex() > 0)
        query.kind = window.kindChoice->currentIndex() - 1;
    if (!window.nearField->text().trimmed().isEmpty()) {
        if (!(query.near = placeOf(window.nearField->text()))) {
            window.statusLabel->setText(ZLVStrings::text("library.bad_place"));
            return;
        }
        query.withinMetres = window.withinField->value();
    }
    // Set before the library is opened, so a folder that cannot be read is not tried again at each
    // show().
    m_listed = true;
    try {
        Library library(m_libraryFolder.toStdString(), Library::Access::Read);
        std::vector<LibrarySearchResult> results = library.index().search(query);
        // Without a place the list reads in time order, as the card's list does.
        if (!query.near)
            std::reverse(results.begin(), results.end());
        m_model->setResults(std::move(results));
        window.table->resizeColumnsToContents();
        // The count comes from the model because the results have been moved into it.
        window.statusLabel->setText(ZLVStrings::format("library.count_fmt", QString::number(m_model->rowCount())));
    } catch (const std::exception& error) {
        // Rows from an earlier search, perhaps of another folder, must not stay there to be played
        // or kept.
        m_model->setResults({});
        window.statusLabel->setText(ZLVStrings::format("library.unusable_fmt", QString::fromStdString(error.what())));
    }
}

void ZLVLibraryWindowController::searchNear(double latitude, double longitude)
{
    // The place goes through the field, so the user sees it and can change it, and the other
    // filters still apply. Six decimals are about 0.1 m of latitude.
    m_window->nearField->setText(QStringLiteral("%1, %2").arg(latitude, 0, 'f', 6).arg(longitude, 0, 'f', 6));
    search();
}

void ZLVLibraryWindowController::showAll()
{
    m_window->fromField->clear();
    m_window->toField->clear();
    m_window->kindChoice->setCurrentIndex(0);
    m_window->nearField->clear();
    // The distance needs no clearing, as it counts only together with a place.
    search();
}

void ZLVLibraryWindowController::playRow(int row)
{
    if (row < 0 || row >= m_model->rowCount())
        return;
    const LibrarySearchResult& result = m_model->resultAt(row);
    // After a place search, playing begins where the route came nearest: a start of 1000 and a
    // nearest time of 1045.5 give 45.5 seconds. Otherwise it begins at 0.
    const double seconds = result.distanceMetres && result.recording.start
        ? result.at - static_cast<double>(*result.recording.start)
        : 0.0;
    emit playRequested(QDir(m_libraryFolder).filePath(QString::fromStdString(result.recording.path)), seconds);
}

void ZLVLibraryWindowController::keepSelected()
{
    const QModelIndexList rows = m_window->table->selectionModel()->selectedRows();
    if (rows.isEmpty())
        return;
    try {
        Library library(m_libraryFolder.toStdString(), Library::Access::Write);
        // The row indexes stay valid through the loop, since the model is not refilled until
        // search() below.
        for (const QModelIndex& index : rows)
            library.keep(m_model->resultAt(index.row()).recording.path);
    } catch (const std::exception& error) {
        m_window->statusLabel->setText(ZLVStrings::format("library.unusable_fmt", QString::fromStdString(error.what())));
        // Leaving here keeps the message, which search() would replace. Rows handled before the
        // failure are not undone.
        return;
    }
    search();
}

void ZLVLibraryWindowController::startImportFromButton()
{
    QString card = m_openCard;
    // The open card is taken without asking, unless there is none or it is the library itself.
    if ((card.isEmpty() || QDir(card) == QDir(m_libraryFolder)) && m_chooseCard)
        card = m_chooseCard();
    if (!card.isEmpty())
        importCard(card);
}

void ZLVLibraryWindowController::importCard(const QString& cardFolder)
{
    if (m_import)
        return;
    m_import = std::make_unique<ZLVLibraryImportTask>(m_libraryFolder, cardFolder, m_window->eventsOnlyBox->isChecked());
    connect(m_import.get(), &ZLVLibraryImportTask::progressed, this, &ZLVLibraryWindowController::importProgressed,
            Qt::QueuedConnection);
    // importEnded() destroys the task, which joins the import's thread. It therefore has to run in
    // this object's thread: called directly from the import's thread, it would make that thread
    // wait for itself.
    connect(m_import.get(), &ZLVLibraryImportTask::finished, this, &ZLVLibraryWindowController::importEnded,
            Qt::QueuedConnection);
    // The estimate and its clock start afresh, so the pace of an earlier import does not colour
    // this one.
    m_estimate = PMProgressEstimate();
    m_importClock.start();
    m_window->importProgress->setValue(0);
    m_window->importRemaining->clear();
    m_window->statusLabel->setText(ZLVStrings::text("library.importing"));
    setImportControls(true);
    // Started last, when the signals are connected and the controls are set.
    m_import->start();
}

void ZLVLibraryWindowController::cancelImport()
{
    // This only asks. The task stays until its finished signal arrives, and importEnded() then
    // restores the controls.
    if (m_import)
        m_import->cancel();
}

void ZLVLibraryWindowController::importProgressed(quint64 bytesDone, quint64 bytesTotal, int recordingsDone,
                                                  int recordingsTotal)
{
    if (!m_import)
        return;
    // A total of zero counts as no progress instead of dividing by it. With 250 of 1000 bytes done
    // the share is 0.25 and the bar stands at 250.
    const double share = bytesTotal ? static_cast<double>(bytesDone) / static_cast<double>(bytesTotal) : 0.0;
    m_window->importProgress->setValue(static_cast<int>(share * 1000));
    // The text names the recording in hand: with 3 of 10 done it shows 4, and at 10 of 10 it stays
    // at 10.
    m_window->statusLabel->setText(
        ZLVStrings::format("library.importing_fmt", QString::number(recordingsDone + 1 > recordingsTotal ? recordingsTotal : recordingsDone + 1),
                           QString::number(recordingsTotal)));
    // The clock gives milliseconds and the estimate is passed seconds. With no estimate the label
    // keeps its last text.
    if (const std::optional<ZLVText> remaining = m_estimate.textFor(share, 0.0, 1.0, m_importClock.elapsed() / 1000.0))
        m_window->importRemaining->setText(ZLVStrings::text(*remaining));
}

void ZLVLibraryWindowController::importEnded(int status, int copied, int alreadyThere, int refused, const QString& problem)
{
    // The task's thread has sent its last signal: it can be joined now.
    m_import.reset();
    setImportControls(false);
    // The search comes before the closing text because it writes its own count into the same
    // label. It uses the filters as they stand, so a copied recording that does not match them is
    // not listed.
    search();
    QString text;
    switch (static_cast<LibraryImport::Status>(status)) {
    case LibraryImport::Status::Done:
        text = ZLVStrings::format("library.import_done_fmt", QString::number(copied), QString::number(alreadyThere));
        if (refused > 0)
            text += QStringLiteral(" — ") + ZLVStrings::format("library.import_refused_fmt", QString::number(refused));
        break;
    case LibraryImport::Status::Cancelled:
        text = ZLVStrings::text("library.import_cancelled");
        break;
    case LibraryImport::Status::Failed:
        text = ZLVStrings::format("library.import_failed_fmt", problem);
        break;
    }
    m_window->statusLabel->setText(text);
    // Sent last, when the task is gone and the controls are free, so a listener can start another
    // import or change the folder at once.
    emit importFinished(status);
}

// The controls that would disturb an import are disabled during it, and those that follow it are
// shown only then. The events-only choice is read once at the start, so changing it midway would
// do nothing.
void ZLVLibraryWindowController::setImportControls(bool importing)
{
    m_window->importButton->setEnabled(!importing);
    m_window->folderButton->setEnabled(!importing);
    m_window->eventsOnlyBox->setEnabled(!importing);
    m_window->importProgress->setVisible(importing);
    m_window->importRemaining->setVisible(importing);
    m_window->cancelButton->setVisible(importing);
}
