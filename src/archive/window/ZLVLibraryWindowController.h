#pragma once

#include "controls/PMProgressEstimate.h"

#include <QElapsedTimer>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class ZLVLibraryImportTask;
class ZLVLibraryTableModel;
class ZLVLibraryWindow;

// The library window's controller: lists the library's recordings (all of them, or those found
// by date, kind and place), marks recordings kept, imports a card with its progress, time
// remaining and Cancel, and asks the main window to play a recording from a moment or to show the
// library in its list. The index is read afresh for every listing, so an import by the command
// line shows as soon as the list is asked for again.
class ZLVLibraryWindowController : public QObject {
    Q_OBJECT
public:
    explicit ZLVLibraryWindowController(QString libraryFolder, QObject* parent = nullptr);
    ~ZLVLibraryWindowController() override;

    ZLVLibraryWindow* window() const { return m_window.get(); }
    ZLVLibraryTableModel* model() const { return m_model; }
    const QString& libraryFolder() const { return m_libraryFolder; }

    // Shows and raises the window, listing every recording the first time.
    void show();
    // Lists the recordings that match the fields.
    void search();
    // Fills in the place and lists every recording whose route passed it.
    void searchNear(double latitude, double longitude);
    // Clears the fields and lists every recording.
    void showAll();
    // The card the main window has open, imported by "Import Card..." (the chooser asks when it
    // is none or the library itself).
    void setOpenCard(const QString& folder) { m_openCard = folder; }
    void setCardChooser(std::function<QString()> chooser) { m_chooseCard = std::move(chooser); }
    // Asked by "Library Folder..." for another folder (empty: none chosen).
    void setFolderChooser(std::function<QString()> chooser) { m_chooseFolder = std::move(chooser); }
    // Lists the library in `folder` from now on; refused (false) while an import runs.
    bool setLibraryFolder(const QString& folder);
    // Imports the card; one import at a time.
    void importCard(const QString& cardFolder);
    void cancelImport();
    bool isImporting() const { return m_import != nullptr; }

signals:
    void playRequested(const QString& path, double secondsIntoRecording);
    void showInListRequested(const QString& folder);
    void importFinished(int status);
    // The user chose another folder for the library.
    void libraryFolderChosen(const QString& folder);

private:
    void connectControls();
    void playRow(int row);
    void keepSelected();
    void startImportFromButton();
    void importProgressed(quint64 bytesDone, quint64 bytesTotal, int recordingsDone, int recordingsTotal);
    void importEnded(int status, int copied, int alreadyThere, int refused, const QString& problem);
    void setImportControls(bool importing);
    void chooseFolder();
    void showFolder();

    QString m_libraryFolder;
    std::unique_ptr<ZLVLibraryWindow> m_window;
    ZLVLibraryTableModel* m_model;
    QString m_openCard;
    std::function<QString()> m_chooseCard;
    std::function<QString()> m_chooseFolder;
    std::unique_ptr<ZLVLibraryImportTask> m_import;
    PMProgressEstimate m_estimate;
    QElapsedTimer m_importClock;
    bool m_listed = false;
};
