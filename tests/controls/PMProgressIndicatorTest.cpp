// The progress indicator: whole steps, its remaining-time text as the user reads it (English and
// Korean), the bars drawn over the application icon, and the launcher entry's D-Bus signal,
// received on a private session bus that this test starts.

#include "controls/PMDockProgressPainter.h"
#include "controls/PMProgressIndicator.h"
#include "controls/PMProgressIndicatorController.h"
#include "controls/ZLVLauncherEntry.h"
#include "controls/ZLVStrings.h"

#include <QApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QLabel>
#include <QPainter>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>

#include <csignal>
#include <cstdio>
#include <memory>

namespace {

// A session bus of the test's own: dbus-daemon prints its address and process id and forks.
struct PrivateSessionBus {
    // Stays empty when the daemon is missing or did not report itself; main and the launcher test
    // both check for that.
    QString address;
    pid_t pid = 0;

    PrivateSessionBus()
    {
        // Looked up first, because popen starts a shell and succeeds even when the shell cannot
        // find the command.
        if (QStandardPaths::findExecutable(QStringLiteral("dbus-daemon")).isEmpty())
            return;
        // With --fork the started command ends once the bus is up, so pclose does not wait for the
        // bus itself. Both facts are printed to standard output, the address on the first line and
        // the process id on the second.
        FILE* daemon = popen("dbus-daemon --session --fork --print-address=1 --print-pid=1", "r");
        if (!daemon)
            return;
        char addressLine[512] = {};
        char pidLine[32] = {};
        // Both lines are needed: if either is missing, the address stays empty and the pid 0,
        // which counts as no bus.
        if (std::fgets(addressLine, sizeof addressLine, daemon) && std::fgets(pidLine, sizeof pidLine, daemon)) {
            // fgets keeps the line break, which must not become part of the address.
            address = QString::fromLocal8Bit(addressLine).trimmed();
            pid = static_cast<pid_t>(QByteArray(pidLine).trimmed().toLong());
        }
        pclose(daemon);
    }
    ~PrivateSessionBus()
    {
        // The check matters: kill with pid 0 would signal the whole process group, this test
        // included.
        if (pid > 0)
            kill(pid, SIGTERM);
    }
};

// Set by main and not owned here; it lets a test slot reach the bus that main holds on its stack.
PrivateSessionBus* s_bus = nullptr;

// A fixed clock the test moves by hand.
struct ManualClock {
    double seconds = 0.0;
    std::function<double()> reader()
    {
        // The closure reads the field through this at each call, so a later change of seconds
        // moves the time. The clock must therefore stay where it is while a reader is in use.
        return [this] { return seconds; };
    }
};

// An indicator with a text field on a clock of the test's.
struct Rig {
    // The window is the parent of the indicator and the label and deletes them. It must be
    // declared before them, because their initialisers take its address.
    QWidget window;
    PMProgressIndicator* indicator = new PMProgressIndicator(&window);
    QLabel* text = new QLabel(&window);
    ManualClock clock;

    Rig()
    {
        indicator->setProgressText(text);
        indicator->setClock(clock.reader());
    }
    void setValueAt(double value, double seconds)
    {
        // The clock goes first: setting the value makes the text at once, and in the other order
        // the new value would be dated with the previous time.
        clock.seconds = seconds;
        indicator->setDoubleValue(value);
    }
};

QImage transparentIcon()
{
    QImage icon(PMDockProgressPainter::kCanvasSize, PMDockProgressPainter::kCanvasSize,
                QImage::Format_ARGB32_Premultiplied);
    // A QImage made from a size and a format starts with undefined pixels, so the fill is what
    // makes it empty.
    icon.fill(Qt::transparent);
    return icon;
}

QPixmap solidBar(const QColor& colour)
{
    // 11 rows high, so an image bar covers rows 0 to 10 from the bottom, while the plain bar
    // reaches row 12.
    QPixmap bar(PMDockProgressPainter::kCanvasSize, 11);
    bar.fill(colour);
    return bar;
}

// The colour that plain bar layers, drawn one over the other, leave on a transparent icon.
QRgb onTransparent(std::initializer_list<QColor> layers)
{
    // Cut from a real icon so that it has the same pixel format. Blending and rounding then match
    // the painter's, and the tests can compare for equality.
    QImage pixel = transparentIcon().copy(0, 0, 1, 1);
    QPainter painter(&pixel);
    // Applied to each layer separately, so lower layers show through and the order of the list
    // changes the result.
    painter.setOpacity(0.78);
    for (const QColor& layer : layers)
        painter.fillRect(pixel.rect(), layer);
    painter.end();
    return pixel.pixel(0, 0);
}

// The painter's row y counts from the icon's bottom edge.
QRgb pixelFromBottom(const QImage& icon, int x, int y)
{
    // Row 0 is the image's last scan line, kCanvasSize - 1.
    return icon.pixel(x, PMDockProgressPainter::kCanvasSize - 1 - y);
}

} // namespace

