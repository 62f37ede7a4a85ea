/*
 * Serves volumes described in a JSON file and carries out listing, renaming, mounting, unmounting
 * and erasing by reading and rewriting that file. The methods parse the file anew on each call, so
 * edits made to it in between are seen. Listing checks field types strictly through
 * DescribedEntry, while changes work on the raw JSON objects and so keep fields this code does not
 * know. A change goes through changeEntries, which finds the entry by its key, lets a callback
 * alter it and writes the whole list back. For an entry with an image file, unmounting copies the
 * mount folder into the image, and erasing, which needs the entry unmounted first, formats the
 * image and then empties the folder.
 */
#include "ZLVDescribedVolumeSource.h"

#include "AtomicFileWrite.h"
#include "FatFormatCommand.h"
#include "RunShellScript.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <functional>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A volume list is a few hundred bytes per volume; anything far beyond is not one.
constexpr qint64 kMaxDescriptionBytes = 1 << 20;
// Doubles hold every whole number up to here exactly.
constexpr double kLargestExactWholeNumber = 9007199254740992.0;

// A FAT boot sector ends with this signature; mtools reads nothing else.
constexpr int kBootSectorBytes = 512;

const QString kVolumesKey = QStringLiteral("volumes");
const QString kMountedKey = QStringLiteral("mounted");
const QString kImageKey = QStringLiteral("imageFile");
const QString kDiskKey = QStringLiteral("disk");
const QString kDeviceKey = QStringLiteral("deviceFilePath");
const QString kMountKey = QStringLiteral("mountedURL");

// Either `error` is set and `root` is empty, or `error` is empty and `root` holds an array under
// "volumes"; callers rely on that and do not check the array again.
struct Description {
    QJsonObject root;
    QString error;
};

