#include "ZLVDescribedVolumeSource.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

#include <cmath>
#include <utility>

namespace {

// A volume list is a few hundred bytes per volume; anything far beyond is not one.
constexpr qint64 kMaxDescriptionBytes = 1 << 20;
// Doubles hold every whole number up to here exactly.
constexpr double kLargestExactWholeNumber = 9007199254740992.0;

const QString kVolumesKey = QStringLiteral("volumes");

struct Description {
    QJsonObject root;
    QString error;
};

Description readDescription(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {{}, QStringLiteral("cannot read %1: %2").arg(path, file.errorString())};
    const QByteArray bytes = file.read(kMaxDescriptionBytes + 1);
    if (bytes.size() > kMaxDescriptionBytes)
        return {{}, QStringLiteral("%1 is too large for a volume list").arg(path)};
    QJsonParseError parseError{};
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &parseError);
    if (parseError.error != QJsonParseError::NoError)
        return {{}, QStringLiteral("%1 is not JSON: %2").arg(path, parseError.errorString())};
    if (!document.isObject() || !document.object().value(kVolumesKey).isArray())
        return {{}, QStringLiteral("%1 holds no \"volumes\" list").arg(path)};
    return {document.object(), {}};
}

// Reads the fields of one described volume, remembering the first field of the wrong type.
class DescribedEntry {
public:
    DescribedEntry(const QJsonValue& value, int index) : m_entry(value.toObject()), m_index(index)
    {
        if (!value.isObject())
            fail(QStringLiteral("is not an object"));
    }

    QString text(const QString& name, const QString& fallback = QString())
    {
        const QJsonValue value = m_entry.value(name);
        if (value.isUndefined() || value.isNull())
            return fallback;
        if (!value.isString())
            fail(QStringLiteral("\"%1\" is not a text").arg(name));
        return value.toString();
    }

    std::optional<QString> optionalText(const QString& name)
    {
        const QJsonValue value = m_entry.value(name);
        if (value.isUndefined() || value.isNull())
            return std::nullopt;
        return text(name);
    }

    bool flag(const QString& name, bool fallback)
    {
        const QJsonValue value = m_entry.value(name);
        if (value.isUndefined() || value.isNull())
            return fallback;
        if (!value.isBool())
            fail(QStringLiteral("\"%1\" is not true or false").arg(name));
        return value.toBool();
    }

    uint64_t byteCount(const QString& name)
    {
        const QJsonValue value = m_entry.value(name);
        if (value.isUndefined() || value.isNull())
            return 0;
        if (value.isString())
            return decimalByteCount(name, value.toString());
        const double number = value.toDouble(-1);
        if (!value.isDouble() || number < 0 || number > kLargestExactWholeNumber
            || std::floor(number) != number) {
            fail(QStringLiteral("\"%1\" is not a byte count").arg(name));
            return 0;
        }
        return static_cast<uint64_t>(number);
    }

    const QString& error() const { return m_error; }

private:
    uint64_t decimalByteCount(const QString& name, const QString& digits)
    {
        bool ok = false;
        const qulonglong count = digits.toULongLong(&ok, 10);
        if (!ok || digits.startsWith(QLatin1Char('+')))
            fail(QStringLiteral("\"%1\" is not a byte count").arg(name));
        return count;
    }

    void fail(const QString& what)
    {
        if (m_error.isEmpty())
            m_error = QStringLiteral("volume %1: %2").arg(m_index).arg(what);
    }

    QJsonObject m_entry;
    int m_index;
    QString m_error;
};

struct DescribedVolume {
    std::optional<TKUSBDiskEntity> volume; // none when the entry is not a listed USB volume
    QString error;
};

DescribedVolume describedVolume(const QJsonValue& value, int index)
{
    DescribedEntry entry(value, index);
    const bool onUsb = entry.text(QStringLiteral("bus"), QStringLiteral("usb")) == QLatin1String("usb");
    QString mount = entry.text(QStringLiteral("mountedURL"));
    QString device = entry.text(QStringLiteral("deviceFilePath"));
    QString name = entry.text(QStringLiteral("volumeName"));
    std::optional<QString> model = entry.optionalText(QStringLiteral("deviceModel"));
    const uint64_t size = entry.byteCount(QStringLiteral("volumeSize"));
    const bool writable = entry.flag(QStringLiteral("writable"), true);
    const bool whole = entry.flag(QStringLiteral("mediaWhole"), false);
    QString key = entry.text(QStringLiteral("key"), device);
    if (!entry.error().isEmpty())
        return {std::nullopt, entry.error()};
    if (!onUsb || mount.isEmpty() || device.isEmpty())
        return {};
    return {TKUSBDiskEntity(std::move(name), std::move(mount), std::move(device), std::move(model),
                            size, writable, whole, std::move(key)),
            {}};
}

QString entryKey(const QJsonObject& entry)
{
    const QJsonValue key = entry.value(QStringLiteral("key"));
    return key.isString() ? key.toString() : entry.value(QStringLiteral("deviceFilePath")).toString();
}

QString writeDescription(const QString& path, const QJsonObject& root)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QStringLiteral("cannot write %1: %2").arg(path, file.errorString());
    file.write(QJsonDocument(root).toJson());
    if (!file.commit())
        return QStringLiteral("cannot write %1: %2").arg(path, file.errorString());
    return {};
}

} // namespace

ZLVDescribedVolumeSource::ZLVDescribedVolumeSource(QString descriptionPath)
    : m_descriptionPath(std::move(descriptionPath))
{
}

ZLVVolumeList ZLVDescribedVolumeSource::listVolumes() const
{
    if (m_descriptionPath.isEmpty())
        return {};
    const Description description = readDescription(m_descriptionPath);
    if (!description.error.isEmpty())
        return {{}, description.error};
    ZLVVolumeList list;
    const QJsonArray entries = description.root.value(kVolumesKey).toArray();
    for (int index = 0; index < entries.size(); ++index) {
        DescribedVolume described = describedVolume(entries.at(index), index);
        if (!described.error.isEmpty())
            return {{}, QStringLiteral("%1: %2").arg(m_descriptionPath, described.error)};
        if (described.volume)
            list.volumes.push_back(std::move(*described.volume));
    }
    return list;
}

QString ZLVDescribedVolumeSource::renameVolume(const TKUSBDiskEntity& volume, const QString& newName) const
{
    if (m_descriptionPath.isEmpty())
        return QStringLiteral("no volume list to rename %1 in").arg(volume.deviceFilePath());
    Description description = readDescription(m_descriptionPath);
    if (!description.error.isEmpty())
        return description.error;
    QJsonArray entries = description.root.value(kVolumesKey).toArray();
    for (int index = 0; index < entries.size(); ++index) {
        QJsonObject entry = entries.at(index).toObject();
        if (entryKey(entry) != volume.key())
            continue;
        entry.insert(QStringLiteral("volumeName"), newName);
        entries.replace(index, entry);
        description.root.insert(kVolumesKey, entries);
        return writeDescription(m_descriptionPath, description.root);
    }
    return QStringLiteral("%1 is not in %2").arg(volume.deviceFilePath(), m_descriptionPath);
}
