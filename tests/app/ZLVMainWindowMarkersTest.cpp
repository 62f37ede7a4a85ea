// Event markers of the moment played: ticks on the position sliders, and the `[` / `]` keys that
// seek to them through the slider's own path, so both players and the sliders follow.
#include "MainWindowRig.h"

#include "app/ZLVAppDelegate.h"
#include "controls/ZLVPositionSlider.h"
#include "controls/ZLVStrings.h"
#include "playback/ZLVDualPlayerEngine.h"
#include "playback/ZLVPlayInfo.h"
#include "playback/ZLVPlayer.h"

#include <QApplication>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <memory>

namespace {

// An event recording (one marker at its strongest jolt) and a plain drive played after it.
const MomentFixture kMoments[] = {
    {"event", "2024-03-07 12:00:00", 12, "front,rear", false},
    {"always", "2024-03-07 12:10:00", 12, "front,rear", false},
};
constexpr qint64 kLengthMs = 12000;
// A seek lands on a frame: a thirtieth of a second, and libVLC may land a frame or two short.
constexpr double kPositionSlack = 0.01;
constexpr double kPlayerSlackMs = 250;

// The marker colour is warm and bright: nothing else of a bare slider is drawn in it.
bool isTickColoured(QRgb pixel)
{
    return qRed(pixel) > 200 && qGreen(pixel) > 120 && qGreen(pixel) < 210 && qBlue(pixel) < 100;
}

// Tick-coloured pixels of column x inside `within`.
int tickPixelsInColumn(const QImage& image, int x, const QRect& within)
{
    int count = 0;
    if (x < within.left() || x > within.right())
        return count;
    for (int y = within.top(); y <= within.bottom(); ++y)
        count += isTickColoured(image.pixel(x, y)) ? 1 : 0;
    return count;
}

QRect handleOf(const ZLVPositionSlider& slider)
{
    QStyleOptionSlider option;
    option.initFrom(&slider);
    option.orientation = slider.orientation();
    option.minimum = slider.minimum();
    option.maximum = slider.maximum();
    option.sliderPosition = slider.sliderPosition();
    option.sliderValue = slider.value();
    return slider.style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, &slider);
}

} // namespace

class ZLVMainWindowMarkersTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_card;
    std::unique_ptr<MainWindowRig> m_rig;

    ZLVPositionSlider* slider(const char* name = "videoPositionSlider") const
    {
        return m_rig->control<ZLVPositionSlider>(name);
    }
    int rowOf(const QString& prefix) const
    {
        const QStringList rows = m_rig->rowFileNames();
        for (int row = 0; row < rows.size(); ++row) {
            if (rows[row].startsWith(prefix) && rows[row].contains(QLatin1String("_F.")))
                return row;
        }
        return -1;
    }
    double position() const { return m_rig->delegate().playInfo()->position(); }

    // Plays the event moment paused, with its ticks shown; returns its one marker.
    double playEventMomentPaused()
    {
        const int row = rowOf(QStringLiteral("evnt_"));
        [&] { QVERIFY(row >= 0); }();
        [&] { QVERIFY(m_rig->engine().playAtIndex(row)); }();
        [&] { QVERIFY(m_rig->waitUntilPlaying()); }();
        [&] { QTRY_VERIFY_WITH_TIMEOUT(!slider()->markers().empty(), MainWindowRig::kPatience); }();
        m_rig->control<QToolButton>("playButton")->click();
        [&] {
            QTRY_VERIFY_WITH_TIMEOUT(m_rig->player1().state() == ZLVPlayer::State::Paused
                                         && m_rig->player2().state() == ZLVPlayer::State::Paused,
                                     MainWindowRig::kPatience);
        }();
        return slider()->markers().empty() ? -1.0 : slider()->markers().front();
    }

    void seekAndSettle(double fraction)
    {
        m_rig->moveSlider(fraction);
        QTRY_VERIFY_WITH_TIMEOUT(!m_rig->engine().isMoving(), MainWindowRig::kPatience);
    }

    void pressKey(Qt::Key key)
    {
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : &m_rig->window();
        QTest::keyClick(target, key);
    }

