#include "ZLVVolumeSource.h"

#include "RunShellScript.h"
#include "ZLVDescribedVolumeSource.h"
#include "ZLVUDisks2VolumeSource.h"

#include <QFile>
#include <QFileInfo>

namespace {

constexpr char kDescribedVolumesVariable[] = "ZELVO_VOLUMES_FILE";

// pkexec names our polkit action (and its message about erasing a camera card) only for the
// installed helper; a build that is run where it was built uses its own.
QString formatHelperPath()
{
    const QString installed = QStringLiteral(ZELVO_FORMAT_HELPER_INSTALLED);
    if (QFileInfo(installed).isExecutable())
        return installed;
    return QStringLiteral(ZELVO_FORMAT_HELPER_BUILT);
}

} // namespace

std::unique_ptr<ZLVVolumeSource> ZLVVolumeSource::systemSource()
{
    const QByteArray described = qgetenv(kDescribedVolumesVariable);
    if (!described.isEmpty())
        return std::make_unique<ZLVDescribedVolumeSource>(QFile::decodeName(described));
    if (ZLVUDisks2VolumeSource::isAvailable())
        return std::make_unique<ZLVUDisks2VolumeSource>();
    return std::make_unique<ZLVDescribedVolumeSource>(QString());
}

QString ZLVVolumeSource::eraseRefusal(const TKUSBDiskEntity&) const
{
    return {};
}

QVariantMap ZLVVolumeSource::eraseVolume(const TKUSBDiskEntity& volume, int sectorsPerCluster) const
{
    QStringList command{formatHelperPath(), QStringLiteral("--sectors-per-cluster"), QString::number(sectorsPerCluster)};
    if (volume.mediaWhole())
        command << QStringLiteral("--whole-medium");
    command << QStringLiteral("/dev/") + volume.deviceFilePath();
    return runShellScript(command, true);
}
