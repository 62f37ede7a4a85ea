#pragma once

// Every window of the viewer, opened as the viewer opens it, over one camera card described in a
// folder of the caller's (its settings file and a drive-record file, listed through
// ZELVO_VOLUMES_FILE while the object lives): for the suites that hold every window to one rule.

#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <string>

class QWidget;

// One shown window, whatever keeps it alive, and its pages (each one chosen in turn).
struct OpenedWindow {
    std::shared_ptr<void> keeper;
    QWidget* window = nullptr;
    QList<std::function<void()>> pages;
};

class ViewerWindows {
public:
    static constexpr int kPatienceMs = 30000;

    explicit ViewerWindows(const QString& root);
    ~ViewerWindows();
    ViewerWindows(const ViewerWindows&) = delete;
    ViewerWindows& operator=(const ViewerWindows&) = delete;

    QString cardPath() const;

    static void showAndSettle(QWidget& window);
    static OpenedWindow mainWindow();
    static OpenedWindow mapWindow();
    // The settings window, loaded and uncovered, with each of its tabs as a page.
    static OpenedWindow settingsWindow();
    static OpenedWindow timeSetupWindow();
    static OpenedWindow formatWindow();
    static OpenedWindow aboutBox();
    // The library window over an empty library of its own.
    static OpenedWindow libraryWindow();
    // The video export window over a generated moment, its preview shown; its page is a render
    // that fails at once on a long file name (the window grows with the message).
    OpenedWindow videoExportWindow() const;
    // The drive-record window over a sample file of `extension` written by `writeSample`.
    OpenedWindow driveRecordWindow(const char* extension, bool (*writeSample)(const std::string&, int)) const;

private:
    void describeCard() const;

    QString m_root;
};
