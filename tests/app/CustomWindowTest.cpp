// The borderless main window on its own: which presses move or resize it through the window
// system, the top-edge rule, full screen in and out, and Escape with and without full screen.
#include "app/CustomWindow.h"
#include "app/ZLVFullScreenEscape.h"
#include "controls/TKImageButton.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

namespace {

// The window system's move and resize, recorded instead of run: the offscreen platform has
// neither, and a test cannot watch a window manager move a window.
class SeamWindow : public CustomWindow {
public:
    bool systemMoveAvailable = true;
    bool placesWindows = true;
    int systemMoves = 0;
    QList<Qt::Edges> systemResizes;

protected:
    bool beginSystemMove() override
    {
        ++systemMoves;
        return systemMoveAvailable;
    }
    bool beginSystemResize(Qt::Edges edges) override
    {
        systemResizes << edges;
        return true;
    }
    bool canPlaceWindows() const override { return placesWindows; }
};

// A control with the keyboard focus that records the keys reaching it.
class KeyRecorder : public QWidget {
public:
    using QWidget::QWidget;
    QList<int> keys;

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        keys << event->key();
        event->ignore();
    }
};

void sendMouse(QWidget& target, QEvent::Type type, const QPoint& at, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, at, target.mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(&target, &event);
}

} // namespace

class CustomWindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<SeamWindow> m_window;
    QLabel* m_label = nullptr;
    QToolButton* m_button = nullptr;
    KeyRecorder* m_focused = nullptr;

    QRect available() const { return m_window->screen()->availableGeometry(); }

