#pragma once

#include <QMainWindow>

// The viewer's main window.
class ZLVMainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit ZLVMainWindow(QWidget* parent = nullptr);
};