// Opened without blocking and read only when it is a regular file: a pipe or a device named
// here would otherwise stall the caller for good (the viewer's start-up lists the volumes too).
Description readDescription(const QString& path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return {{}, QStringLiteral("cannot read %1: %2").arg(path, QString::fromLocal8Bit(std::strerror(errno)))};
    QFile file;
    // From here on `file` owns the descriptor and closes it on every return below.
    file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle);
    struct stat status;
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode))
        return {{}, QStringLiteral("cannot read %1: not a regular file").arg(path)};
    // Asking for one byte more than the limit tells a file of exactly 1048576 bytes, which is
    // accepted, from a longer one, without reading the rest of it.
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
    // A value that is no object leaves m_entry empty, so the readers below just return their
    // fallbacks while the error set here stands.
    DescribedEntry(const QJsonValue& value, int index) : m_entry(value.toObject()), m_index(index)
    {
        if (!value.isObject())
            fail(QStringLiteral("is not an object"));
    }

    // A missing field and a JSON null both mean "use the fallback"; a value of another type sets
    // the error and yields an empty text. The caller can therefore read all fields in a row and
    // look at error() once at the end.
    QString text(const QString& name, const QString& fallback = QString())
    {
        const QJsonValue value = m_entry.value(name);
        if (value.isUndefined() || value.isNull())
            return fallback;
        if (!value.isString())
            fail(QStringLiteral("\"%1\" is not a text").arg(name));
        return value.toString();
    }

    bool has(const QString& name) const
    {
        const QJsonValue value = m_entry.value(name);
        return !value.isUndefined() && !value.isNull();
    }

    // Keeps an absent field apart from an empty text, which text() alone would not do.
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

    // Accepts a JSON number or a string of decimal digits. The string form can carry counts above
    // 2^53, which a JSON number held as a double may round. An absent field gives 0, without an
    // error.
    uint64_t byteCount(const QString& name)
    {
        const QJsonValue value = m_entry.value(name);
        if (value.isUndefined() || value.isNull())
            return 0;
        if (value.isString())
            return decimalByteCount(name, value.toString());
        const double number = value.toDouble(-1);
        // A value that is not a number turns into -1 and is refused, as are fractions such as 1.5
        // and numbers past the exact range. The cast below is thus reached only with a whole
        // number that fits.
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
        // toULongLong takes a leading plus sign, which is no plain digit string, so it is refused
        // separately.
        if (!ok || digits.startsWith(QLatin1Char('+')))
            fail(QStringLiteral("\"%1\" is not a byte count").arg(name));
        return count;
    }

    void fail(const QString& what)
    {
        // Only the first failure is kept, with the entry's position counted from 0, as in: volume
        // 0: "writable" is not true or false.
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

// Turns one list entry into a volume. There are three outcomes: an error for a field of the wrong
// type, neither error nor volume for a valid entry that is not to be listed, or the volume.
DescribedVolume describedVolume(const QJsonValue& value, int index)
{
    DescribedEntry entry(value, index);
    const bool onUsb = entry.text(QStringLiteral("bus"), QStringLiteral("usb")) == QLatin1String("usb");
    QString mount = entry.text(kMountKey);
    QString device = entry.text(kDeviceKey);
    QString name = entry.text(QStringLiteral("volumeName"));
    std::optional<QString> model = entry.optionalText(QStringLiteral("deviceModel"));
    const std::optional<QString> image = entry.optionalText(kImageKey);
    // An image without a stated volumeSize lends its own file size. A stated size wins, even when
    // it differs from the image's.
    const bool sizeOfImage = image && !entry.has(QStringLiteral("volumeSize"));
    const uint64_t size = sizeOfImage ? static_cast<uint64_t>(QFileInfo(*image).size())
                                      : entry.byteCount(QStringLiteral("volumeSize"));
    const bool writable = entry.flag(QStringLiteral("writable"), true);
    const bool whole = entry.flag(QStringLiteral("mediaWhole"), false);
    const bool mounted = entry.flag(kMountedKey, true);
    // The device path stands in for a missing key. entryKey applies the same rule to the raw JSON;
    // if the two drifted apart, readEntries would no longer find volumes that listVolumes
    // returned.
    QString key = entry.text(QStringLiteral("key"), device);
    // Checked before the listing conditions, so a malformed field is reported even in an entry
    // that is unmounted or not on USB.
    if (!entry.error().isEmpty())
        return {std::nullopt, entry.error()};
    if (!onUsb || !mounted || mount.isEmpty() || device.isEmpty())
        return {};
    return {TKUSBDiskEntity(std::move(name), std::move(mount), std::move(device), std::move(model),
                            size, writable, whole, std::move(key)),
            {}};
}

QString entryKey(const QJsonObject& entry)
{
    const QJsonValue key = entry.value(QStringLiteral("key"));
    return key.isString() ? key.toString() : entry.value(kDeviceKey).toString();
}

// An entry without "disk" counts as a disk of its own, named by its device path. Partitions belong
// together only when their texts are equal: sdb1 and sdb2 need the same "disk" value.
QString diskOf(const QJsonObject& entry)
{
    const QJsonValue disk = entry.value(kDiskKey);
    return disk.isString() ? disk.toString() : entry.value(kDeviceKey).toString();
}

// A missing "mounted" means mounted, the same default that describedVolume uses.
bool isMounted(const QJsonObject& entry)
{
    return entry.value(kMountedKey).toBool(true);
}

QVariantMap errorRecord(FormatHelperExit status, const QString& message)
{
    return {{kScriptErrorNumberKey, static_cast<int>(status)}, {kScriptErrorMessageKey, message}};
}

QStringList entryPaths(const QString& folder)
{
    QStringList paths;
    const QDir dir(folder);
    // Hidden and System bring in dot files, dangling links and special files. Without them
    // emptyFolder would leave such entries behind.
    for (const QString& name : dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System))
        paths << dir.filePath(name);
    return paths;
}

