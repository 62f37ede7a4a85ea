/*
 * Gives the main window its title, a centred label without text and a 1280 by 720 size.
 */
#include "ZLVMainWindow.h"

#include <QLabel>

ZLVMainWindow::ZLVMainWindow(QWidget* parent)
    : QMainWindow(parent)
{
    setWindowTitle(QStringLiteral("Zelvo Viewer"));
    auto* placeholder = new QLabel(this);
    placeholder->setAlignment(Qt::AlignCenter);
    setCentralWidget(placeholder);
    resize(1280, 720);
}
