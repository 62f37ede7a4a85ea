// The radio grid: a cell chosen with the mouse or the arrow keys is announced by row and column, a
// cell chosen through code is not; reshaping, the single tab stop, the disabled state and what
// assistive tools read.

#include "controls/ZLVRadioGrid.h"

#include <QApplication>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

namespace {

using Cell = QPair<int, int>;
// Row-major, the order setCellTitles fills the grid in: index 3, "Bottom right", belongs to row 3
// / 2 = 1 and column 3 % 2 = 1.
const QStringList kCorners = {QStringLiteral("Top left"), QStringLiteral("Top right"),
                              QStringLiteral("Bottom left"), QStringLiteral("Bottom right")};
// No choice, both as an argument to setSelectedCell and as what the two getters report together
// afterwards.
const Cell kNone{-1, -1};

// A window holding a line edit, a 2 x 2 grid of corners and another line edit, shown and active.
struct Rig {
    // Must stay the first member: the widgets below are initialised in declaration order and take
    // its address as their parent. As their parent it also deletes them, so the plain pointers
    // need no clean-up.
    QWidget window;
    QLineEdit* before = new QLineEdit(&window);
    ZLVRadioGrid* grid = new ZLVRadioGrid(&window);
    QLineEdit* after = new QLineEdit(&window);

    Rig()
    {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(before);
        layout->addWidget(grid);
        layout->addWidget(after);
        grid->setGrid(2, 2);
        grid->setCellTitles(kCorners);
        window.show();
        // Activation is only requested here and may arrive later, so tests that rely on keyboard
        // focus wait for the active window first.
        window.activateWindow();
    }

    // The cells in use, row-major (replaced ones linger hidden until they are deleted).
    QList<QRadioButton*> cells() const
    {
        QList<QRadioButton*> shown;
        // findChildren follows the order of the grid's child list, so the result is row-major only
        // while the grid adds its cells in that order.
        for (QRadioButton* cell : grid->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly))
            if (!cell->isHidden())
                shown.append(cell);
        return shown;
    }

    // With two columns, cell (1, 0) is index 1 * 2 + 0 = 2. The cell must lie inside the grid:
    // kNone would give index -3.
    QRadioButton* cell(Cell at) const { return cells()[at.first * grid->columnCount() + at.second]; }
    Cell selected() const { return {grid->selectedRow(), grid->selectedColumn()}; }
    // Counts the buttons' own states, apart from what selected() reports, so a former choice left
    // checked shows up as 2.
    int checkedCount() const
    {
        // Kept in a local because cells() builds a new list on each call, and begin() and end()
        // must come from the same one.
        const QList<QRadioButton*> all = cells();
        return int(std::count_if(all.begin(), all.end(), [](const QRadioButton* cell) { return cell->isChecked(); }));
    }
};

// Turns the recorded signals into cells in the order they were emitted, so one comparison with a
// list checks both how many there were and what they carried.
QList<Cell> announced(const QSignalSpy& spy)
{
    QList<Cell> cells;
    for (const QList<QVariant>& arguments : spy)
        cells.append({arguments.at(0).toInt(), arguments.at(1).toInt()});
    return cells;
}

} // namespace

// A slot with a _data partner runs once for each of its rows, and each run builds its own Rig, so
// no choice carries over from one row to the next.
class ZLVRadioGridTest : public QObject {
    Q_OBJECT
private slots:
    void clickChoosesTheCell_data();
    void clickChoosesTheCell();
    void keysMoveBetweenCells_data();
    void keysMoveBetweenCells();
    void settingTheCellIsSilent_data();
    void settingTheCellIsSilent();
    void reshapingKeepsOrClearsTheChoice_data();
    void reshapingKeepsOrClearsTheChoice();
    void gridIsOneTabStop();
    void disabledGridIgnoresInput();
    void toolTipsAndAccessibleNamesFollowTheTitles();
};

void ZLVRadioGridTest::clickChoosesTheCell_data()
{
    QTest::addColumn<Cell>("initial");
    QTest::addColumn<Cell>("clicked");
    QTest::newRow("first choice") << kNone << Cell{1, 0};
    QTest::newRow("across a row and a column") << Cell{0, 0} << Cell{1, 1};
    QTest::newRow("the chosen cell again") << Cell{0, 1} << Cell{0, 1};
}

void ZLVRadioGridTest::clickChoosesTheCell()
{
    QFETCH(Cell, initial);
    QFETCH(Cell, clicked);
    Rig rig;
    rig.grid->setSelectedCell(initial.first, initial.second);
    QList<Cell> selectionSeenBySlot;
    // Reads the grid's selection while the signal is being delivered. Going from (0, 0) to (1, 1),
    // a grid that emitted before updating itself would record (0, 0) here, though the checks made
    // afterwards would still pass.
    connect(rig.grid, &ZLVRadioGrid::cellSelected, rig.grid, [&] { selectionSeenBySlot.append(rig.selected()); });
    QSignalSpy spy(rig.grid, &ZLVRadioGrid::cellSelected);

    QTest::mouseClick(rig.cell(clicked), Qt::LeftButton);

    // Exactly one announcement, also when the clicked cell was already the chosen one.
    QCOMPARE(announced(spy), QList<Cell>{clicked});
    QCOMPARE(selectionSeenBySlot, QList<Cell>{clicked});
    QCOMPARE(rig.selected(), clicked);
    QVERIFY(rig.cell(clicked)->isChecked());
    QCOMPARE(rig.checkedCount(), 1);
}

