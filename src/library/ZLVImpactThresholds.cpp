/*
 * Turns a camera settings record into impact thresholds in g. ofCard takes the record from the
 * card or falls back to the defaults, and ofRecord converts it, so both sources pass through the
 * same lower limit.
 */
#include "ZLVImpactThresholds.h"

#include "ZLVMedia.h"

#include "settings/ZLVSettingFile.h"
#include "settings/ZLVValidator.h"

#include <algorithm>
#include <filesystem>

namespace {

constexpr double kStoredPerG = 100.0;

double thresholdOf(int32_t stored)
{
    return std::max(stored / kStoredPerG, ZLVValidator::kMinimumGsensorThreshold);
}

bool readCardRecord(const std::string& cardFolder, _FILEDATA& record)
{
    // The checks run in this order so that the file is opened last. The error_code overloads
    // report a missing file as a failed check instead of throwing.
    const std::filesystem::path path = std::filesystem::path(cardFolder) / "config.bin";
    std::error_code error;
    // Only a regular file is opened: a FIFO named config.bin must not stall the reader.
    return std::filesystem::is_regular_file(path, error) && std::filesystem::file_size(path, error) == kFileDataSize
        && readSettingFile(path.string(), record);
}

} // namespace

ZLVImpactThresholds ZLVImpactThresholds::ofRecord(const _FILEDATA& record)
{
    ZLVImpactThresholds thresholds;
    thresholds.driving = {thresholdOf(record.gsen_x_threshold), thresholdOf(record.gsen_y_threshold),
                          thresholdOf(record.gsen_z_threshold)};
    thresholds.parking = {thresholdOf(record.parkmode_x_threshold), thresholdOf(record.parkmode_y_threshold),
                          thresholdOf(record.parkmode_z_threshold)};
    return thresholds;
}

ZLVImpactThresholds ZLVImpactThresholds::ofCard(const std::string& cardFolder)
{
    _FILEDATA record;
    if (!readCardRecord(cardFolder, record))
        fillDefaultFileData(record);
    return ofRecord(record);
}

const std::array<double, 3>& ZLVImpactThresholds::forKind(int mediaDivision) const
{
    // Any division other than parking gets the driving set. The reference points into this object
    // and must not outlive it.
    return mediaDivision == ZLVMedia::kDivisionParking ? parking : driving;
}
