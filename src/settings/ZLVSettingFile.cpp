#include "ZLVSettingFile.h"

#include <QtGlobal>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

const char kWriteFailure[] = "msg.file_open_fail";
const char kDefaultPlate[] = "Zelvo";
// Mode of a settings file that did not exist before; an existing file keeps its own.
constexpr mode_t kNewFileMode = 0644;

void logSystemError()
{
    qWarning("%s", std::strerror(errno));
}

// Retries the short writes and interruptions the kernel may give; false on any real failure.
bool writeAll(int fd, const unsigned char* bytes, std::size_t length)
{
    while (length > 0) {
        const ssize_t written = ::write(fd, bytes, length);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        bytes += written;
        length -= static_cast<std::size_t>(written);
    }
    return true;
}

std::size_t readUpTo(int fd, unsigned char* bytes, std::size_t length)
{
    std::size_t total = 0;
    while (total < length) {
        const ssize_t got = ::read(fd, bytes + total, length - total);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        total += static_cast<std::size_t>(got);
    }
    return total;
}

std::string folderOf(const std::string& path)
{
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    return folder.empty() ? "." : folder.string();
}

// A hidden sibling of the target, so that the rename stays within one file system.
std::vector<char> temporaryNameTemplate(const std::string& path)
{
    const std::filesystem::path target(path);
    const std::string name = (target.parent_path() / ("." + target.filename().string() + ".XXXXXX")).string();
    return std::vector<char>(name.c_str(), name.c_str() + name.size() + 1);
}

mode_t modeForTarget(const std::string& path)
{
    struct stat existing {};
    if (::stat(path.c_str(), &existing) == 0 && S_ISREG(existing.st_mode))
        return existing.st_mode & 07777;
    return kNewFileMode;
}

// Makes the rename itself durable; a failure here cannot undo the write, so it is not reported.
void syncFolder(const std::string& folder)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

// Logs the error at hand and removes the temporary file, leaving the target as it was.
std::optional<std::string> failedWrite(const char* temporaryName)
{
    logSystemError();
    if (temporaryName)
        ::unlink(temporaryName);
    return std::string(kWriteFailure);
}

bool fillTemporaryFile(int fd, const _FILEDATA& record, mode_t mode)
{
    return ::fchmod(fd, mode) == 0
        && writeAll(fd, reinterpret_cast<const unsigned char*>(&record), sizeof record)
        && ::fsync(fd) == 0;
}

} // namespace

