#pragma once

#include <QFileDialog>

// The chooser behind "Open card or folder…": it lists folders and recordings, and Open takes
// either, as the command line and a drop do. Open on a folder chooses that folder (a double
// click still walks into it); with nothing selected it chooses the folder on show. Drawn by Qt,
// not by the desktop, so that it wears the application's palette and texts.
class ZLVOpenCardDialog : public QFileDialog {
    Q_OBJECT
public:
    ZLVOpenCardDialog(QWidget* parent, const QString& startFolder);

    // The folder or file chosen; empty until the user has chosen.
    QString chosenPath() const { return m_chosenPath; }

    // Asks the user (window-modal) and returns the chosen path, empty when cancelled.
    static QString choose(QWidget* parent, const QString& startFolder);

public slots:
    void accept() override;

private:
    QString m_chosenPath;
};