// Collects the launcher signals the listener hears.
class UpdateLog : public QObject {
    Q_OBJECT
public:
    QList<QDBusMessage> messages;
public slots:
    void take(const QDBusMessage& message) { messages.append(message); }
};

class PMProgressIndicatorTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The expected sentences are English, so the language is fixed here and does not depend on
        // the machine.
        ZLVStrings::install(*qApp, QStringList{QStringLiteral("en")});
    }

    void cleanup()
    {
        // Runs after each test function and each data row, also after a failed comparison has left
        // the function early, so the Korean rows cannot change the language of a later test.
        ZLVStrings::install(*qApp, QStringList{QStringLiteral("en")});
    }

    void movesOnlyInWholeSteps()
    {
        Rig rig;
        rig.indicator->setDisplayPercentage(true);
        rig.setValueAt(2.0, 0.0);
        QCOMPARE(rig.text->text(), QStringLiteral("2 % completed"));
        // A marker that the indicator would never write: if a value below the next whole step
        // touched the text, the marker would be gone.
        rig.text->setText(QStringLiteral("kept"));
        for (double value : {2.2, 2.7, 2.9}) {
            rig.setValueAt(value, 0.1);
            // The fraction is dropped, not stored: after 2.9 the value still reads 2.0.
            QCOMPARE(rig.indicator->doubleValue(), 2.0);
            QCOMPARE(rig.indicator->value(), 2);
            QCOMPARE(rig.text->text(), QStringLiteral("kept"));
        }
        // Only 0.2 s have passed since the first value, too soon for an estimate, so the share
        // stands alone.
        rig.setValueAt(3.0, 0.2);
        QCOMPARE(rig.indicator->doubleValue(), 3.0);
        QCOMPARE(rig.indicator->value(), 3);
        QCOMPARE(rig.indicator->lastValue(), 3);
        QCOMPARE(rig.text->text(), QStringLiteral("3 % completed"));
        // Back to the minimum is a step too, and the busy mode keeps the range for later.
        rig.setValueAt(0.0, 0.3);
        QCOMPARE(rig.indicator->value(), 0);
        rig.indicator->setIndeterminate(true);
        QCOMPARE(rig.indicator->maximum(), 0);
        rig.indicator->setIndeterminate(false);
        QCOMPARE(rig.indicator->maximum(), 100);
    }

    void remainingTimeTexts_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<double>("remainingSeconds");
        QTest::addColumn<QString>("expected");
        // Fills the columns in the order they were added. The seconds stay off the bounds of the
        // wording table, because the estimate works them out again from shares, and rounding could
        // tip a value lying exactly on a bound such as 615.
        const auto english = [](const char* name, double seconds, const char* text) {
            QTest::newRow(name) << QStringLiteral("en") << seconds << QString::fromUtf8(text);
        };
        english("900 s", 900, "About 15 minutes remaining");
        english("616 s", 616, "About 11 minutes remaining");
        english("600 s", 600, "About ten minutes remaining");
        english("540 s", 540, "About nine minutes remaining");
        english("480 s", 480, "About eight minutes remaining");
        english("420 s", 420, "About seven minutes remaining");
        english("360 s", 360, "About six minutes remaining");
        english("300 s", 300, "About five minutes remaining");
        english("240 s", 240, "About four minutes remaining");
        english("180 s", 180, "About three minutes remaining");
        english("120 s", 120, "About two minutes remaining");
        english("60 s", 60, "About one minute remaining");
        english("35 s", 35, "Less than a minute remaining");
        english("8 s", 8, "About ten seconds remaining");
        english("4.8 s", 4.8, "About five seconds remaining");
        // The Korean rows check that the translation is used and that the minute count lands
        // inside it.
        QTest::newRow("Korean minutes") << QStringLiteral("ko") << 900.0 << QStringLiteral("약 15분 남음");
        QTest::newRow("Korean seconds") << QStringLiteral("ko") << 8.0 << QStringLiteral("약 10초 남음");
    }

    // From 10 % to 20 % in t seconds leaves 80 % at the same pace: 8 t seconds.
    void remainingTimeTexts()
    {
        QFETCH(QString, language);
        QFETCH(double, remainingSeconds);
        QFETCH(QString, expected);
        // Installed before the values are set, since the text is made in the language of that
        // moment.
        ZLVStrings::install(*qApp, QStringList{language});
        Rig rig;
        rig.setValueAt(10.0, 0.0);
        // One value gives no pace yet, and the share is not displayed, so the field is empty.
        QCOMPARE(rig.text->text(), QString());
        // For the 900 s row this is 112.5 s: a share of 0.1 in 112.5 s with 0.8 left gives 900 s
        // again.
        rig.setValueAt(20.0, remainingSeconds / 8.0);
        QCOMPARE(rig.text->text(), expected);
    }

    void noProgressShowsNoRemainingTime()
    {
        Rig rig;
        rig.setValueAt(10.0, 0.0);
        // 0.1 in 2 s with 0.8 left makes 16 s, above the ten-second row and below one minute.
        rig.setValueAt(20.0, 2.0);
        QCOMPARE(rig.text->text(), QStringLiteral("Less than a minute remaining"));
        // Nothing moves any more: the estimate first slows down, then a window without growth
        // gives no number, and the text is left as it was.
        rig.clock.seconds = 9.0;
        // Called directly because no new value arrives to trigger it. Still measured from 10 % at
        // 0 s, 0.1 in 9 s leaves 72 s, which reads as one minute.
        rig.indicator->updateProgressText();
        const QString slowed = rig.text->text();
        QCOMPARE(slowed, QStringLiteral("About one minute remaining"));
        rig.clock.seconds = 13.0;
        rig.indicator->updateProgressText();
        QCOMPARE(rig.text->text(), slowed);
        rig.indicator->setDisplayPercentage(true);
        // Without growth there is still a share to show, so switching the percentage on replaces
        // the old text, where before it was kept.
        rig.indicator->updateProgressText();
        QCOMPARE(rig.text->text(), QStringLiteral("20 % completed"));
        // A busy bar has neither share nor pace, so its text is cleared and not kept.
        rig.indicator->setIndeterminate(true);
        rig.indicator->updateProgressText();
        QCOMPARE(rig.text->text(), QString());
    }

    void plainBarAtHalfIsSixtyFourPointsWide()
    {
        // With no bar images the painter draws its plain bars from colour layers.
        PMDockProgressPainter painter({});
        QImage icon = transparentIcon();
        // Each entry gives the busy flag, value, minimum and maximum. The result is false because
        // neither bar is busy, so no further frame is needed.
        QVERIFY(!painter.paint(icon, {{false, 50, 0, 100}, {false, 25, 0, 100}}, 0.0));
        struct Probe {
            int x;
            int y;
            QRgb expected;
        };
        const QColor doneBody(129, 204, 255);
        const QColor restBody(241, 241, 241);
        const QColor doneBand(105, 183, 255);
        const QColor restBand(228, 228, 228);
        // The layers are listed in drawing order, the body first. Half of 128 columns is 64, so
        // column 63 is the last done one and column 64 the first of the rest; a quarter gives 32
        // in the second bar. Rows 13 and 32 must stay clear: the first lies above the lower bar,
        // the second above the upper one.
        const Probe probes[] = {
            {0, 0, onTransparent({doneBody})},
            {63, 0, onTransparent({doneBody})},
            {64, 0, onTransparent({restBody})},
            {127, 2, onTransparent({restBody})},
            {63, 5, onTransparent({doneBody, doneBand, QColor(94, 171, 254), QColor(76, 148, 229)})},
            {64, 5, onTransparent({restBody, restBand, QColor(210, 210, 210), QColor(200, 200, 200)})},
            {63, 8, onTransparent({doneBody, doneBand})},
            {63, 11, onTransparent({QColor(94, 147, 213)})},
            {64, 12, onTransparent({QColor(160, 160, 160)})},
            {0, 13, qRgba(0, 0, 0, 0)},
            // The second row starts 16 points up and is done to a quarter.
            {31, 16, onTransparent({doneBody})},
            {32, 16, onTransparent({restBody})},
            {0, 32, qRgba(0, 0, 0, 0)},
        };
        for (const Probe& probe : probes) {
            // Names the failing probe, as the comparison inside the loop would look the same for
            // each of them.
            const QString where = QStringLiteral("x %1, y %2").arg(probe.x).arg(probe.y);
            QVERIFY2(pixelFromBottom(icon, probe.x, probe.y) == probe.expected, qPrintable(where));
        }
    }

    void barImagesMeetAtTheDoneWidth()
    {
        PMDockProgressPainter painter({solidBar(Qt::blue), solidBar(Qt::gray), {}});
        QImage icon = transparentIcon();
        painter.paint(icon, {{false, 50, 0, 100}}, 0.0);
        // A QColor made from a QRgb ignores its alpha, so this compares the colour whatever
        // opacity the bar was drawn with.
        QCOMPARE(QColor(pixelFromBottom(icon, 63, 0)), QColor(Qt::blue));
        QCOMPARE(QColor(pixelFromBottom(icon, 64, 0)), QColor(Qt::gray));
        // Row 11 lies just above the 11-row images. The plain bar would have coloured it, so a
        // clear pixel shows that images replace the plain layers.
        QCOMPARE(qAlpha(pixelFromBottom(icon, 64, 11)), 0);
    }

    void barberPoleMovesAndAsksForMore()
    {
        PMDockProgressPainter painter({});
        // The offset is static and shared by all painters, so the test sets a known start.
        PMDockProgressPainter::setBarberOffset(32.0);
        QImage icon = transparentIcon();
        // 0.25 s moves the stripes by 12, from 32 to 20. The result is true because a busy bar
        // needs another frame.
        QVERIFY(painter.paint(icon, {{true}}, 0.25));
        QCOMPARE(PMDockProgressPainter::barberOffset(), 20.0);
        // At the pace before, 1.5 s would be 72, but the offset moves by only 24, as much as 0.5 s
        // gives. A long pause between frames does not count in full.
        QVERIFY(painter.paint(icon, {{true}}, 1.5));
        QCOMPARE(PMDockProgressPainter::barberOffset(), 28.0); // 20 - 24 wraps by 32
        QVERIFY(qAlpha(pixelFromBottom(icon, 60, 5)) > 0);
    }

    void controllerListsBarsBetweenTheEnds()
    {
        PMProgressIndicatorController* controller = PMProgressIndicatorController::sharedInstance();
        // The controller is shared by the whole process, so it is drawn once without bars to get
        // the picture the later states are compared with.
        controller->drawProgressIndicators();
        const QImage plain = controller->currentIcon();
        // Held by pointer so that it can be destroyed in the middle of the test while the second
        // one lives on.
        auto first = std::make_unique<PMProgressIndicator>();
        PMProgressIndicator second;
        first->setDoubleValue(50);
        second.setDoubleValue(25);
        // The indicators were never added by hand: a value between the ends puts them on the list.
        QCOMPARE(controller->numProgressIndicators(), 2);
        QVERIFY(controller->isRedrawScheduled());
        // Setting a value only schedules a redraw. Drawing at once does that work and clears the
        // schedule, so the test need not wait for the event loop.
        controller->drawProgressIndicators();
        QVERIFY(!controller->isRedrawScheduled());
        const QImage drawn = controller->currentIcon();
        QVERIFY(drawn != plain);
        // Images of different formats never compare equal, so the icon is first converted to the
        // format of the drawn one.
        QCOMPARE(QApplication::windowIcon().pixmap(PMDockProgressPainter::kCanvasSize).toImage().convertToFormat(drawn.format()),
                 drawn);

        // At either end a bar leaves the icon; so does a destroyed indicator.
        second.setDoubleValue(100);
        QVERIFY(!controller->isListed(&second));
        first.reset();
        QCOMPARE(controller->numProgressIndicators(), 0);
        controller->drawProgressIndicators();
        QCOMPARE(controller->currentIcon(), plain);

        // Without the icon mirror the value moves the bar only.
        second.setDrawDockProgress(false);
        second.setDoubleValue(40);
        QCOMPARE(controller->numProgressIndicators(), 0);
    }

    void launcherHearsTheProgress()
    {
        if (!s_bus || s_bus->address.isEmpty())
            QSKIP("dbus-daemon is not installed or did not start: no private session bus to listen on");
        // A connection of its own under its own name, so the signal really travels over the bus
        // before the test sees it.
        QDBusConnection listener = QDBusConnection::connectToBus(s_bus->address, QStringLiteral("launcher-listener"));
        QVERIFY(listener.isConnected());
        UpdateLog log;
        // The empty service name accepts the signal from any sender, as the sender's bus name is
        // not known here.
        QVERIFY(listener.connect(QString(), QString::fromLatin1(ZLVLauncherEntry::kObjectPath),
                                 QString::fromLatin1(ZLVLauncherEntry::kInterface),
                                 QString::fromLatin1(ZLVLauncherEntry::kSignal), &log, SLOT(take(QDBusMessage))));

        PMProgressIndicatorController* controller = PMProgressIndicatorController::sharedInstance();
        PMProgressIndicator indicator;
        indicator.setDoubleValue(50);
        controller->drawProgressIndicators();
        // The signal arrives through the event loop, which this macro keeps running until the
        // count fits or 10 s are over.
        QTRY_COMPARE_WITH_TIMEOUT(log.messages.size(), 1, 10000);
        const QDBusMessage update = log.messages.at(0);
        QCOMPARE(update.arguments().size(), 2);
        QCOMPARE(update.arguments().at(0).toString(), QStringLiteral("application://zelvo-viewer.desktop"));
        // A map nested in a message arrives as an undecoded QDBusArgument, so toMap would not do
        // and qdbus_cast unpacks it.
        QVariantMap properties = qdbus_cast<QVariantMap>(update.arguments().at(1));
        QCOMPARE(properties.value(QStringLiteral("progress")).toDouble(), 0.5);
        QCOMPARE(properties.value(QStringLiteral("progress-visible")).toBool(), true);

        // The same progress again is not sent twice; the end of the bar hides it.
        controller->drawProgressIndicators();
        indicator.setDoubleValue(0);
        controller->drawProgressIndicators();
        // Signals from one sender arrive in order. Had the repeated draw sent one, it would be
        // message 1 with progress-visible still true, and the last check would fail.
        QTRY_COMPARE_WITH_TIMEOUT(log.messages.size(), 2, 10000);
        properties = qdbus_cast<QVariantMap>(log.messages.at(1).arguments().at(1));
        QCOMPARE(properties.value(QStringLiteral("progress-visible")).toBool(), false);
    }
};

// Written out in place of QTEST_MAIN, because the environment has to change before the
// QApplication exists. The locals are destroyed in reverse order, so the bus ends after the test
// and the application.
int main(int argc, char** argv)
{
    // The bus must be the session bus before anything in the process first reaches for one.
    PrivateSessionBus bus;
    if (!bus.address.isEmpty())
        qputenv("DBUS_SESSION_BUS_ADDRESS", bus.address.toLocal8Bit());
    // Set even when no bus came up; the launcher test then finds the empty address and skips.
    s_bus = &bus;
    QApplication app(argc, argv);
    // No application icon: the bars are drawn on a transparent canvas.
    QApplication::setWindowIcon(QIcon());
    PMProgressIndicatorTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "PMProgressIndicatorTest.moc"