void fillDefaultFileData(_FILEDATA& record)
{
    std::memset(&record, 0, sizeof record);
    record.cfg_ver = 22310;
    record.disp_segment_mode = 1;
    record.sd_mem_always_ratio = 70;
    record.sd_mem_event_ratio = 1;
    record.sd_mem_motion_ratio = 30;
    record.sd_mem_always_reserved = 12100;
    record.aud_enable = 3;
    record.aud_sampling_freq = 1;
    record.aud_bitrate = 1;
    record.aud_input_vol = 3;
    record.aud_output_vol = 2;
    record.vid_enc_bitrate = 1;
    record.vid_brightness = 2;
    record.vid_contrast = 2;
    record.vid_saturation = 128;
    record.vid_sharpness = 2;
    record.vid_hue = 2;
    record.gsen_x_threshold = 50;
    record.gsen_y_threshold = 45;
    record.gsen_z_threshold = 45;
    record.always_mode_timeout = 10;
    record.parkmode_x_threshold = 8;
    record.parkmode_y_threshold = 8;
    record.parkmode_z_threshold = 8;
    record.motion1080pCValue = 3;
    record.motion720pCValue = 3;
    record.motionBlock = 96;
    record.high_temp_threshold = 97;
    record.high_temp_duration = 3600;
    record.safe_temp_threshold = 92;
    record.safe_temp_duration = 60;
    record.osd_speed_flag = 1;
    record.time_gmt = 28;
    record.auto_drive_in_mode_on = 1;
    record.auto_park_in_mode_on = 1;
    record.motion_detect_mode_on = 1;
    record.g_sensor_enable = 1;
    record.audio_mux_enable = 1;
    record.safe_temp_mode_on = 1;
    record.alarm_ontime_flag = 1;
    record.voiceEnable = 1;
    record.drivingSecurity = 60;
    record.parkingSecurity = 20;
    record.SaveDuration = 1;
    record.MemConfig = 176;
    record.BrightnessFixed = 3000;
    record.DayTime = 1;
    record.Brightness1 = 1;
    std::strncpy(record.szPlateNumber, kDefaultPlate, sizeof record.szPlateNumber);
    record.vid_enc_bitrate_R = 1;
    record.vid_brightness_R = 2;
    record.vid_sharpness_R = 2;
    record.lcd_autopoweroff = 2;
    record.lcd_brightness = 2;
    record.sd2_mem_always_ratio = 1;
    record.sd2_mem_event_ratio = 98;
    record.sd2_mem_motion_ratio = 1;
    record.parking_alarm = 1;
    record.motionBlock_Rear = 96;
    record.always_mode_recording_time = 1;
    record.lcd_brightness_night = 1;
    record.CableVoltCorr = 4;
    record.autoFormatAlarm = 2;
    record.ADAS_Ldws_Speed = 50;
    record.ADAS_FCWS_Speed = 30;
    record.ADAS_FCMD_Enable = 1;
    record.ADAS_LDWS_Sens = 2;
    record.ADAS_FCWS_Sens = 2;
    record.vide_wdr_enable = 1;
    record.En_SuperNightVision = 1;
    record.debug_mode = 1;
}

void fillWindowDefaultFileData(_FILEDATA& record)
{
    fillDefaultFileData(record);
    record.vid_enc_bitrate = 2;
    record.motion1080pCValue = 3;
    record.motion720pCValue = 3;
}

bool readSettingFile(const std::string& path, _FILEDATA& record)
{
    // Non-blocking so that a pipe or device node in place of the file cannot stall the reader.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return false;
    unsigned char bytes[kFileDataSize];
    const std::size_t got = readUpTo(fd, bytes, sizeof bytes);
    ::close(fd);
    if (got != sizeof bytes)
        return false;
    std::memcpy(&record, bytes, sizeof bytes);
    return true;
}

std::optional<std::string> writeSettingFile(const _FILEDATA& record, const std::string& path)
{
    const mode_t mode = modeForTarget(path);
    std::vector<char> temporaryName = temporaryNameTemplate(path);
    const int fd = ::mkostemp(temporaryName.data(), O_CLOEXEC);
    if (fd < 0)
        return failedWrite(nullptr);
    if (!fillTemporaryFile(fd, record, mode)) {
        const int error = errno;
        ::close(fd);
        errno = error;
        return failedWrite(temporaryName.data());
    }
    if (::close(fd) != 0 || ::rename(temporaryName.data(), path.c_str()) != 0)
        return failedWrite(temporaryName.data());
    syncFolder(folderOf(path));
    return std::nullopt;
}

std::optional<std::string> writeDefaultSettingFile(const std::string& path)
{
    _FILEDATA record;
    fillDefaultFileData(record);
    return writeSettingFile(record, path);
}

void sealFileData(_FILEDATA& record)
{
    record.osd_plate_flag = record.szPlateNumber[0] != 0 ? 1 : 0;
    record.checksum = 0;
    const auto* bytes = reinterpret_cast<const unsigned char*>(&record);
    uint16_t checksum = 0;
    // Only the low half of each word from offset 4 on counts; the first word holds the version
    // and the checksum itself.
    for (std::size_t offset = 4; offset < kFileDataSize; offset += 4)
        checksum ^= static_cast<uint16_t>(bytes[offset] | (bytes[offset + 1] << 8));
    record.checksum = checksum;
}
