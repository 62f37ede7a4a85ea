#include "ZLVVolumeSource.h"

#include "ZLVDescribedVolumeSource.h"
#include "ZLVUDisks2VolumeSource.h"

#include <QFile>

namespace {
constexpr char kDescribedVolumesVariable[] = "ZELVO_VOLUMES_FILE";
}

std::unique_ptr<ZLVVolumeSource> ZLVVolumeSource::systemSource()
{
    const QByteArray described = qgetenv(kDescribedVolumesVariable);
    if (!described.isEmpty())
        return std::make_unique<ZLVDescribedVolumeSource>(QFile::decodeName(described));
    if (ZLVUDisks2VolumeSource::isAvailable())
        return std::make_unique<ZLVUDisks2VolumeSource>();
    return std::make_unique<ZLVDescribedVolumeSource>(QString());
}
