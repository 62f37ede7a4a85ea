/*
 * Turns a share of progress into a D-Bus signal for the launcher, resolving the bus on first use
 * and remembering the last share sent so that an equal one is dropped.
 */
#include "ZLVLauncherEntry.h"

#include <QDBusMessage>
#include <QVariantMap>

ZLVLauncherEntry::ZLVLauncherEntry() = default;

ZLVLauncherEntry::ZLVLauncherEntry(const QDBusConnection& connection)
    : m_connection(connection)
{
}

QDBusConnection ZLVLauncherEntry::connection()
{
    if (!m_connection)
        m_connection = QDBusConnection::sessionBus();
    return *m_connection;
}

void ZLVLauncherEntry::setProgress(std::optional<double> share)
{
    // m_sent tells "nothing sent yet" from "no bar was sent": without it a first call with no
    // share would be dropped.
    if (m_sent && share == m_share)
        return;
    // Without a bus (no desktop session) there is no launcher to tell.
    QDBusConnection bus = connection();
    if (!bus.isConnected())
        return;
    QDBusMessage update = QDBusMessage::createSignal(QString::fromLatin1(kObjectPath), QString::fromLatin1(kInterface),
                                                     QString::fromLatin1(kSignal));
    const QVariantMap properties{
        {QStringLiteral("progress"), share.value_or(0.0)},
        {QStringLiteral("progress-visible"), share.has_value()},
    };
    update << QString::fromLatin1(kApplicationId) << properties;
    bus.send(update);
    // Recorded only past the connection check, so a share told while the bus is away is tried
    // again on the next call.
    m_sent = true;
    m_share = share;
}
