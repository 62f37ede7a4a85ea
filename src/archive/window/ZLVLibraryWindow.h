#pragma once

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QTableView;

// The library window's controls, laid out; ZLVLibraryWindowController gives them their work.
// Every control has its accessible name and tooltip from the string table.
class ZLVLibraryWindow : public QWidget {
    Q_OBJECT
public:
    explicit ZLVLibraryWindow(QWidget* parent = nullptr);

    QLineEdit* fromField;
    QLineEdit* toField;
    QComboBox* kindChoice;
    QLineEdit* nearField;
    QSpinBox* withinField;
    QPushButton* searchButton;
    QPushButton* showAllButton;
    QTableView* table;
    QLabel* statusLabel;
    QLabel* folderLabel;
    QPushButton* folderButton;
    QPushButton* keepButton;
    QPushButton* showInListButton;
    QCheckBox* eventsOnlyBox;
    QPushButton* importButton;
    QProgressBar* importProgress;
    QLabel* importRemaining;
    QPushButton* cancelButton;
};