private slots:
    void init()
    {
        m_window = std::make_unique<SeamWindow>();
        auto* row = new QHBoxLayout(m_window.get());
        m_label = new QLabel(QStringLiteral("title"), m_window.get());
        m_button = new QToolButton(m_window.get());
        m_focused = new KeyRecorder(m_window.get());
        m_focused->setFocusPolicy(Qt::StrongFocus);
        row->addWidget(m_label);
        row->addWidget(m_button);
        row->addWidget(m_focused);
        m_window->addWindowButtons(*row);
        m_window->setGeometry(QRect(available().topLeft() + QPoint(100, 100), QSize(500, 300)));
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
        m_focused->setFocus();
    }

    void cleanup()
    {
        m_window.reset();
    }

    void isBorderless()
    {
        QVERIFY(m_window->windowFlags() & Qt::FramelessWindowHint);
    }

    void topEdgeRule_data()
    {
        QTest::addColumn<QPoint>("proposed");
        QTest::addColumn<QPoint>("placed");
        // The visible area starts 23 below the screen's top, under a panel.
        QTest::newRow("down is free") << QPoint(210, 400) << QPoint(210, 400);
        QTest::newRow("sideways is free, also off the screen") << QPoint(-300, 140) << QPoint(-300, 140);
        QTest::newRow("top on the panel's edge") << QPoint(210, 23) << QPoint(210, 23);
        QTest::newRow("above the panel's edge stops on it") << QPoint(210, 5) << QPoint(210, 23);
        QTest::newRow("far above") << QPoint(-40, -600) << QPoint(-40, 23);
    }

    void topEdgeRule()
    {
        QFETCH(QPoint, proposed);
        QFETCH(QPoint, placed);
        QCOMPARE(CustomWindow::constrainedTopLeft(proposed, QRect(0, 23, 1440, 877)), placed);
        // Without a screen nothing is known to keep clear of.
        QCOMPARE(CustomWindow::constrainedTopLeft(proposed, QRect()), proposed);
    }

    void resizeEdges_data()
    {
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<int>("edges");
        QTest::newRow("inside") << QPoint(250, 150) << 0;
        QTest::newRow("just inside the border") << QPoint(6, 6) << 0;
        QTest::newRow("left") << QPoint(0, 150) << int(Qt::LeftEdge);
        QTest::newRow("right") << QPoint(499, 150) << int(Qt::RightEdge);
        QTest::newRow("top") << QPoint(250, 5) << int(Qt::TopEdge);
        QTest::newRow("bottom") << QPoint(250, 294) << int(Qt::BottomEdge);
        QTest::newRow("top left corner") << QPoint(2, 2) << int(Qt::TopEdge | Qt::LeftEdge);
        QTest::newRow("bottom right corner") << QPoint(497, 298) << int(Qt::BottomEdge | Qt::RightEdge);
    }

    void resizeEdges()
    {
        QFETCH(QPoint, at);
        QFETCH(int, edges);
        QCOMPARE(int(CustomWindow::resizeEdgesAt(at, QSize(500, 300))), edges);
    }

    // A drag that starts on no control moves the window through the window system; one on a
    // control does not; one on the border resizes. The window system is asked only once the
    // pointer has moved with the button down.
    void dragsOnTheBackground()
    {
        const auto drag = [](QWidget& target, const QPoint& from) {
            const QPoint to = from + QPoint(QApplication::startDragDistance() + 2, 0);
            sendMouse(target, QEvent::MouseButtonPress, from, Qt::LeftButton);
            sendMouse(target, QEvent::MouseMove, to, Qt::LeftButton);
            sendMouse(target, QEvent::MouseButtonRelease, to, Qt::NoButton);
        };
        drag(*m_window, QPoint(250, 20));
        QCOMPARE(m_window->systemMoves, 1);
        drag(*m_label, m_label->rect().center());
        QCOMPARE(m_window->systemMoves, 2);
        drag(*m_button, m_button->rect().center());
        QCOMPARE(m_window->systemMoves, 2);
        drag(*m_window, QPoint(497, 298));
        QCOMPARE(m_window->systemMoves, 2);
        QCOMPARE(m_window->systemResizes, QList<Qt::Edges>{Qt::BottomEdge | Qt::RightEdge});
        // A wobble smaller than a drag is still a click.
        sendMouse(*m_window, QEvent::MouseButtonPress, QPoint(250, 20), Qt::LeftButton);
        sendMouse(*m_window, QEvent::MouseMove, QPoint(251, 20), Qt::LeftButton);
        sendMouse(*m_window, QEvent::MouseButtonRelease, QPoint(251, 20), Qt::NoButton);
        QCOMPARE(m_window->systemMoves, 2);
        // In full screen the window stays where it is.
        m_window->enterFullscreen();
        drag(*m_window, QPoint(250, 20));
        QCOMPARE(m_window->systemMoves, 2);
    }

    // A tap (press and release with no pause, as a touchpad or `xdotool click 1` sends them) on
    // the background, the head bar or the border starts no move or resize: handed over on the
    // press, it would reach the window system after the release and leave the window following
    // the pointer. Without a system move, the window does not follow the pointer after it either.
    void tapsStartNoMove_data()
    {
        QTest::addColumn<bool>("systemMoveAvailable");
        QTest::newRow("window system's move") << true;
        QTest::newRow("following the pointer itself") << false;
    }

    void tapsStartNoMove()
    {
        QFETCH(bool, systemMoveAvailable);
        m_window->systemMoveAvailable = systemMoveAvailable;
        const QPoint start = m_window->pos();
        QTest::mouseClick(m_window.get(), Qt::LeftButton, {}, QPoint(250, 20));
        QTest::mouseClick(m_label, Qt::LeftButton, {}, m_label->rect().center());
        QTest::mouseClick(m_window.get(), Qt::LeftButton, {}, QPoint(497, 298));
        sendMouse(*m_window, QEvent::MouseMove, QPoint(300, 90), Qt::NoButton);
        sendMouse(*m_label, QEvent::MouseMove, m_label->rect().center() + QPoint(40, 40), Qt::NoButton);
        QCOMPARE(m_window->systemMoves, 0);
        QVERIFY(m_window->systemResizes.isEmpty());
        QCOMPARE(m_window->pos(), start);
    }

    // A double click on the head bar or the background maximises, a second one restores; one
    // on a control is the control's own.
    void doubleClickMaximisesAndRestores()
    {
        QTest::mouseDClick(m_label, Qt::LeftButton, {}, m_label->rect().center());
        QTRY_VERIFY(m_window->isMaximized());
        QTest::mouseDClick(m_window.get(), Qt::LeftButton, {}, QPoint(250, 20));
        QTRY_VERIFY(!m_window->isMaximized());
        QTest::mouseDClick(m_button, Qt::LeftButton);
        QVERIFY(!m_window->isMaximized());
        QCOMPARE(m_window->systemMoves, 0);
    }

    // Where the platform has no move of its own, the window follows the pointer, under the same
    // rule: it goes up only until its top meets the top of the visible area.
    void followsThePointerWithoutASystemMove()
    {
        m_window->systemMoveAvailable = false;
        const QPoint start = m_window->pos();
        sendMouse(*m_window, QEvent::MouseButtonPress, QPoint(250, 20), Qt::LeftButton);
        sendMouse(*m_window, QEvent::MouseMove, QPoint(290, 70), Qt::LeftButton);
        QTRY_COMPARE(m_window->pos(), start + QPoint(40, 50));
        sendMouse(*m_window, QEvent::MouseMove, QPoint(250, -400), Qt::LeftButton);
        QTRY_COMPARE(m_window->pos(), QPoint(start.x() + 40, available().top()));
        sendMouse(*m_window, QEvent::MouseButtonRelease, QPoint(250, -400), Qt::NoButton);
        const QPoint released = m_window->pos();
        sendMouse(*m_window, QEvent::MouseMove, QPoint(260, 60), Qt::NoButton);
        QCOMPARE(m_window->pos(), released);
    }

    // After a move by the window system (or any placement) the top edge is put back below the
    // top of the visible area, where the platform lets the window place itself.
    void topEdgeKeptBelowTheTopOfTheScreen()
    {
        m_window->move(available().left() + 30, available().top() - 50);
        QTRY_COMPARE(m_window->pos(), QPoint(available().left() + 30, available().top()));
        m_window->placesWindows = false;
        m_window->move(available().left() + 40, available().top() - 50);
        QTRY_COMPARE(m_window->pos(), QPoint(available().left() + 40, available().top() - 50));
    }

    void fullScreenAndBack()
    {
        const QRect start = m_window->geometry();
        m_window->setInitialFrame(start);
        QSignalSpy changes(m_window.get(), &CustomWindow::isFullScreenChanged);
        m_window->enterFullscreen();
        m_window->enterFullscreen();
        QVERIFY(m_window->isFullScreen());
        QCOMPARE(changes.count(), 1);
        QTRY_COMPARE(m_window->geometry(), m_window->screen()->geometry());
        m_window->leaveFullscreen();
        m_window->leaveFullscreen();
        QCOMPARE(changes.count(), 2);
        QTRY_COMPARE(m_window->geometry(), start);

        // Resized since start-up: leaving returns to the start-up frame all the same.
        m_window->setGeometry(QRect(start.topLeft(), start.size() + QSize(120, 80)));
        m_window->enterFullscreen();
        m_window->leaveFullscreen();
        QTRY_COMPARE(m_window->geometry(), start);
    }

    void escape()
    {
        ZLVFullScreenEscape escape(*m_window);
        m_window->setInitialFrame(m_window->geometry());
        // Outside full screen Escape goes on to the control with the focus and is left unhandled.
        QKeyEvent outside(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(m_focused, &outside);
        QCOMPARE(m_focused->keys, QList<int>{Qt::Key_Escape});
        QVERIFY(!outside.isAccepted());
        QVERIFY(!m_window->isFullScreen());

        // In full screen it leaves, before any control sees it.
        m_window->enterFullscreen();
        QKeyEvent inside(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(m_focused, &inside);
        QVERIFY(!m_window->isFullScreen());
        QCOMPARE(m_focused->keys, QList<int>{Qt::Key_Escape});
        // Other keys in full screen are the controls' own.
        m_window->enterFullscreen();
        QTest::keyClick(m_focused, Qt::Key_Space);
        QVERIFY(m_window->isFullScreen());
        QCOMPARE(m_focused->keys, (QList<int>{Qt::Key_Escape, Qt::Key_Space}));
    }

    void windowButtons()
    {
        auto* minimize = m_window->findChild<TKImageButton*>(QStringLiteral("minimizeWindowButton"));
        auto* maximize = m_window->findChild<TKImageButton*>(QStringLiteral("maximizeWindowButton"));
        auto* close = m_window->findChild<TKImageButton*>(QStringLiteral("closeWindowButton"));
        QVERIFY(minimize && maximize && close);
        QCOMPARE(minimize->imageName(), QStringLiteral("icon_window_minimize_n"));
        QCOMPARE(close->imageName(), QStringLiteral("icon_close_n"));
        for (const TKImageButton* button : {minimize, maximize, close})
            QVERIFY(!button->accessibleName().isEmpty() && !button->toolTip().isEmpty());

        maximize->click();
        QTRY_VERIFY(m_window->isMaximized());
        QCOMPARE(maximize->imageName(), QStringLiteral("icon_window_restore_n"));
        maximize->click();
        QTRY_VERIFY(!m_window->isMaximized());
        QCOMPARE(maximize->imageName(), QStringLiteral("icon_window_maximize_n"));
        minimize->click();
        QTRY_VERIFY(m_window->isMinimized());
        m_window->showNormal();
        QSignalSpy closing(m_window.get(), &CustomWindow::closing);
        close->click();
        QCOMPARE(closing.count(), 1);
        QVERIFY(!m_window->isVisible());
    }
};

QTEST_MAIN(CustomWindowTest)
#include "CustomWindowTest.moc"
