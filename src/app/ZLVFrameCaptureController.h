#pragma once

#include "app/ZLVSnapshotPrinter.h"

#include <QDialog>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTemporaryDir>

#include <memory>

class QBoxLayout;
class QPrinter;
class QWidget;
class ZLVPlayer;
class ZLVPrintPanel;

// Keeps the main player's current picture: saved as an image file where the user chooses, or
// printed. Both start from a snapshot written to a file in a folder private to this user and run,
// so no other user can put a link in its place.
class ZLVFrameCaptureController : public QObject {
    Q_OBJECT
public:
    // The name proposed for a saved picture; its format is the one the chosen name gives.
    static constexpr const char* kProposedName = "zelvo_capture.png";

    ZLVFrameCaptureController(ZLVPlayer& player1, QWidget& window, QObject* parent = nullptr);
    // With a print system of the caller's choice instead of the desktop's print server.
    ZLVFrameCaptureController(ZLVPlayer& player1, QWidget& window, std::unique_ptr<ZLVPrintSystem> printSystem,
                              QObject* parent = nullptr);
    ~ZLVFrameCaptureController() override;

    // Puts the capture and print buttons into the row in front of `before` (at its end when
    // `before` is not in it) and their shortcuts on the window.
    void addControls(QBoxLayout& row, QWidget* before);

    // Where the snapshot is written; the same file for every capture and print of this run.
    QString snapshotPath() const;

    // Only while the main player plays: takes the snapshot, asks where to save it, saves it and
    // opens the saved picture in the desktop's viewer. A failure is reported on the window.
    void captureVideo();
    // Only while the main player holds a recording (playing or paused): takes the snapshot and
    // opens the print panel on the window; printPanelDidEnd follows when it closes.
    void print();
    // The print settings, made on first use and kept, so each print panel starts from the last
    // choices; null when the print module cannot be loaded.
    QPrinter* loadPrintInfo();
    // Prints the snapshot when the panel was confirmed, or writes it to the PDF file chosen there.
    void printPanelDidEnd(int result);

    // The open print panel (Qt's print dialog), if any.
    QDialog* printPanel() const { return m_printPanel; }

signals:
    // A confirmed print panel was handled, with how it ended.
    void printFinished(ZLVSnapshotPrinter::Outcome outcome);

private:
    bool takeSnapshot();
    // The snapshot as a PDF file at `path`, laid out by the panel's settings; a failure is shown.
    ZLVSnapshotPrinter::Outcome writePdf(const QString& path, const ZLVPrintPanel& settings);
    QString chooseSavePath();
    // The print panel and its kept settings, from the print module on first use.
    ZLVPrintPanel* printSettings();

    ZLVPlayer& m_player1;
    QWidget& m_window;
    std::unique_ptr<ZLVPrintSystem> m_printSystem;
    ZLVSnapshotPrinter m_snapshotPrinter;
    QTemporaryDir m_snapshotFolder;
    std::unique_ptr<ZLVPrintPanel> m_printSettings;
    QPointer<QDialog> m_printPanel;
};