// The image of a described card, opened without blocking and checked after opening: only a
// regular file stands for a card here. A device named in the list would be erased without any of
// the format helper's rules, and a FIFO would stall mkfs.fat, mcopy or this reader in open().
class ImageFile {
public:
    explicit ImageFile(const QString& path)
    {
        const QByteArray name = QFile::encodeName(path);
        m_fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
        struct stat status {};
        if (m_fd < 0)
            m_error = QString::fromLocal8Bit(std::strerror(errno));
        else if (::fstat(m_fd, &status) != 0)
            m_error = QString::fromLocal8Bit(std::strerror(errno));
        else if (!S_ISREG(status.st_mode))
            m_error = QString::fromStdString(notRegularFileReason(status.st_mode));
        // The bare reason becomes a full sentence. Passing both texts to one arg() call keeps a
        // "%2" inside the path from being replaced in its turn.
        if (!m_error.isEmpty())
            m_error = QStringLiteral("the card image %1 cannot be used: %2; only a disk image file is formatted "
                                     "without the format helper")
                          .arg(path, m_error);
    }
    // The object owns its descriptor; a copy would close the same one a second time.
    ImageFile(const ImageFile&) = delete;
    ImageFile& operator=(const ImageFile&) = delete;
    ~ImageFile()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }

    // Empty when the image is a regular file.
    const QString& error() const { return m_error; }

    bool holdsFatFileSystem() const
    {
        if (!m_error.isEmpty())
            return false;
        QByteArray bootSector(kBootSectorBytes, '\0');
        // pread takes the offset itself and leaves the descriptor's position alone. An image
        // shorter than 512 bytes fails the length test and so counts as holding no file system.
        return ::pread(m_fd, bootSector.data(), kBootSectorBytes, 0) == kBootSectorBytes
            && bootSector.endsWith(QByteArray("\x55\xAA", 2));
    }

private:
    int m_fd = -1;
    QString m_error;
};

// What was written to the mounted card reaches the medium when it is unmounted.
QString writeFolderIntoImage(const QString& folder, const QString& imagePath)
{
    const QStringList paths = entryPaths(folder);
    // mcopy needs at least one source, so an empty folder ends here as a success, before the image
    // is even opened.
    if (paths.isEmpty())
        return {};
    const ImageFile image(imagePath);
    if (!image.error().isEmpty())
        return image.error();
    if (!image.holdsFatFileSystem())
        return {};
    // -s copies folders with their contents, -o overwrites files of the same name without asking,
    // and -i names the image that "::/" then refers to as its root folder. The "--" ends the
    // options before the paths begin.
    const QStringList command = QStringList{QStringLiteral("mcopy"), QStringLiteral("-s"), QStringLiteral("-o"),
                                            QStringLiteral("-i"), imagePath, QStringLiteral("--")}
        + paths + QStringList{QStringLiteral("::/")};
    const QVariantMap record = runShellScript(command, false);
    // An empty record stands for success; a failed command leaves its message under
    // kScriptErrorMessageKey.
    if (record.isEmpty())
        return {};
    return QStringLiteral("cannot write %1 into %2: %3")
        .arg(folder, imagePath, record.value(kScriptErrorMessageKey).toString());
}

// The folder and the image of an image entry, both absolute: a relative or empty path would
// name the working folder, whose files must never be copied or removed.
struct ImageCard {
    QString folder;
    QString image;
    QString error;
    FormatHelperExit refusal = kFormatHelperErased; // how an erase reports the error
};

// The card is usable only when `error` is empty; `refusal` has a meaning only together with an
// error. Bad paths give the usage code, while an image that cannot be opened or is no regular file
// gives the refused code.
ImageCard imageCardOf(const QJsonObject& entry)
{
    const QString folder = entry.value(kMountKey).toString();
    const QString image = entry.value(kImageKey).toString();
    if (!QFileInfo(folder).isAbsolute() || !QFileInfo(image).isAbsolute())
        return {{}, {}, QStringLiteral("the image and mount folder of %1 are not absolute paths").arg(entry.value(kDeviceKey).toString()),
                kFormatHelperUsage};
    // Anything but a regular file is refused as the helper refuses a device it may not erase.
    return {folder, image, ImageFile(image).error(), kFormatHelperRefused};
}