void ZLVRadioGridTest::keysMoveBetweenCells_data()
{
    QTest::addColumn<Cell>("initial");
    QTest::addColumn<int>("key");
    QTest::addColumn<Cell>("expected");
    QTest::addColumn<bool>("isAnnounced");
    QTest::newRow("Right") << Cell{0, 0} << int(Qt::Key_Right) << Cell{0, 1} << true;
    QTest::newRow("Down") << Cell{0, 1} << int(Qt::Key_Down) << Cell{1, 1} << true;
    QTest::newRow("Left") << Cell{1, 1} << int(Qt::Key_Left) << Cell{1, 0} << true;
    QTest::newRow("Up") << Cell{1, 0} << int(Qt::Key_Up) << Cell{0, 0} << true;
    // Wrapping in row-major order would lead from (0, 1) to (1, 0); staying put must also stay
    // silent.
    QTest::newRow("Right at the edge does not wrap") << Cell{0, 1} << int(Qt::Key_Right) << Cell{0, 1} << false;
    QTest::newRow("Down at the bottom stays") << Cell{1, 0} << int(Qt::Key_Down) << Cell{1, 0} << false;
    // End means the last cell of the whole grid, not of the row, which would be (0, 1).
    QTest::newRow("End") << Cell{0, 0} << int(Qt::Key_End) << Cell{1, 1} << true;
    QTest::newRow("Home") << Cell{1, 1} << int(Qt::Key_Home) << Cell{0, 0} << true;
    // With no choice the focus rests on the first cell, so Down leads from (0, 0) to (1, 0) rather
    // than choosing (0, 0).
    QTest::newRow("Down from no choice") << kNone << int(Qt::Key_Down) << Cell{1, 0} << true;
    QTest::newRow("Space on the focused cell") << kNone << int(Qt::Key_Space) << Cell{0, 0} << true;
    QTest::newRow("Enter on the focused cell") << kNone << int(Qt::Key_Return) << Cell{0, 0} << true;
}

void ZLVRadioGridTest::keysMoveBetweenCells()
{
    QFETCH(Cell, initial);
    QFETCH(int, key);
    QFETCH(Cell, expected);
    QFETCH(bool, isAnnounced);
    Rig rig;
    // Without an active window there may be no focus widget, and the key click below would have no
    // target.
    QVERIFY(QTest::qWaitForWindowActive(&rig.window));
    rig.grid->setSelectedCell(initial.first, initial.second);
    rig.grid->setFocus();
    QSignalSpy spy(rig.grid, &ZLVRadioGrid::cellSelected);

    // The key goes to whichever cell received the focus given to the grid, as a real key press
    // would.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));

    QCOMPARE(announced(spy), isAnnounced ? QList<Cell>{expected} : QList<Cell>{});
    QCOMPARE(rig.selected(), expected);
    QCOMPARE(rig.checkedCount(), 1);
    // Focus must end on the chosen cell, or the next arrow key would start from a different place
    // than the user sees.
    QCOMPARE(QApplication::focusWidget(), rig.cell(expected));
}

void ZLVRadioGridTest::settingTheCellIsSilent_data()
{
    QTest::addColumn<Cell>("value");
    QTest::addColumn<Cell>("expected");
    QTest::newRow("another cell") << Cell{1, 1} << Cell{1, 1};
    QTest::newRow("none") << kNone << kNone;
    QTest::newRow("row outside") << Cell{2, 0} << kNone;
    // Row and column need separate range checks: (0, 2) flattens to index 2, which is the valid
    // cell (1, 0).
    QTest::newRow("column outside") << Cell{0, 2} << kNone;
    // Likewise (1, -1) flattens to index 1, the cell (0, 1) that is already chosen, yet the choice
    // must be cleared.
    QTest::newRow("negative column") << Cell{1, -1} << kNone;
}

void ZLVRadioGridTest::settingTheCellIsSilent()
{
    QFETCH(Cell, value);
    QFETCH(Cell, expected);
    Rig rig;
    // No row expects (0, 1), so a call that did nothing would fail in each of them.
    rig.grid->setSelectedCell(0, 1);
    QSignalSpy spy(rig.grid, &ZLVRadioGrid::cellSelected);

    rig.grid->setSelectedCell(value.first, value.second);

    QCOMPARE(spy.count(), 0);
    QCOMPARE(rig.selected(), expected);
    QCOMPARE(rig.checkedCount(), expected == kNone ? 0 : 1);
}

