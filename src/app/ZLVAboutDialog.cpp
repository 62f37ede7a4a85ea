/*
 * Builds a box of labels from the string table, with version numbers asked of Qt and libVLC at run
 * time. One table of components drives the credit lines, each made by formatting a text with a
 * version or by using the text alone. The static open function keeps at most one box per window by
 * looking for an existing child first.
 */
#include "ZLVAboutDialog.h"

#include "controls/ZLVStrings.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <vlc/vlc.h>

namespace {

// libVLC reports its version followed by a code name ("3.0.21 Vetinari"): the number is enough.
QString vlcVersion()
{
    const QString version = QString::fromUtf8(libvlc_get_version());
    return version.section(QLatin1Char(' '), 0, 0);
}

// A null version function marks a component without a version; componentLines then takes the text
// as it stands instead of formatting it.
struct Component {
    const char* lineKey; // "<name> %1: <licence>" or, without a version, "<name>: <licence>"
    QString (*version)();
};

// Qt and libVLC as they are loaded at run time; Leaflet as built into the map module.
const Component kComponents[] = {
    {"about.qt_fmt", [] { return QString::fromLatin1(qVersion()); }},
    {"about.vlc_fmt", vlcVersion},
    {"about.leaflet_fmt", [] { return QStringLiteral(ZELVO_LEAFLET_VERSION); }},
    {"about.map_data", nullptr},
};

constexpr int kIconSize = 64;
constexpr int kComponentIndent = 12; // the components read as a list under their heading

QLabel* addLabel(QVBoxLayout& layout, const QString& text)
{
    // Created without a parent: adding it to a layout already installed on the dialog hands it to
    // the dialog, which deletes it.
    auto* label = new QLabel(text);
    label->setWordWrap(true);
    layout.addWidget(label);
    return label;
}

} // namespace

QStringList ZLVAboutDialog::componentLines()
{
    QStringList lines;
    for (const Component& component : kComponents) {
        lines << (component.version ? ZLVStrings::format(component.lineKey, component.version())
                                    : ZLVStrings::text(component.lineKey));
    }
    return lines;
}

QString ZLVAboutDialog::versionText()
{
    return ZLVStrings::format("about.version_fmt", QCoreApplication::applicationVersion());
}

ZLVAboutDialog::ZLVAboutDialog(QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(ZLVStrings::text("about.title"));
    setAccessibleName(windowTitle());
    // Passing the dialog installs the layout at once, which addLabel relies on for the ownership
    // of its labels.
    auto* layout = new QVBoxLayout(this);

    auto* icon = new QLabel;
    icon->setPixmap(ZLVStrings::applicationIcon().pixmap(kIconSize, kIconSize));
    layout->addWidget(icon, 0, Qt::AlignHCenter);
    QLabel* name = addLabel(*layout, QStringLiteral("Zelvo Viewer"));
    QFont bold = name->font();
    bold.setBold(true);
    name->setFont(bold);
    addLabel(*layout, versionText());
    addLabel(*layout, ZLVStrings::text("about.summary"));
    addLabel(*layout, ZLVStrings::text("about.uses"));
    for (const QString& line : componentLines())
        addLabel(*layout, line)->setIndent(kComponentIndent);

    // The Close button has the reject role, so a click arrives as rejected and takes the same path
    // as Escape.
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close);
    QPushButton* close = buttons->button(QDialogButtonBox::Close);
    close->setText(ZLVStrings::text("about.close"));
    close->setAccessibleName(close->text());
    close->setToolTip(ZLVStrings::text("about.close_tip"));
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

ZLVAboutDialog* ZLVAboutDialog::open(QWidget* window)
{
    // The search is by type and among direct children only, so a box belonging to another window
    // is not picked up.
    auto* dialog = window->findChild<ZLVAboutDialog*>(QString(), Qt::FindDirectChildrenOnly);
    if (!dialog) {
        dialog = new ZLVAboutDialog(window);
        // Set here and not in the constructor, because only a box created on the heap by this
        // function may delete itself. After closing, the next call finds no child and builds a new
        // one.
        dialog->setAttribute(Qt::WA_DeleteOnClose);
    }
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
    return dialog;
}
