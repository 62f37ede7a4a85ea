/*
 * Builds the library window: it creates the controls, gives them their names, limits and starting
 * values, and stacks them as a filter row, the table, an action row and an import row. No signal
 * is connected here; the controls are public members for the controller to use. Several settings
 * made here are relied on by the controller, such as the order of the kinds and the scale of the
 * progress bar.
 */
#include "ZLVLibraryWindow.h"

#include "controls/ZLVStrings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// The text key of a control is also where its accessible name and tooltip come from.
template <typename Control>
Control* named(Control* control, const char* objectName, const char* nameKey, const char* tipKey)
{
    control->setObjectName(QString::fromLatin1(objectName));
    control->setAccessibleName(ZLVStrings::text(nameKey));
    control->setToolTip(ZLVStrings::text(tipKey));
    // Handing back the same pointer with its own type lets the initializer list create, name and
    // store a control in one expression.
    return control;
}

// The buddy link lets a shortcut letter in the label's text move the focus to the control. The
// label has no parent until a layout takes it.
QLabel* labelFor(QWidget* control, const char* key)
{
    auto* label = new QLabel(ZLVStrings::text(key));
    label->setBuddy(control);
    return label;
}

} // namespace

// The controls start without a parent and get one when the layouts are installed below. A button
// uses one text key for both its face and its accessible name.
ZLVLibraryWindow::ZLVLibraryWindow(QWidget* parent)
    : QWidget(parent, Qt::Window)
    , fromField(named(new QLineEdit, "libraryFromField", "library.from", "library.date_tip"))
    , toField(named(new QLineEdit, "libraryToField", "library.to", "library.date_tip"))
    , kindChoice(named(new QComboBox, "libraryKindChoice", "library.kind", "library.kind_tip"))
    , nearField(named(new QLineEdit, "libraryNearField", "library.near", "library.near_tip"))
    , withinField(named(new QSpinBox, "libraryWithinField", "library.within", "library.within_tip"))
    , searchButton(named(new QPushButton(ZLVStrings::text("library.search")), "librarySearchButton", "library.search",
                         "library.search_tip"))
    , showAllButton(named(new QPushButton(ZLVStrings::text("library.clear")), "libraryShowAllButton", "library.clear",
                          "library.clear_tip"))
    , table(named(new QTableView, "libraryTable", "library.window_title", "library.table_tip"))
    , statusLabel(named(new QLabel, "libraryStatusLabel", "library.status", "library.status_tip"))
    , folderLabel(named(new QLabel, "libraryFolderLabel", "library.folder_label", "library.folder_tip"))
    , folderButton(named(new QPushButton(ZLVStrings::text("library.folder")), "libraryFolderButton", "library.folder",
                         "library.folder_tip"))
    , keepButton(named(new QPushButton(ZLVStrings::text("library.keep")), "libraryKeepButton", "library.keep",
                       "library.keep_tip"))
    , showInListButton(named(new QPushButton(ZLVStrings::text("library.show_in_list")), "libraryShowInListButton",
                             "library.show_in_list", "library.show_in_list_tip"))
    , eventsOnlyBox(named(new QCheckBox(ZLVStrings::text("library.events_only")), "libraryEventsOnlyBox",
                          "library.events_only", "library.events_only_tip"))
    , importButton(named(new QPushButton(ZLVStrings::text("library.import")), "libraryImportButton", "library.import",
                         "library.import_tip"))
    , importProgress(named(new QProgressBar, "libraryImportProgress", "library.progress", "library.progress_tip"))
    , importRemaining(named(new QLabel, "libraryImportRemaining", "library.remaining", "library.progress_tip"))
    , cancelButton(named(new QPushButton(ZLVStrings::text("library.cancel")), "libraryCancelButton", "library.cancel",
                         "library.cancel_tip"))
{
    setObjectName(QStringLiteral("libraryWindow"));
    setWindowTitle(ZLVStrings::text("library.window_title"));
    setAccessibleName(ZLVStrings::text("library.window_title"));
    fromField->setPlaceholderText(QStringLiteral("YYYY-MM-DD"));
    toField->setPlaceholderText(QStringLiteral("YYYY-MM-DD"));
    nearField->setPlaceholderText(QStringLiteral("37.5665, 126.9780"));
    // The order carries meaning: entry 0 is any kind, and the search takes 1 from the index of the
    // others, so parking at index 2 asks for kind 1.
    for (const char* key : {"library.kind_any", "library.kind_always", "library.kind_parking", "library.kind_event"})
        kindChoice->addItem(ZLVStrings::text(key));
    // The range must come before the value: a new spin box stops at 99 and would cut 100 down to
    // that. The lower limit also keeps a search distance from being zero.
    withinField->setRange(1, 100000);
    withinField->setValue(100);
    withinField->setSuffix(QStringLiteral(" m"));
    // Keeping works on selectedRows(), which lists only rows selected across all their columns, so
    // a click has to take the whole row.
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    // No click or key opens an editor, which leaves activating a row free to mean playing it.
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The order comes from the search; clicking a header does not change it.
    table->setSortingEnabled(false);
    table->verticalHeader()->hide();
    table->horizontalHeader()->setStretchLastSection(true);
    // The bar counts thousandths of the import, not bytes, whose number could exceed an int: half
    // done is 500.
    importProgress->setRange(0, 1000);
    importProgress->setTextVisible(false);

    auto* filters = new QHBoxLayout;
    filters->addWidget(labelFor(fromField, "library.from"));
    filters->addWidget(fromField);
    filters->addWidget(labelFor(toField, "library.to"));
    filters->addWidget(toField);
    filters->addWidget(labelFor(kindChoice, "library.kind"));
    filters->addWidget(kindChoice);
    filters->addWidget(labelFor(nearField, "library.near"));
    // The place field takes the spare width of the row, as its text is the longest.
    filters->addWidget(nearField, 1);
    filters->addWidget(labelFor(withinField, "library.within"));
    filters->addWidget(withinField);
    filters->addWidget(searchButton);
    filters->addWidget(showAllButton);

    auto* actions = new QHBoxLayout;
    actions->addWidget(statusLabel, 1);
    actions->addWidget(keepButton);
    actions->addWidget(showInListButton);

    auto* importRow = new QHBoxLayout;
    importRow->addWidget(folderLabel);
    importRow->addWidget(folderButton);
    importRow->addWidget(eventsOnlyBox);
    importRow->addWidget(importButton);
    importRow->addWidget(importProgress, 1);
    importRow->addWidget(importRemaining);
    importRow->addWidget(cancelButton);

    // Made with the window as parent, this layout becomes the window's own. Adding the rows to it
    // makes their controls children of the window, which then deletes them.
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(filters);
    // Only the table has a stretch factor here, so extra height goes to it.
    layout->addWidget(table, 1);
    layout->addLayout(actions);
    layout->addLayout(importRow);
    setMinimumSize(720, 360);
    resize(960, 540);
}
