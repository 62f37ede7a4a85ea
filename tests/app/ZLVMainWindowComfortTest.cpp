// The main window's everyday comfort on real recordings: the empty state of a first start and the
// cards it offers, what the viewer remembers between starts, the open dialog, the list's keys,
// the readout captions and the graph legend, the palette of dialogs, and the size readout after
// full screen.
#include "MainWindowRig.h"

#include "app/CustomWindow.h"
#include "app/ZLVAppDelegate.h"
#include "app/ZLVDarkPalette.h"
#include "app/ZLVEmptyStateView.h"
#include "app/ZLVOpenCardDialog.h"
#include "app/ZLVRecentCardsMenu.h"
#include "app/ZLVViewerPreferences.h"
#include "app/ZLVViewerSession.h"
#include "app/ZLVWindowLayout.h"
#include "controls/ZLVStrings.h"
#include "display/GraphView.h"
#include "library/ZLVMediaList.h"
#include "playback/ZLVDualPlayerEngine.h"
#include "playback/ZLVPlayInfo.h"
#include "playback/ZLVPlayer.h"
#include "platform/ZLVDescribedVolumeSource.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <memory>
#include <optional>

namespace {

// The list shows the front file before the rear file of each moment, so rows 0, 2 and 4 are front
// files and rows 1, 3 and 5 rear files.
const MomentFixture kMoments[] = {
    {"always", "2024-03-07 12:00:00", 3},
    {"always", "2024-03-07 12:01:00", 3},
    {"event", "2024-03-07 12:02:00", 3},
};
// Three moments with two files each. Changing kMoments means changing this count, which the key
// test also uses for its last row.
constexpr int kRows = 6;

// Lightness runs from 0 to 255. A grey of 40, 40, 40 has lightness 40 and counts as dark; white
// has 255 and does not. The palette test uses the negated result to require readable, light text.
bool isDark(const QColor& color)
{
    return color.lightness() < 80;
}

} // namespace

// The tests share one working folder with a card, a stick and a file describing the mounted
// volumes, while each test makes its own window. A test that changes the card or the description
// has to put both back, with the stick first and the card second, because later tests rely on that
// state.
class ZLVMainWindowComfortTest : public QObject {
    Q_OBJECT

private:
    // Owns everything written to disk here, the preference files included, and deletes it when the
    // test object goes.
    QTemporaryDir m_work;
    QString m_card;          // a card with recordings, mounted as a USB volume
    QString m_otherVolume;   // a USB stick without any
    QString m_volumesFile;

    // Rewrites the whole description, so a volume left out of the list counts as unmounted. Names
    // and devices come from the position: for {stick, card} the stick becomes CARD1 on sdx1 and
    // the card CARD2 on sdx2. An empty list gives a valid description without volumes.
    void describeVolumes(const QStringList& mountFolders)
    {
        QStringList entries;
        for (int i = 0; i < mountFolders.size(); ++i)
            entries << QStringLiteral(R"({"volumeName": "CARD%1", "mountedURL": "%2", "deviceFilePath": "sdx%1", "volumeSize": 8000000000})")
                           .arg(i + 1).arg(mountFolders[i]);
        QFile file(m_volumesFile);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(QStringLiteral(R"({"volumes": [%1]})").arg(entries.join(QLatin1Char(','))).toUtf8());
    }

    // The counter is shared by all calls, giving preferences1.ini, preferences2.ini and so on. No
    // test therefore starts with settings that another one stored.
    QString newPreferencesFile()
    {
        static int count = 0;
        return m_work.filePath(QStringLiteral("preferences%1.ini").arg(++count));
    }

    static QTableView* table(const MainWindowRig& rig) { return rig.control<QTableView>("mediaListTableView"); }

    // Gives -1 when the table has no current cell, as an invalid index has row -1. The current row
    // is not the same as the selected row: clearing the selection leaves it in place.
    static int currentRow(const MainWindowRig& rig) { return table(rig)->currentIndex().row(); }

    // A widget has the keyboard focus only while its window is active, so the window is activated
    // and waited for before the table asks for the focus.
    static void focusList(const MainWindowRig& rig)
    {
        rig.window().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&rig.window()));
        table(rig)->setFocus();
        QTRY_VERIFY(table(rig)->hasFocus());
    }

