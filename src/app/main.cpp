#include "app/ZLVMainWindow.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Zelvo Viewer"));
    QApplication::setOrganizationName(QStringLiteral("Zelvo"));
    ZLVMainWindow window;
    window.show();
    return app.exec();
}