void ZLVRadioGridTest::reshapingKeepsOrClearsTheChoice_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("columns");
    QTest::addColumn<Cell>("expected");
    QTest::addColumn<QStringList>("titles");
    QTest::newRow("same shape") << 2 << 2 << Cell{1, 1} << kCorners;
    // The column count is unchanged, so index 3 stays (1, 1); the two added cells start with empty
    // titles.
    QTest::newRow("more rows keep a cell still inside") << 3 << 2 << Cell{1, 1}
                                                       << (kCorners + QStringList{QString(), QString()});
    // Row-major, the chosen index 3 becomes cell (0, 3) of a single row.
    QTest::newRow("one row of four") << 1 << 4 << Cell{0, 3} << kCorners;
    // Two cells hold indexes 0 and 1, so the chosen index 3 has nowhere to go; the first two
    // titles stay.
    QTest::newRow("fewer cells clear it") << 1 << 2 << kNone << kCorners.mid(0, 2);
    QTest::newRow("no rows") << 0 << 5 << kNone << QStringList{};
}

void ZLVRadioGridTest::reshapingKeepsOrClearsTheChoice()
{
    QFETCH(int, rows);
    QFETCH(int, columns);
    QFETCH(Cell, expected);
    QFETCH(QStringList, titles);
    Rig rig;
    rig.grid->setSelectedCell(1, 1);
    QSignalSpy spy(rig.grid, &ZLVRadioGrid::cellSelected);

    rig.grid->setGrid(rows, columns);

    // Losing the choice through a reshape is a change made by code, so it is not announced either.
    QCOMPARE(spy.count(), 0);
    QCOMPARE(rig.selected(), expected);
    // Flattened with the new column count: (0, 3) in four columns is 0 * 4 + 3 = 3, the index (1,
    // 1) had in two columns.
    const int chosenIndex = expected == kNone ? -1 : expected.first * columns + expected.second;
    const QList<QRadioButton*> cells = rig.cells();
    // A mismatch ends the test here, before the loop could index past the titles.
    QCOMPARE(cells.size(), titles.size());
    for (int index = 0; index < cells.size(); ++index) {
        QCOMPARE(cells[index]->text(), titles[index]);
        QCOMPARE(cells[index]->isChecked(), index == chosenIndex);
    }
}

void ZLVRadioGridTest::gridIsOneTabStop()
{
    Rig rig;
    QVERIFY(QTest::qWaitForWindowActive(&rig.window));
    // Neither the first nor the last cell, so a grid that always took the focus at one of its ends
    // would be noticed from both directions.
    rig.grid->setSelectedCell(1, 0);
    rig.before->setFocus();

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), rig.cell({1, 0}));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), rig.after);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), rig.cell({1, 0}));
}

void ZLVRadioGridTest::disabledGridIgnoresInput()
{
    Rig rig;
    QVERIFY(QTest::qWaitForWindowActive(&rig.window));
    rig.grid->setSelectedCell(0, 0);
    // Focused while still enabled, so the grid is disabled in the middle of use.
    rig.grid->setFocus();
    rig.grid->setEnabled(false);
    QSignalSpy spy(rig.grid, &ZLVRadioGrid::cellSelected);

    for (QRadioButton* cell : rig.cells()) {
        QVERIFY(!cell->isEnabled());
        // Events go straight to the cells because a disabled widget does not keep the keyboard
        // focus.
        QTest::mouseClick(cell, Qt::LeftButton);
        for (const Qt::Key key : {Qt::Key_Down, Qt::Key_End, Qt::Key_Space, Qt::Key_Return})
            QTest::keyClick(cell, key);
    }

    QCOMPARE(spy.count(), 0);
    QCOMPARE(rig.selected(), Cell(0, 0));
}

void ZLVRadioGridTest::toolTipsAndAccessibleNamesFollowTheTitles()
{
    Rig rig;
    rig.grid->setCellAccessibleName(0, 1, QStringLiteral("Picture in the top right corner"));
    rig.grid->setCellToolTip(1, 0, QStringLiteral("Bottom left corner"));
    // Row 2 is one past the last; the call must leave the four tool tips below as they are.
    rig.grid->setCellToolTip(2, 0, QStringLiteral("outside: ignored"));

    // Each override replaces one text of one cell: cell 1 keeps its title as tool tip, and cell 2
    // keeps its title as accessible name.
    const QStringList names = {kCorners[0], QStringLiteral("Picture in the top right corner"), kCorners[2], kCorners[3]};
    const QStringList toolTips = {kCorners[0], kCorners[1], QStringLiteral("Bottom left corner"), kCorners[3]};
    const QList<QRadioButton*> cells = rig.cells();
    for (int index = 0; index < 4; ++index) {
        QCOMPARE(cells[index]->accessibleName(), names[index]);
        QCOMPARE(cells[index]->toolTip(), toolTips[index]);
    }
    QCOMPARE(rig.grid->cellTitle(1, 1), kCorners[3]);
    QCOMPARE(rig.grid->cellTitle(2, 0), QString());
}

// Supplies main() with a QApplication. The include after it brings in the meta-object code that a
// Q_OBJECT class defined in a source file needs.
QTEST_MAIN(ZLVRadioGridTest)
#include "ZLVRadioGridTest.moc"