private slots:
    void initTestCase()
    {
        ZLVStrings::install(*qApp, QStringList{QStringLiteral("en")});
        MainWindowRig::useDummySound();
        QVERIFY(m_work.isValid());
        m_card = m_work.filePath(QStringLiteral("card"));
        m_otherVolume = m_work.filePath(QStringLiteral("stick"));
        QVERIFY(QDir().mkpath(m_card + QStringLiteral("/Video/Always")));
        QVERIFY(QDir().mkpath(m_otherVolume + QStringLiteral("/Documents")));
        // Gives the stick a file that is no recording, so that it is passed over for its contents
        // and not just for being empty. The temporary QFile creates the file and closes it at the
        // end of the statement.
        QFile(m_otherVolume + QStringLiteral("/Documents/notes.txt")).open(QIODevice::WriteOnly);
        const QString error = MainWindowRig::makeMoments(m_card + QStringLiteral("/Video/Always"), kMoments);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        m_volumesFile = m_work.filePath(QStringLiteral("volumes.json"));
        describeVolumes({m_otherVolume, m_card});
        // The variable holds for the whole process and is set before the first window is made, so
        // the tests see the described volumes and not those of the machine.
        qputenv("ZELVO_VOLUMES_FILE", m_volumesFile.toLocal8Bit());
    }

    // A first start: one whole sentence, the open button, and only the volume holding recordings,
    // which opens with one click.
    void emptyStateGuidesTheFirstStart()
    {
        MainWindowRig rig;
        auto* view = rig.delegate().emptyStateView();
        QVERIFY(QTest::qWaitForWindowExposed(&rig.window()));
        QTRY_VERIFY(view->isVisible());
        QCOMPARE(view->sentence(), ZLVStrings::text("viewer.empty_state"));
        auto* sentence = view->findChild<QLabel*>(QStringLiteral("emptyStateLabel"));
        // The label wraps its text, so the height it needs depends on its width. A smaller height
        // would cut off the last lines of the sentence.
        QVERIFY(sentence->height() >= sentence->heightForWidth(sentence->width()));
        auto* openButton = view->findChild<QPushButton*>(QStringLiteral("emptyStateOpenButton"));
        QCOMPARE(openButton->text(), ZLVStrings::text("viewer.empty_open_button"));
        QVERIFY(openButton->isVisible());
        // Both widgets are mapped into the coordinates of the table's viewport and must lie wholly
        // inside it, so neither may be clipped by the list area.
        const QRect listArea = table(rig)->viewport()->rect();
        for (QWidget* shown : {static_cast<QWidget*>(sentence), static_cast<QWidget*>(openButton)})
            QVERIFY(listArea.contains(QRect(shown->mapTo(table(rig)->viewport(), QPoint(0, 0)), shown->size())));

        // Two volumes are described, but only the one with recordings may be offered. The offer is
        // polled because the volumes may be searched after the window shows.
        QTRY_COMPARE_WITH_TIMEOUT(view->offeredCards(), QStringList{m_card}, MainWindowRig::kPatience);
        auto* cardButton = view->findChild<QPushButton*>(QStringLiteral("emptyStateCardButton"));
        QVERIFY(cardButton);
        // The spy has to exist before the click; a reload that finished during the click would
        // otherwise be missed and the wait would time out.
        QSignalSpy listed(&rig.delegate(), &ZLVAppDelegate::mediaListReloaded);
        cardButton->click();
        QVERIFY(listed.wait(MainWindowRig::kPatience));
        QCOMPARE(rig.rowFileNames().size(), kRows);
        QVERIFY(!view->isVisible());
    }

    // A start finds the camera's card among the volumes and gives it the camera's label, although
    // no settings window opens; another volume keeps its name.
    void startRelabelsTheCameraCard()
    {
        // The file is written before the window starts, because the start itself is what is
        // tested, and removed at the end, because other tests use the same card.
        const QString settingsFile = m_card + QStringLiteral("/config.bin");
        QFile settings(settingsFile);
        QVERIFY(settings.open(QIODevice::WriteOnly));
        settings.write(QByteArray(500, '\0'));
        settings.close();
        // The card comes first here, so it starts as CARD1 and the stick as CARD2. That is why the
        // stick is expected to be CARD2 still after the card has its new label.
        describeVolumes({m_card, m_otherVolume});
        // Reads the description through a new source on each call, so it sees a label only once it
        // has been written back to the file. A folder that is not listed gives an empty string,
        // which lets the polling go on.
        const auto nameOf = [this](const QString& mountFolder) {
            for (const TKUSBDiskEntity& volume : ZLVDescribedVolumeSource(m_volumesFile).listVolumes().volumes)
                if (volume.mountedURL() == mountFolder)
                    return volume.volumeName();
            return QString();
        };
        {
            // The inner scope ends the window before the settings file and the description are put
            // back, so it cannot react to that change.
            MainWindowRig rig;
            QVERIFY(QTest::qWaitForWindowExposed(&rig.window()));
            QTRY_COMPARE_WITH_TIMEOUT(nameOf(m_card), QStringLiteral("ZELVO"), MainWindowRig::kPatience);
            QCOMPARE(nameOf(m_otherVolume), QStringLiteral("CARD2"));
        }
        QVERIFY(QFile::remove(settingsFile));
        describeVolumes({m_otherVolume, m_card});
    }

    // A card put in while the viewer runs is offered in the same place; taken out, it goes.
    void insertedCardIsOffered()
    {
        describeVolumes({m_otherVolume});
        MainWindowRig rig;
        auto* view = rig.delegate().emptyStateView();
        // Checked without waiting: only the stick is mounted at this point, and it has no
        // recordings to offer.
        QCOMPARE(view->offeredCards(), QStringList{});
        describeVolumes({m_otherVolume, m_card});
        QTRY_COMPARE_WITH_TIMEOUT(view->offeredCards(), QStringList{m_card}, MainWindowRig::kPatience);
        describeVolumes({});
        QTRY_COMPARE_WITH_TIMEOUT(view->offeredCards(), QStringList{}, MainWindowRig::kPatience);
        // Puts the shared description back after the empty list, for the tests that follow.
        describeVolumes({m_otherVolume, m_card});
    }

    // A path that is not there is said once, in the list's place, without a warning box; over a
    // list the warning stays, as the list would hide the sentence.
    void missingPathIsSaidInTheWindow()
    {
        MainWindowRig rig;
        const QString missing = m_work.filePath(QStringLiteral("no-such-card"));
        rig.delegate().openPath(missing);
        // No event loop runs between the two calls, so openPath() has to set the sentence before
        // it returns.
        QCOMPARE(rig.delegate().emptyStateView()->sentence(),
                 ZLVStrings::format("viewer.path_missing_fmt", QDir::toNativeSeparators(missing)));
        QVERIFY(!rig.shownWarning());
        // Opening a real card first fills the list, which turns the same missing path into the
        // other case.
        QVERIFY(rig.openFolder(m_card));
        rig.delegate().openPath(missing);
        QTRY_VERIFY(rig.shownWarning());
    }

    // Frame, last card, right column mode and the recent cards come back at the next start.
    void windowRemembersAcrossStarts()
    {
        const QString file = newPreferencesFile();
        const QRect frame(120, 90, 1100, 720);
        {
            // The order of these three matters: they are destroyed in reverse, so the session goes
            // before the delegate and the preferences it was given.
            ZLVViewerPreferences preferences(file);
            MainWindowRig rig;
            ZLVViewerSession session(rig.delegate(), preferences);
            QVERIFY(rig.openFolder(m_card));
            rig.delegate().clickMapViewButton();
            rig.window().setGeometry(frame);
            QTRY_COMPARE(rig.window().geometry(), frame);
            // The window is closed while the session still exists, as at the end of a normal run.
            rig.window().close();
        }
        // A new object on the same file shows that the values were stored on disk and not just
        // kept in memory.
        ZLVViewerPreferences preferences(file);
        QCOMPARE(preferences.lastCard(), m_card);
        QCOMPARE(preferences.recentCards(), QStringList{m_card});
        QCOMPARE(preferences.rightViewMode(), ZLVViewerPreferences::kMapMode);

        // The delegate is used without the rig here because the saved frame has to be passed in at
        // launch, after the session has read it from the preferences.
        ZLVAppDelegate delegate;
        ZLVViewerSession session(delegate, preferences);
        QCOMPARE(session.savedFrame(), std::optional<QRect>(frame));
        delegate.applicationDidFinishLaunching(session.savedFrame());
        QTRY_COMPARE(delegate.window()->geometry(), frame);
        QSignalSpy listed(&delegate, &ZLVAppDelegate::mediaListReloaded);
        // Only starts the opening: the return value says that there was a card to open, and the
        // rows are counted after the reload signal.
        QVERIFY(session.reopenLastCard());
        QVERIFY(listed.wait(MainWindowRig::kPatience));
        QCOMPARE(int(delegate.mediaList()->count()), kRows);
        QCOMPARE(delegate.rightViewMode(), ZLVViewerPreferences::kMapMode);

        // "Open Recent" on the open button lists the card and opens it.
        QCOMPARE(delegate.window()->findChild<QToolButton*>(QStringLiteral("openFolderButton"))->menu(),
                 session.recentMenu());
        // The menu is never popped up in this test, so its entries are built by a direct call.
        // Each action carries the card's path as its data.
        session.recentMenu()->rebuild();
        const QList<QAction*> actions = session.recentMenu()->actions();
        QVERIFY(!actions.isEmpty());
        QCOMPARE(actions.first()->data().toString(), m_card);
        QVERIFY(actions.first()->isEnabled());
    }

    // A last card that is gone is not opened: the empty state shows, its recent entry is greyed.
    void vanishedLastCardLeavesTheEmptyState()
    {
        QTemporaryDir gone;
        QVERIFY(gone.isValid());
        const QString folder = gone.path();
        ZLVViewerPreferences preferences(newPreferencesFile());
        // The folder is noted while it still exists and removed afterwards, which leaves the
        // preferences naming a card that is gone.
        preferences.noteCardOpened(folder);
        preferences.setRightViewMode(ZLVViewerPreferences::kMapMode);
        gone.remove();

        MainWindowRig rig;
        ZLVViewerSession session(rig.delegate(), preferences);
        QVERIFY(!session.reopenLastCard());
        // Map mode was stored above, yet the column stays on the list: the stored mode is not
        // applied when no card is reopened, as the map would hide the empty state.
        QCOMPARE(rig.delegate().rightViewMode(), ZLVViewerPreferences::kListMode);
        QTRY_VERIFY(rig.delegate().emptyStateView()->isVisible());
        QCOMPARE(rig.delegate().emptyStateView()->sentence(), ZLVStrings::text("viewer.empty_state"));
        session.recentMenu()->rebuild();
        QCOMPARE(session.recentMenu()->actions().first()->data().toString(), folder);
        QVERIFY(!session.recentMenu()->actions().first()->isEnabled());
    }

    void savedFrameMustShowOnAScreen_data()
    {
        QTest::addColumn<QRect>("stored");
        QTest::addColumn<bool>("used");
        QTest::newRow("on the screen") << QRect(40, 40, 1100, 700) << true;
        // On a 1440x900 screen, 1440 - 1200 = 240 by 900 - 700 = 200 pixels of this frame stay
        // visible, enough to drag it back.
        QTest::newRow("partly off, still grabbable") << QRect(1200, 700, 1100, 700) << true;
        QTest::newRow("on a screen that is gone") << QRect(5000, 100, 1100, 700) << false;
        // Lies fully on the screen, so its size alone rules it out.
        QTest::newRow("below the minimum size") << QRect(40, 40, 300, 200) << false;
        QTest::newRow("empty") << QRect() << false;
    }

    void savedFrameMustShowOnAScreen()
    {
        QFETCH(QRect, stored);
        QFETCH(bool, used);
        ZLVViewerPreferences preferences(newPreferencesFile());
        preferences.setWindowFrame(stored);
        // The delegate is never launched: savedFrame() is asked before any window shows, just as
        // at a real start.
        ZLVAppDelegate delegate;
        const ZLVViewerSession session(delegate, preferences);
        // A rejected frame gives no value at all, not an empty rectangle, so the caller can tell
        // that it has to use its default frame.
        QCOMPARE(session.savedFrame(), used ? std::optional<QRect>(stored) : std::nullopt);
    }

    // Ctrl+O's chooser lists recordings as well as folders, and Open takes either.
    void openDialogTakesAFolderOrARecording_data()
    {
        QTest::addColumn<QString>("selected");
        // An empty string stands for the card folder itself: the dialog opens there and nothing is
        // selected before Open.
        QTest::newRow("card folder") << QString();
        QTest::newRow("subfolder") << QStringLiteral("Video/Always");
        QTest::newRow("recording") << QStringLiteral("Video/Always/alwa_20240307_120000_F.mp4");
    }

    void openDialogTakesAFolderOrARecording()
    {
        QFETCH(QString, selected);
        MainWindowRig rig;
        ZLVOpenCardDialog dialog(&rig.window(), m_card);
        // The test drives Qt's own dialog through selectFile() and accept(); a platform chooser
        // would not be made of widgets it can reach.
        QVERIFY(dialog.testOption(QFileDialog::DontUseNativeDialog));
        QVERIFY(dialog.nameFilters().first().contains(QLatin1String("*.mp4")));
        const QString wanted = selected.isEmpty() ? m_card : QDir(m_card).filePath(selected);
        QVERIFY(QFileInfo::exists(wanted));
        dialog.show();
        if (!selected.isEmpty())
            dialog.selectFile(wanted);
        dialog.accept();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        // With nothing selected the dialog has to return the folder it was opened in; otherwise it
        // returns the selected subfolder or file, by its full path.
        QCOMPARE(dialog.chosenPath(), wanted);
    }

    // With the list focused, Up/Down/Home/End/Page keys move the selection and leave the volume
    // alone; Ctrl+Up/Down change the volume; Return plays the selected row.
    void listKeysMoveTheSelection()
    {
        MainWindowRig rig;
        QVERIFY(rig.openFolder(m_card));
        focusList(rig);
        table(rig)->selectRow(0);
        const int volume = rig.control<QSlider>("volumeSlider")->value();
        // Each step starts from the row the one before it reached: 0, 1, 2, 1, 5, 0, 5, 0. The
        // Page keys go straight to the ends because the six rows are expected to fit on one page,
        // so steps cannot be reordered alone.
        const struct {
            Qt::Key key;
            int row;
        } steps[] = {
            {Qt::Key_Down, 1}, {Qt::Key_Down, 2}, {Qt::Key_Up, 1}, {Qt::Key_End, kRows - 1},
            {Qt::Key_Home, 0}, {Qt::Key_PageDown, kRows - 1}, {Qt::Key_PageUp, 0},
        };
        for (const auto& step : steps) {
            QTest::keyClick(table(rig), step.key);
            QCOMPARE(currentRow(rig), step.row);
            QCOMPARE(table(rig)->selectionModel()->selectedRows().size(), 1);
            // Compared after every key, so a key that both moved the row and changed the volume is
            // caught at the step where it happens.
            QCOMPARE(rig.control<QSlider>("volumeSlider")->value(), volume);
        }
        QTest::keyClick(table(rig), Qt::Key_Down, Qt::ControlModifier);
        // Only the direction is checked, not the size of the step. The volume must start above its
        // minimum for this to hold.
        QVERIFY(rig.control<QSlider>("volumeSlider")->value() < volume);
        QCOMPARE(currentRow(rig), 0);

        // The row is still 0 after the volume key, so two presses lead to row 2, the front file of
        // the second moment. Return must play that one and not row 0.
        QTest::keyClick(table(rig), Qt::Key_Down);
        QTest::keyClick(table(rig), Qt::Key_Down);
        QTest::keyClick(table(rig), Qt::Key_Return);
        QVERIFY(rig.waitUntilPlaying());
        QCOMPARE(MainWindowRig::fileOf(rig.player1()), rig.rowFileNames().at(2));
    }

    // Space and Play, before any double-click, start the selected row or the first one.
    void playStartsTheSelectedOrFirstRow_data()
    {
        QTest::addColumn<int>("selected");  // -1: none
        QTest::addColumn<bool>("bySpace");
        QTest::addColumn<int>("played");
        QTest::newRow("space, nothing selected") << -1 << true << 0;
        QTest::newRow("space, a row selected") << 3 << true << 3;
        QTest::newRow("play button, a row selected") << 4 << false << 4;
    }

    void playStartsTheSelectedOrFirstRow()
    {
        QFETCH(int, selected);
        QFETCH(bool, bySpace);
        QFETCH(int, played);
        MainWindowRig rig;
        QVERIFY(rig.openFolder(m_card));
        focusList(rig);
        // Removes a selection that opening the folder or taking the focus may have made, so the
        // case with -1 really has none and must fall back to row 0.
        table(rig)->clearSelection();
        if (selected >= 0)
            table(rig)->selectRow(selected);
        if (bySpace)
            QTest::keyClick(table(rig), Qt::Key_Space);
        else
            rig.control<QAbstractButton>("playButton")->click();
        QVERIFY(rig.waitUntilPlaying());
        QCOMPARE(MainWindowRig::fileOf(rig.player1()), rig.rowFileNames().at(played));
    }

    // HDOP and satellites carry a caption and a tooltip from the string table; the graph has a
    // legend for its three curves, beside the area the curves are drawn in.
    void readoutsHaveCaptionsAndTheGraphALegend()
    {
        MainWindowRig rig;
        QVERIFY(QTest::qWaitForWindowExposed(&rig.window()));
        // Each entry ties a caption to its field by object name. Caption and field must show the
        // same tooltip, so the explanation appears over either of them.
        const struct {
            const char* name;
            const char* caption;
            const char* toolTip;
            const char* field;
        } captions[] = {
            {"speedCaption", "viewer.speed_caption", "viewer.speed", "speedField"},
            {"hdopCaption", "viewer.hdop_caption", "viewer.hdop", "hdopField"},
            {"satellitesCaption", "viewer.satellites_caption", "viewer.satellites", "sateliteField"},
        };
        for (const auto& entry : captions) {
            auto* caption = rig.control<QLabel>(entry.name);
            QVERIFY2(caption, entry.name);
            QCOMPARE(caption->text(), ZLVStrings::text(entry.caption));
            QCOMPARE(caption->toolTip(), ZLVStrings::text(entry.toolTip));
            QVERIFY(caption->isVisible());
            auto* field = rig.control<QWidget>(entry.field);
            QCOMPARE(field->toolTip(), ZLVStrings::text(entry.toolTip));
            // Right under its field, as wide, and inside the readout box.
            const QRect fieldArea(field->mapTo(&rig.window(), QPoint(0, 0)), field->size());
            const QRect captionArea(caption->mapTo(&rig.window(), QPoint(0, 0)), caption->size());
            QCOMPARE(captionArea.left(), fieldArea.left());
            QCOMPARE(captionArea.width(), fieldArea.width());
            // QRect::bottom() is the last row inside the rectangle: a field from 10 with height 20
            // has bottom 29, and a caption directly below starts at 30.
            QVERIFY(captionArea.top() >= fieldArea.bottom());
            // A caption lower than its size hint would have its text cut off.
            QVERIFY(caption->height() >= caption->sizeHint().height());
        }

        const GraphView& graph = *rig.delegate().graphView();
        QVERIFY(graph.width() > 0);
        for (int curve = 0; curve < 3; ++curve) {
            const QRectF legend = graph.legendRect(curve);
            QVERIFY(!GraphView::legendText(curve).isEmpty());
            QVERIFY(!legend.intersects(graph.graphAreaRect()));
            // Together with the check before it, this keeps the legend beside the curves but still
            // inside the widget, where it can be painted.
            QVERIFY(QRectF(graph.rect()).contains(legend));
            QVERIFY(legend.width() >= 8 && legend.height() >= 8);
        }
        // The entries stand in curve order from top to bottom. With QRectF, bottom() is the top
        // plus the height, so neighbours may touch but not overlap.
        QVERIFY(graph.legendRect(0).bottom() <= graph.legendRect(1).top());
        QVERIFY(graph.legendRect(1).bottom() <= graph.legendRect(2).top());
    }

    // Dialogs and file choosers wear the application's dark palette.
    void dialogsUseTheApplicationPalette()
    {
        MainWindowRig rig;
        QVERIFY(isDark(QApplication::palette().color(QPalette::Window)));
        QCOMPARE(QApplication::palette().color(QPalette::Base), ZLVDarkPalette::palette().color(QPalette::Base));

        ZLVOpenCardDialog dialog(&rig.window(), m_card);
        dialog.show();
        QVERIFY(isDark(dialog.palette().color(QPalette::Window)));
        // Item views paint rows with Base and Text, not with Window, so a dark dialog could still
        // hold light lists. Each view is checked for both colours, since dark text on a dark base
        // would be unreadable.
        for (QAbstractItemView* list : dialog.findChildren<QAbstractItemView*>()) {
            QVERIFY(isDark(list->palette().color(QPalette::Base)));
            QVERIFY(!isDark(list->palette().color(QPalette::Text)));
        }
        dialog.reject();

        // Brings up a real warning box through the delegate, so the palette is checked on the box
        // a user would see.
        rig.delegate().showPlaybackError(QStringLiteral("something went wrong"));
        QMessageBox* box = rig.shownWarning();
        QVERIFY(box);
        QVERIFY(isDark(box->palette().color(QPalette::Window)));
        QVERIFY(!isDark(box->palette().color(QPalette::WindowText)));
        box->close();
    }

    // Leaving full screen, the size field shows the window's scale again, playing or paused.
    void sizeReadoutFollowsLeavingFullScreen_data()
    {
        QTest::addColumn<bool>("pausedInFullScreen");
        QTest::newRow("playing") << false;
        QTest::newRow("paused") << true;
    }

    void sizeReadoutFollowsLeavingFullScreen()
    {
        QFETCH(bool, pausedInFullScreen);
        MainWindowRig rig;
        QVERIFY(rig.openFolder(m_card));
        QVERIFY(rig.engine().playAtIndex(0));
        QVERIFY(rig.waitUntilPlaying());
        auto* sizeText = rig.control<QAbstractButton>("sizeTextButton");
        // Worked out from the current layout on each call: a container 540 high with a video 1080
        // high gives 0.50x. QTRY_COMPARE evaluates it again at each poll, so the expected text
        // follows a window that is still changing size.
        const auto windowScaleText = [&rig] {
            return QString::asprintf("%.2fx", double(rig.delegate().videoContainerHeight())
                                                  / rig.player1().videoSize().height());
        };
        QTRY_COMPARE_WITH_TIMEOUT(sizeText->text(), windowScaleText(), MainWindowRig::kPatience);
        // Kept only after the readout has settled, as the text that has to come back at the end.
        const QString windowed = sizeText->text();

        rig.delegate().toggleFullScreen();
        QTRY_COMPARE_WITH_TIMEOUT(sizeText->text(), windowScaleText(), MainWindowRig::kPatience);
        // If the scale were the same in full screen, a readout that never changed would pass the
        // last check.
        QVERIFY(sizeText->text() != windowed);
        if (pausedInFullScreen) {
            // One click pauses, as the moment is playing here. In this case no running playback
            // can refresh the readout, so leaving full screen has to do it.
            rig.engine().clickPlayButton();
            QTRY_VERIFY_WITH_TIMEOUT(!rig.delegate().playInfo()->isPlaying(), MainWindowRig::kPatience);
        }
        rig.delegate().toggleFullScreen();
        QTRY_VERIFY_WITH_TIMEOUT(!static_cast<CustomWindow&>(rig.window()).isFullScreen(), MainWindowRig::kPatience);
        // Compared with the text kept from before and not with a newly computed one, so both the
        // readout and the window's size must be back.
        QTRY_COMPARE_WITH_TIMEOUT(sizeText->text(), windowed, MainWindowRig::kPatience);
    }
};

QTEST_MAIN(ZLVMainWindowComfortTest)
#include "ZLVMainWindowComfortTest.moc"
