#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>

// The About box: the viewer's version and the software it is built on (Qt, libVLC, Leaflet)
// and the map data, each with its version where it has one and its licence, as those licences
// ask to be credited.
class ZLVAboutDialog : public QDialog {
    Q_OBJECT
public:
    explicit ZLVAboutDialog(QWidget* parent = nullptr);

    // Shows the window's About box, raising it when it is open already.
    static ZLVAboutDialog* open(QWidget* window);

    // One line per component: name, version and licence, in the language of the texts.
    static QStringList componentLines();
    static QString versionText();
};
