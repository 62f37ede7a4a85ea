// The image button: which member of its image family it shows as the pointer comes and goes, the
// button is disabled and enabled again, and the mouse button is held on it.
#include "controls/TKImageButton.h"

#include <QApplication>
#include <QEnterEvent>
#include <QTest>

class TKImageButtonTest : public QObject {
    Q_OBJECT

    static void enter(TKImageButton& button)
    {
        QEnterEvent event(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
        QApplication::sendEvent(&button, &event);
    }

    static void leave(TKImageButton& button)
    {
        QEvent event(QEvent::Leave);
        QApplication::sendEvent(&button, &event);
    }

private slots:
    void familyMembers_data()
    {
        QTest::addColumn<QString>("normal");
        QTest::addColumn<QString>("hover");
        QTest::addColumn<QString>("pressed");
        QTest::newRow("play") << "icon_play_n" << "icon_play_f" << "icon_play_p";
        QTest::newRow("pause") << "icon_pause_n" << "icon_pause_f" << "icon_pause_p";
        QTest::newRow("window close") << "icon_close_n" << "icon_close_f" << "icon_close_p";
        // Only the last two characters make the family: a name ending otherwise still swaps them.
        QTest::newRow("name ending in _f") << "icon_play_f" << "icon_play_f" << "icon_play_p";
        // A family without hover or pressed members keeps showing its normal image.
        QTest::newRow("no family") << "record_p.png" << "" << "";
    }

    void familyMembers()
    {
        QFETCH(QString, normal);
        QFETCH(QString, hover);
        QFETCH(QString, pressed);
        TKImageButton button;
        button.setImageName(normal);
        QCOMPARE(button.shownImageName(), normal);
        QCOMPARE(button.buttonImageNameWithSuffix(QStringLiteral("_f")), hover);
        QCOMPARE(button.buttonImageNameWithSuffix(QStringLiteral("_p")), pressed);
        QVERIFY(button.text().isEmpty());
        QVERIFY(!button.isCheckable());

        enter(button);
        QCOMPARE(button.shownImageName(), hover.isEmpty() ? normal : hover);
        leave(button);
        QCOMPARE(button.shownImageName(), normal);
    }

    void capturesCountEntriesLessExits()
    {
        TKImageButton button;
        button.setImageName(QStringLiteral("icon_play_n"));
        const struct {
            void (*event)(TKImageButton&);
            qint64 captures;
            const char* shown;
        } steps[] = {
            {enter, 1, "icon_play_f"}, {leave, 0, "icon_play_n"},
            {enter, 1, "icon_play_f"}, {leave, 0, "icon_play_n"},
            // An extra exit does not make the count negative.
            {leave, 0, "icon_play_n"},
            {enter, 1, "icon_play_f"}, {enter, 2, "icon_play_f"},
            // Still over the button once more than left.
            {leave, 1, "icon_play_f"}, {leave, 0, "icon_play_n"},
        };
        for (const auto& step : steps) {
            step.event(button);
            QCOMPARE(button.numberOfCaptures(), step.captures);
            QCOMPARE(button.shownImageName(), QLatin1String(step.shown));
        }
        button.setNumberOfCaptures(-3);
        QCOMPARE(button.numberOfCaptures(), 0);
        enter(button);
        button.resetMouseCaptures();
        QCOMPARE(button.numberOfCaptures(), 0);
    }

    void disablingUnderThePointerShowsTheInactiveImage()
    {
        TKImageButton button;
        button.setImageName(QStringLiteral("icon_play_n"));
        enter(button);
        QCOMPARE(button.shownImageName(), QStringLiteral("icon_play_f"));
        button.setEnabled(false);
        QCOMPARE(button.shownImageName(), QStringLiteral("icon_play_n"));
        // The pointer never left, yet the hover image waits for the next entry.
        button.setEnabled(true);
        QCOMPARE(button.shownImageName(), QStringLiteral("icon_play_n"));
        leave(button);
        enter(button);
        QCOMPARE(button.shownImageName(), QStringLiteral("icon_play_f"));
        // Entering a disabled button shows no hover image.
        leave(button);
        button.setEnabled(false);
        enter(button);
        QCOMPARE(button.shownImageName(), QStringLiteral("icon_play_n"));
    }

    void theTrackingAreaReachesBeyondTheBounds()
    {
        TKImageButton button;
        button.resize(36, 36);
        QCOMPARE(button.mouseTrackingArea(), QRect(-4, -4, 44, 44));
    }

    // Drawn: the pressed member while the mouse button is held, and an image that differs from
    // the normal one while hovering.
    void drawsTheMemberShown()
    {
        TKImageButton button;
        button.setImageName(QStringLiteral("icon_play_n"));
        button.resize(36, 36);
        const QImage normal = button.grab().toImage();
        enter(button);
        const QImage hover = button.grab().toImage();
        button.setDown(true);
        const QImage pressed = button.grab().toImage();
        QVERIFY(normal != hover);
        QVERIFY(pressed != hover);
        QVERIFY(pressed != normal);
        // The hover picture is the "_f" image itself.
        TKImageButton hoverImage;
        hoverImage.setImageName(QStringLiteral("icon_play_f"));
        hoverImage.resize(button.size());
        QCOMPARE(hover, hoverImage.grab().toImage());
    }
};

QTEST_MAIN(TKImageButtonTest)
#include "TKImageButtonTest.moc"
