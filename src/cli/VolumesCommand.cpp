#include "CliCommands.h"
#include "CliSupport.h"

#include "platform/USBVolumes.h"
#include "platform/ZLVVolumeSource.h"

#include <QCoreApplication>

#include <iostream>
#include <memory>

namespace {

struct VolumeRow {
    const TKUSBDiskEntity& volume;
    bool camera;
};

// Labels, model texts and mount paths come from the card and the system: escaped, so that a
// crafted label cannot add a line of its own (one marked as the camera's card, say).
void printPlain(const VolumeRow& row)
{
    const TKUSBDiskEntity& v = row.volume;
    std::cout << (row.camera ? "*" : "-") << '\t' << lineSafe(v.displayString().toStdString()) << '\t'
              << lineSafe(v.deviceFilePath().toStdString()) << '\t' << lineSafe(v.mountedURL().toStdString())
              << '\t' << (v.writable() ? "rw" : "ro") << '\n';
}

void printJson(const VolumeRow& row, bool first)
{
    const TKUSBDiskEntity& v = row.volume;
    std::cout << (first ? "" : ",") << "{\"display\":" << jsonQuoted(v.displayString().toStdString())
              << ",\"device\":" << jsonQuoted(v.deviceFilePath().toStdString())
              << ",\"mount\":" << jsonQuoted(v.mountedURL().toStdString())
              << ",\"writable\":" << (v.writable() ? "true" : "false")
              << ",\"camera\":" << (row.camera ? "true" : "false") << '}';
}

bool isCameraVolume(const TKUSBDiskEntity& volume, const std::optional<TKUSBDiskEntity>& camera)
{
    return camera && camera->key() == volume.key();
}

} // namespace

// zelvo volumes [--json]: the mounted USB volumes, the one chosen as the camera's card marked.
int runVolumesCommand(const CliArgs& args)
{
    const bool json = args.size() == 1 && args[0] == "--json";
    if (!args.empty() && !json)
        return cliFail(kExitUsage, "usage: zelvo volumes [--json]");
    const auto application = cliApplicationIfNone();
    const ZLVVolumeList list = ZLVVolumeSource::systemSource()->listVolumes();
    if (!list.error.isEmpty())
        return cliFail(kExitInputError, list.error.toStdString());
    // An empty listing is an answer, not a failure; said apart from the listing, which stays empty.
    if (list.volumes.empty())
        std::cerr << "zelvo: no USB volume is mounted\n";
    const std::optional<TKUSBDiskEntity> camera = chooseCameraVolume(list.volumes);
    if (json)
        std::cout << "{\"volumes\":[";
    for (std::size_t i = 0; i < list.volumes.size(); ++i) {
        const VolumeRow row{list.volumes[i], isCameraVolume(list.volumes[i], camera)};
        json ? printJson(row, i == 0) : printPlain(row);
    }
    if (json)
        std::cout << "]}\n";
    return kExitOk;
}