private slots:
    void initTestCase()
    {
        ZLVStrings::install(*qApp, QStringList{QStringLiteral("en")});
        MainWindowRig::useDummySound();
        QVERIFY(m_card.isValid());
        const QString error = MainWindowRig::makeMoments(m_card.path(), kMoments);
        QVERIFY2(error.isEmpty(), qPrintable(error));
    }

    void init()
    {
        m_rig = std::make_unique<MainWindowRig>();
        QVERIFY(m_rig->openFolder(m_card.path()));
        m_rig->window().activateWindow();
    }

    void cleanup()
    {
        m_rig.reset();
    }

    // The event recording's strongest jolt is one marker inside the recording, on the window's
    // slider and on the full-screen bar's alike.
    void anEventMomentShowsOneTickOnBothSliders()
    {
        const double marker = playEventMomentPaused();
        QCOMPARE(slider()->markers().size(), std::size_t(1));
        QVERIFY2(marker > 0.0 && marker < 1.0, qPrintable(QString::number(marker)));
        QCOMPARE(slider("videoPositionSliderForFullScreen")->markers(), slider()->markers());
    }

    // A key seeks to the marker in its direction, moving both players and the sliders there;
    // with no marker that way, the play position stays where it was.
    void markerKeysSeekToTheMarkerInTheirDirection_data()
    {
        QTest::addColumn<bool>("startAfterMarker");
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("landsOnMarker");

        QTest::newRow("] before the marker") << false << int(Qt::Key_BracketRight) << true;
        QTest::newRow("[ after the marker") << true << int(Qt::Key_BracketLeft) << true;
        QTest::newRow("] after the marker: none") << true << int(Qt::Key_BracketRight) << false;
        QTest::newRow("[ before the marker: none") << false << int(Qt::Key_BracketLeft) << false;
    }

    void markerKeysSeekToTheMarkerInTheirDirection()
    {
        QFETCH(bool, startAfterMarker);
        QFETCH(int, key);
        QFETCH(bool, landsOnMarker);
        const double marker = playEventMomentPaused();
        QVERIFY(marker > 0.0);
        const double start = startAfterMarker ? (marker + 1.0) / 2 : marker / 2;
        seekAndSettle(start);
        const double before = position();
        QVERIFY2(qAbs(before - start) < kPositionSlack, qPrintable(QString::number(before)));

        pressKey(Qt::Key(key));
        const double wanted = landsOnMarker ? marker : before;
        QVERIFY2(qAbs(position() - wanted) < kPositionSlack,
                 qPrintable(QStringLiteral("position %1, wanted %2").arg(position()).arg(wanted)));
        QTRY_VERIFY_WITH_TIMEOUT(!m_rig->engine().isMoving(), MainWindowRig::kPatience);
        const double wantedMs = wanted * kLengthMs;
        QTRY_VERIFY_WITH_TIMEOUT(qAbs(m_rig->player1().time() - wantedMs) < kPlayerSlackMs
                                     && qAbs(m_rig->player2().time() - wantedMs) < kPlayerSlackMs,
                                 MainWindowRig::kPatience);
        for (const char* name : {"videoPositionSlider", "videoPositionSliderForFullScreen"}) {
            const double shown = double(slider(name)->value()) / slider(name)->maximum();
            QVERIFY2(qAbs(shown - wanted) < kPositionSlack, name);
        }
    }

    // The ticks belong to the moment they were found in: the next play request takes them away
    // at once, before its own telemetry is read.
    void aNewPlayRequestClearsTheTicks()
    {
        playEventMomentPaused();
        QVERIFY(!slider()->markers().empty());
        const int row = rowOf(QStringLiteral("alwa_"));
        QVERIFY(row >= 0);
        QVERIFY(m_rig->engine().playAtIndex(row));
        QVERIFY(slider()->markers().empty());
        QVERIFY(slider("videoPositionSliderForFullScreen")->markers().empty());
    }

    // A tick is drawn where the knob's centre stands at its marker, and never over the knob.
    void ticksAreDrawnBesideTheKnobNotOverIt_data()
    {
        QTest::addColumn<double>("knob");
        QTest::addColumn<bool>("tickShown");

        QTest::newRow("knob away from the marker") << 0.0 << true;
        // Beside the knob a tick may still peek out; over it, none.
        QTest::newRow("knob on the marker") << 0.5 << false;
    }

    void ticksAreDrawnBesideTheKnobNotOverIt()
    {
        QFETCH(double, knob);
        QFETCH(bool, tickShown);
        ZLVPositionSlider bare;
        bare.setRange(0, 1000);
        bare.resize(400, 24);
        bare.showPosition(qRound(knob * 1000));
        const int x = bare.xOfFraction(0.5);
        const QRect whole(0, 0, bare.width(), bare.height());
        QCOMPARE(tickPixelsInColumn(bare.grab().toImage(), x, whole), 0);

        bare.setMarkers({0.5});
        const QImage image = bare.grab().toImage();
        if (tickShown)
            QVERIFY(tickPixelsInColumn(image, x, whole) > 0);
        QCOMPARE(tickPixelsInColumn(image, x, handleOf(bare).intersected(whole)), 0);
    }
};

QTEST_MAIN(ZLVMainWindowMarkersTest)
#include "ZLVMainWindowMarkersTest.moc"
