#pragma once

// The main window as the user sees it, shown offscreen over a folder of recordings made by
// zelvo-fixturegen, with real players (libVLC with a dummy sound output).

#include <QString>
#include <QWidget>
#include <QStringList>

#include <memory>

class QMessageBox;
class TKVideoBackgroundImageView;
class ZLVAppDelegate;
class ZLVDualPlayerEngine;
class ZLVPlayer;

// One moment of the camera: the files of the listed cameras, named as the camera names them.
struct MomentFixture {
    QString kind;   // always, parking or event
    QString start;  // "YYYY-MM-DD hh:mm:ss"
    int seconds = 4;
    QString cameras = QStringLiteral("front,rear");
    bool audio = false;
    // Small pictures keep the players light.
    QString size = QStringLiteral("320x180");
};

class MainWindowRig {
public:
    // Upper bound for waiting on libVLC and the scan; a test that needs it has already failed.
    static constexpr int kPatience = 15000;

    // Sound goes nowhere: there is no audio device. Call before the first rig exists.
    static void useDummySound();
    // An empty result means success, else the generator's story.
    static QString makeMoment(const QString& folder, const MomentFixture& moment);
    // Every moment of a suite's card; stops at the first failure and returns its story.
    template <typename Moments>
    static QString makeMoments(const QString& folder, const Moments& moments)
    {
        for (const MomentFixture& moment : moments) {
            const QString error = makeMoment(folder, moment);
            if (!error.isEmpty())
                return error;
        }
        return {};
    }
    // The offscreen platform unless the caller chose one, and the web engine without its
    // sandbox (it cannot start one here). Call before the application object exists.
    static void useOffscreenDefaults();

    MainWindowRig();
    ~MainWindowRig();

    ZLVAppDelegate& delegate() const { return *m_delegate; }
    ZLVDualPlayerEngine& engine() const;
    ZLVPlayer& player1() const;
    ZLVPlayer& player2() const;
    // A control of the main window by its name in the window's form.
    template <typename Control>
    Control* control(const char* name) const
    {
        return window().findChild<Control*>(QLatin1String(name));
    }
    QWidget& window() const;

    // Opens the folder as the user does and waits for its list; false when no list came.
    bool openFolder(const QString& folder);
    QStringList rowFileNames() const;
    // Double-clicks a row of the recording table with the events a window system delivers (press,
    // release, press, double click, release); false when the row is not in sight.
    bool doubleClickRow(int row) const;
    // File name of what a player holds, empty without a media.
    static QString fileOf(const ZLVPlayer& player);

    // The request has started: both players that hold a file report playing.
    bool isPlayingRequest() const;
    bool waitUntilPlaying(int milliseconds = kPatience) const;
    // The position slider moved to a fraction of the length, as a drag ends there.
    void moveSlider(double fraction) const;
    // The logo drawn behind a video is the image of that name.
    static bool showsLogo(const TKVideoBackgroundImageView& view, const QString& name);
    // The warning the window opened last; nullptr when none is open.
    QMessageBox* shownWarning() const;

private:
    std::unique_ptr<ZLVAppDelegate> m_delegate;
};
