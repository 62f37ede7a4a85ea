/*
 * Drives the real application from test code: the rig owns one ZLVAppDelegate, launches it in its
 * constructor, and reaches the engine, players and widgets through it. Tests act on the window
 * with openFolder, doubleClickRow and moveSlider, then read the outcome back from the table's
 * model, the players or the window's children. The static helpers need no rig: they set up the
 * process environment and have an external generator make the recordings. Waiting runs the event
 * loop with a time limit, so a hang becomes a false result.
 */
#include "MainWindowRig.h"

#include "BuildTree.h"

#include "app/CustomWindow.h"
#include "app/ZLVAppDelegate.h"
#include "app/ZLVMediaListModel.h"
#include "controls/ZLVStrings.h"
#include "controls/TKVideoBackgroundImageView.h"
#include "playback/ZLVDualPlayerEngine.h"
#include "playback/ZLVPlayer.h"
#include "playback/ZLVVideoView.h"
#include "playback/ZLVVlcInstance.h"

#include <QApplication>
#include <QFileInfo>
#include <QMouseEvent>
#include <QMessageBox>
#include <QSlider>
#include <QTableView>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>

void MainWindowRig::useDummySound()
{
    ZLVVlcInstance::addArguments({QStringLiteral("--aout=adummy")});
}

void MainWindowRig::useOffscreenDefaults()
{
    // A variable that is set but empty counts as no choice and is replaced too.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
}

QString MainWindowRig::makeMoment(const QString& folder, const MomentFixture& moment)
{
    QStringList arguments = {"moment", folder, "--kind", moment.kind, "--start", moment.start,
                             "--seconds", QString::number(moment.seconds), "--cameras", moment.cameras,
                             "--size", moment.size};
    if (moment.audio)
        arguments << "--audio";
    QProcess generator;
    generator.start(QString::fromUtf8(BuildTree::fixturegenProgram()), arguments);
    // False also covers a generator that never started or ran past 120 seconds; the exit code is
    // looked at only after a normal exit, since a crash leaves no meaningful one.
    if (generator.waitForFinished(120000) && generator.exitStatus() == QProcess::NormalExit && generator.exitCode() == 0)
        return {};
    return QStringLiteral("zelvo-fixturegen %1: %2").arg(arguments.join(' '), QString::fromLocal8Bit(generator.readAllStandardError()));
}

MainWindowRig::MainWindowRig()
    : m_delegate(std::make_unique<ZLVAppDelegate>())
{
    m_delegate->applicationDidFinishLaunching();
}

// Defined here because the header only forward-declares ZLVAppDelegate, and unique_ptr needs the
// complete type to delete it.
MainWindowRig::~MainWindowRig() = default;

ZLVDualPlayerEngine& MainWindowRig::engine() const
{
    return *m_delegate->engine();
}

QWidget& MainWindowRig::window() const
{
    return *m_delegate->window();
}

ZLVPlayer& MainWindowRig::player1() const
{
    return *engine().player1();
}

ZLVPlayer& MainWindowRig::player2() const
{
    return *engine().player2();
}

bool MainWindowRig::openFolder(const QString& folder)
{
    QSignalSpy reloaded(m_delegate.get(), &ZLVAppDelegate::mediaListReloaded);
    m_delegate->openPath(folder);
    // wait() counts only signals that arrive while it runs, so the reload has to come through the
    // event loop after openPath has returned.
    return reloaded.wait(kPatience);
}

QStringList MainWindowRig::rowFileNames() const
{
    // Rows come in the order of the table's own model, so an index in this list is the row number
    // doubleClickRow takes.
    const QAbstractItemModel* model = control<QTableView>("mediaListTableView")->model();
    QStringList names;
    for (int row = 0; row < model->rowCount(); ++row)
        names << model->index(row, ZLVMediaListModel::File).data().toString();
    return names;
}

bool MainWindowRig::doubleClickRow(int row) const
{
    auto* table = control<QTableView>("mediaListTableView");
    QWidget* viewport = table->viewport();
    const QPoint point = table->visualRect(table->model()->index(row, 0)).center();
    if (!viewport->rect().contains(point))
        return false;
    // QTest's own double click leaves out the second press, which the table needs.
    QTest::mouseClick(viewport, Qt::LeftButton, {}, point);
    QTest::mousePress(viewport, Qt::LeftButton, {}, point);
    QMouseEvent doubleClick(QEvent::MouseButtonDblClick, point, viewport->mapToGlobal(point), Qt::LeftButton,
                            Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &doubleClick);
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, point);
    return true;
}

QString MainWindowRig::fileOf(const ZLVPlayer& player)
{
    return player.hasMedia() ? QFileInfo(player.media()->path()).fileName() : QString();
}

bool MainWindowRig::isPlayingRequest() const
{
    // A player without media counts as playing, so a front-only moment passes once player1 plays;
    // two empty players still fail, because player1 must hold media.
    const auto playing = [](const ZLVPlayer& player) { return !player.hasMedia() || player.isPlaying(); };
    return !engine().isWaitingForPlayStart() && player1().hasMedia() && playing(player1()) && playing(player2());
}

bool MainWindowRig::waitUntilPlaying(int milliseconds) const
{
    return QTest::qWaitFor([this] { return isPlayingRequest(); }, milliseconds);
}

void MainWindowRig::moveSlider(double fraction) const
{
    auto* slider = control<QSlider>("videoPositionSlider");
    // Taken from zero: with a maximum of 1000, a fraction of 0.25 sets 250.
    slider->setValue(qRound(fraction * slider->maximum()));
}

bool MainWindowRig::showsLogo(const TKVideoBackgroundImageView& view, const QString& name)
{
    const QImage wanted = ZLVStrings::pixmap(name).toImage();
    // Two null images compare equal, so without the null check an unknown name would match a view
    // that has no logo.
    return !wanted.isNull() && view.logoImage().toImage() == wanted;
}

QMessageBox* MainWindowRig::shownWarning() const
{
    const QList<QMessageBox*> boxes = m_delegate->window()->findChildren<QMessageBox*>();
    for (QMessageBox* box : boxes) {
        if (box->isVisible())
            return box;
    }
    return nullptr;
}
