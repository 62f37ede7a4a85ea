#pragma once

#include <QDBusConnection>
#include <QString>

#include <optional>

// The application's entry in the desktop's launcher (the dock or task manager of KDE Plasma and of
// the GNOME and Ubuntu docks): its progress bar, told through the launcher's D-Bus signal
// com.canonical.Unity.LauncherEntry.Update on the session bus. The signal is only sent when what
// it says changes, so a drawing loop does not flood the bus.
class ZLVLauncherEntry {
public:
    static constexpr const char* kApplicationId = "application://zelvo-viewer.desktop";
    static constexpr const char* kObjectPath = "/com/zelvo/viewer";
    static constexpr const char* kInterface = "com.canonical.Unity.LauncherEntry";
    static constexpr const char* kSignal = "Update";

    // Sends on the session bus as it is when the first progress is told.
    ZLVLauncherEntry();
    explicit ZLVLauncherEntry(const QDBusConnection& connection);

    // A share from 0 to 1 shown on the launcher's bar, or no bar.
    void setProgress(std::optional<double> share);

private:
    QDBusConnection connection();

    std::optional<QDBusConnection> m_connection;
    bool m_sent = false;
    std::optional<double> m_share;
};