// Changes only the object passed in; the caller must put it back into the array. Unmounting an
// entry that is already unmounted succeeds and copies nothing.
QString unmountEntry(QJsonObject& entry)
{
    if (!isMounted(entry))
        return {};
    if (entry.value(kImageKey).isString()) {
        const ImageCard card = imageCardOf(entry);
        const QString error = card.error.isEmpty() ? writeFolderIntoImage(card.folder, card.image) : card.error;
        // Leaving before the flag changes keeps the entry mounted when the copy failed, so a later
        // unmount tries the copy again.
        if (!error.isEmpty())
            return error;
    }
    entry.insert(kMountedKey, false);
    return {};
}

QString emptyFolder(const QString& folder)
{
    for (const QString& path : entryPaths(folder)) {
        const QFileInfo item(path);
        // isDir() follows links, hence the extra test: a link to a folder is removed as a link,
        // and the folder it points to keeps its contents.
        const bool removed = item.isDir() && !item.isSymLink() ? QDir(path).removeRecursively() : QFile::remove(path);
        if (!removed)
            return QStringLiteral("cannot remove %1").arg(path);
    }
    return {};
}

// dosfstools live in sbin, which a user's PATH may leave out.
QString mkfsProgram()
{
    const QString name = QStringLiteral("mkfs.fat");
    const QString found = QStandardPaths::findExecutable(name);
    if (!found.isEmpty())
        return found;
    const QString inSbin = QStandardPaths::findExecutable(name, {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin")});
    // With no program found the bare name is handed on, so the command still has something to run
    // and the failure comes back from running it.
    return inSbin.isEmpty() ? name : inSbin;
}

// Returns an empty record on success. The checks come before any change, and the folder is emptied
// only after mkfs.fat succeeded, so a failed format leaves the files in the folder.
QVariantMap eraseImage(const QJsonObject& entry, int sectorsPerCluster)
{
    const ImageCard card = imageCardOf(entry);
    if (!card.error.isEmpty())
        return errorRecord(card.refusal, card.error);
    // A mounted card's folder may hold files that were not yet copied into the image, since that
    // happens on unmounting.
    if (isMounted(entry))
        return errorRecord(kFormatHelperRefused, QStringLiteral("%1 is mounted").arg(entry.value(kDeviceKey).toString()));
    QStringList command{mkfsProgram()};
    for (const std::string& argument : fatFormatArguments(sectorsPerCluster, entry.value(QStringLiteral("mediaWhole")).toBool(),
                                                          QFile::encodeName(card.image).toStdString()))
        command << QFile::decodeName(argument.c_str());
    const QVariantMap record = runShellScript(command, false);
    if (!record.isEmpty())
        return errorRecord(kFormatHelperMkfsFailed, record.value(kScriptErrorMessageKey).toString());
    // Files left in the folder would be copied into the fresh file system at the next unmount
    // after a mount, bringing the old contents back.
    const QString error = emptyFolder(card.folder);
    return error.isEmpty() ? QVariantMap() : errorRecord(kFormatHelperMkfsFailed, error);
}

QString writeDescription(const QString& path, const QJsonObject& root)
{
    const std::string failure =
        writeFileAtomically(QFile::encodeName(path).toStdString(), QJsonDocument(root).toJson().toStdString());
    if (!failure.empty())
        return QStringLiteral("cannot write %1: %2").arg(path, QString::fromStdString(failure));
    return {};
}

} // namespace

ZLVDescribedVolumeSource::ZLVDescribedVolumeSource(QString descriptionPath)
    : m_descriptionPath(std::move(descriptionPath))
{
}

ZLVVolumeList ZLVDescribedVolumeSource::listVolumes() const
{
    // Having no list configured is not an error: the result is an empty list without a message.
    if (m_descriptionPath.isEmpty())
        return {};
    const Description description = readDescription(m_descriptionPath);
    if (!description.error.isEmpty())
        return {{}, description.error};
    ZLVVolumeList list;
    const QJsonArray entries = description.root.value(kVolumesKey).toArray();
    for (int index = 0; index < entries.size(); ++index) {
        DescribedVolume described = describedVolume(entries.at(index), index);
        // One malformed entry voids the whole listing, including the volumes already collected, so
        // the caller gets either a complete list or an error.
        if (!described.error.isEmpty())
            return {{}, QStringLiteral("%1: %2").arg(m_descriptionPath, described.error)};
        if (described.volume)
            list.volumes.push_back(std::move(*described.volume));
    }
    return list;
}

// Gives the parsed list along with the position of the volume's entry. On failure the index is -1
// and `error` is set, so the error must be checked before the index is used.
ZLVDescribedVolumeSource::Entries ZLVDescribedVolumeSource::readEntries(const TKUSBDiskEntity& volume) const
{
    if (m_descriptionPath.isEmpty())
        return {{}, {}, -1, QStringLiteral("no volume list holds %1").arg(volume.deviceFilePath())};
    const Description description = readDescription(m_descriptionPath);
    if (!description.error.isEmpty())
        return {{}, {}, -1, description.error};
    const QJsonArray entries = description.root.value(kVolumesKey).toArray();
    for (int index = 0; index < entries.size(); ++index) {
        // The first entry with the key wins when several share it.
        if (entryKey(entries.at(index).toObject()) == volume.key())
            return {description.root, entries, index, {}};
    }
    return {{}, {}, -1, QStringLiteral("%1 is not in %2").arg(volume.deviceFilePath(), m_descriptionPath)};
}

// `change` receives the entry array and the volume's index, edits the array in place and returns
// an error text or an empty one. It is not called when the list cannot be read or lacks the
// volume.
QString ZLVDescribedVolumeSource::changeEntries(const TKUSBDiskEntity& volume,
                                                const std::function<QString(QJsonArray&, int)>& change) const
{
    Entries found = readEntries(volume);
    if (!found.error.isEmpty())
        return found.error;
    // What the change did before a failure (an image already written, say) is recorded all the same.
    const QString error = change(found.entries, found.volumeIndex);
    // found.entries is a value separate from the root object, so edits reach the file only once
    // the array is put back.
    found.root.insert(kVolumesKey, found.entries);
    const QString written = writeDescription(m_descriptionPath, found.root);
    // The change's own error goes first; a failure to write the list is reported only when the
    // change itself succeeded.
    return error.isEmpty() ? written : error;
}

QString ZLVDescribedVolumeSource::renameVolume(const TKUSBDiskEntity& volume, const QString& newName) const
{
    return changeEntries(volume, [&](QJsonArray& entries, int index) {
        QJsonObject entry = entries.at(index).toObject();
        entry.insert(QStringLiteral("volumeName"), newName);
        entries.replace(index, entry);
        return QString();
    });
}

QString ZLVDescribedVolumeSource::unmount(const TKUSBDiskEntity& volume) const
{
    return changeEntries(volume, [](QJsonArray& entries, int index) {
        QJsonObject entry = entries.at(index).toObject();
        const QString error = unmountEntry(entry);
        // QJsonArray hands out copies of its elements, so the edited entry has to be stored again.
        // After an error this stores it unchanged.
        entries.replace(index, entry);
        return error;
    });
}

QString ZLVDescribedVolumeSource::unmountDisk(const TKUSBDiskEntity& volume) const
{
    return changeEntries(volume, [](QJsonArray& entries, int index) {
        // Taken once before the loop, as the text that the entries, the volume's own among them,
        // are compared with.
        const QString disk = diskOf(entries.at(index).toObject());
        for (int other = 0; other < entries.size(); ++other) {
            QJsonObject entry = entries.at(other).toObject();
            if (diskOf(entry) != disk)
                continue;
            const QString error = unmountEntry(entry);
            entries.replace(other, entry);
            // Stops at the first entry that fails. The ones before it are already copied and stay
            // marked as unmounted in the list that changeEntries writes.
            if (!error.isEmpty())
                return error;
        }
        return QString();
    });
}

// Only the flag changes. Nothing is copied from the image into the folder, which still holds the
// files it had when it was unmounted.
QString ZLVDescribedVolumeSource::mount(const TKUSBDiskEntity& volume) const
{
    return changeEntries(volume, [](QJsonArray& entries, int index) {
        QJsonObject entry = entries.at(index).toObject();
        entry.insert(kMountedKey, true);
        entries.replace(index, entry);
        return QString();
    });
}

std::vector<std::pair<QString, QString>> ZLVDescribedVolumeSource::imageCards() const
{
    std::vector<std::pair<QString, QString>> cards;
    if (m_descriptionPath.isEmpty())
        return cards;
    const Description description = readDescription(m_descriptionPath);
    // After a read error the root is empty, so the loop does not run and the result is an empty
    // list; the error text itself is dropped. Mounted and unmounted entries are both included.
    for (const QJsonValue& value : description.root.value(kVolumesKey).toArray()) {
        const QJsonObject entry = value.toObject();
        const QString folder = entry.value(kMountKey).toString();
        const QString image = entry.value(kImageKey).toString();
        // cleanPath removes doubled slashes and "." or ".." parts, so that the folder can be
        // compared with a file's path as a plain prefix.
        if (QFileInfo(folder).isAbsolute() && QFileInfo(image).isAbsolute())
            cards.emplace_back(QDir::cleanPath(folder), image);
    }
    return cards;
}

QString ZLVDescribedVolumeSource::eraseRefusal(const TKUSBDiskEntity& volume) const
{
    const Entries found = readEntries(volume);
    if (!found.error.isEmpty())
        return found.error;
    const QJsonObject entry = found.entries.at(found.volumeIndex).toObject();
    // An entry with an image is judged by its paths and file alone; the base class's rules apply
    // to the other entries.
    return entry.value(kImageKey).isString() ? imageCardOf(entry).error : ZLVVolumeSource::eraseRefusal(volume);
}

QVariantMap ZLVDescribedVolumeSource::eraseVolume(const TKUSBDiskEntity& volume, int sectorsPerCluster) const
{
    const Entries found = readEntries(volume);
    if (!found.error.isEmpty())
        return errorRecord(kFormatHelperRefused, found.error);
    // An entry without an image stands for a real device, so the base class does the erasing and
    // the list is not rewritten here.
    if (!found.entries.at(found.volumeIndex).toObject().value(kImageKey).isString())
        return ZLVVolumeSource::eraseVolume(volume, sectorsPerCluster);
    QVariantMap record;
    // The fresh file system carries the camera's label, as the next listing shows.
    const QString error = changeEntries(volume, [&](QJsonArray& entries, int index) {
        QJsonObject entry = entries.at(index).toObject();
        // The result leaves through the captured `record`, because changeEntries passes on only a
        // text and the status code would be lost. The callback itself returns no error, so `error`
        // below can only come from reading or writing the list.
        record = eraseImage(entry, sectorsPerCluster);
        if (record.isEmpty())
            entry.insert(QStringLiteral("volumeName"), QLatin1String(kCameraVolumeLabel));
        entries.replace(index, entry);
        return QString();
    });
    // The image was formatted but the list could not be updated, or it could not be read again;
    // either is reported as a failure. An erase that failed itself keeps its own record.
    if (record.isEmpty() && !error.isEmpty())
        return errorRecord(kFormatHelperMkfsFailed, error);
    return record;
}
