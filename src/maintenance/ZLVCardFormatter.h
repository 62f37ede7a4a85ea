#pragma once

#include "ZLVCardFormatReport.h"
#include "platform/TKUSBDiskEntity.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class ZLVVolumeSource;

// The steps of a format, in the order they are reported. Their texts (formatStepText) are plain
// texts, shown as they stand.
enum class ZLVFormatStep {
    Formatting, // "Formatting..."      the format has started
    Unmounting, // "unmount disk..."
    Erasing,    // "formatting..."      the new file system is being written
    Mounting,   // "try mount..."
    Completed,  // "Format completed!"  the card is erased and mounted again
    Searching,  // "Disk searching..."  the volume list is read again
};
QString formatStepText(ZLVFormatStep step);

// Formats a camera card the way the camera expects it, keeping its settings file: copies
// config.bin to a private temporary folder, unmounts the card, writes a FAT32 file system labelled
// ZELVO over it, mounts it again, finds it again by its device in a fresh volume list and puts
// config.bin back (a card without one gets the default record). The backup is removed only once it
// is back on the card; otherwise the report names where it is kept. Nothing is erased when the
// chosen device no longer holds the chosen card, the source refuses to erase it (then nothing at
// all is touched) or config.bin cannot be backed up.
//
// Every call blocks until the work is done and keeps no state, so a window runs format() on a
// worker thread; the step callback is then called on that worker.
class ZLVCardFormatter {
public:
    using StepCallback = std::function<void(ZLVFormatStep)>;

    // The source must outlive the formatter.
    explicit ZLVCardFormatter(const ZLVVolumeSource& source);

    // The USB volumes to choose from, in the platform's order (empty when none or on failure).
    std::vector<TKUSBDiskEntity> listVolumes() const;

    // The first volume whose device name is exactly `device`.
    static std::optional<TKUSBDiskEntity> volumeWithDevice(const std::vector<TKUSBDiskEntity>& volumes,
                                                           const QString& device);

    // Sectors per cluster for a medium of `volumeSize` bytes: 32 below 7 GiB, else 128.
    static int clusterSectors(uint64_t volumeSize);

    // Formats the chosen volume (an entry of listVolumes), reporting each step.
    ZLVCardFormatReport format(const TKUSBDiskEntity& chosen, const StepCallback& onStep = {}) const;

private:
    const ZLVVolumeSource& m_source;
};
