/*
 * Fills, reads, merges, seals and writes the settings record, which is handled as one block of raw
 * bytes that is also the file's content. Reading and writing leave the bytes as they are, so a
 * caller that has edited or merged a record must call sealFileData last, just before
 * writeSettingFile; any later change to a counted byte would make the checksum stale. Failures
 * come back as false or a message key, and a failed read does not disturb the caller's record.
 */
#include "ZLVSettingFile.h"

#include "ZLVFileDataField.h"
#include "platform/AtomicFileWrite.h"
#include "platform/ZLVLogging.h"

#include <QtGlobal>

#include <algorithm>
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

std::size_t readUpTo(int fd, unsigned char* bytes, std::size_t length)
{
    std::size_t total = 0;
    while (total < length) {
        const ssize_t got = ::read(fd, bytes + total, length - total);
        if (got < 0 && errno == EINTR)
            continue;
        // End of file and errors other than an interrupted call both end the loop, so the caller
        // sees only a short count. A non-blocking pipe with no data ends here too, instead of
        // waiting.
        if (got <= 0)
            break;
        total += static_cast<std::size_t>(got);
    }
    return total;
}

} // namespace

// Every field not listed here is zero, because the record is cleared first. The checksum and
// osd_plate_flag therefore stay 0 although a plate is filled in; sealFileData sets both.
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
    // strncpy fills the rest of the field with zero bytes. It adds no terminator when the text is
    // as long as the field, so a longer default plate would need care.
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
    // The file is read into a local buffer and copied only once all 500 bytes have arrived, so a
    // short file or a read error cannot leave the record half replaced.
    unsigned char bytes[kFileDataSize];
    const std::size_t got = readUpTo(fd, bytes, sizeof bytes);
    ::close(fd);
    if (got != sizeof bytes)
        return false;
    std::memcpy(&record, bytes, sizeof bytes);
    return true;
}

std::optional<std::string> writeSettingFile(const _FILEDATA& record, const std::string& path, std::string* reason)
{
    // The length is passed explicitly because the record contains zero bytes, at which a plain C
    // string would end.
    const std::string error =
        writeFileAtomically(path, std::string(reinterpret_cast<const char*>(&record), sizeof record));
    if (error.empty())
        return std::nullopt;
    if (reason)
        *reason = error;
    else
        qCWarning(zlvSettingsLog, "%s", error.c_str());
    return std::string(kWriteFailure);
}

std::optional<std::string> writeDefaultSettingFile(const std::string& path, std::string* reason)
{
    _FILEDATA record;
    fillDefaultFileData(record);
    return writeSettingFile(record, path, reason);
}

// A three-way merge in which the edit wins where both writers changed a field. With base 10,
// edited 20 and current 15 the result is 20; with edited still 10, the current 15 stays.
void mergeFileDataChanges(const _FILEDATA& base, const _FILEDATA& edited, _FILEDATA& current)
{
    const auto* before = reinterpret_cast<const unsigned char*>(&base);
    const auto* after = reinterpret_cast<const unsigned char*>(&edited);
    auto* now = reinterpret_cast<unsigned char*>(&current);
    // A field is taken whole, so that a number is never made of two writers' bytes.
    std::vector<bool> inField(sizeof(_FILEDATA), false);
    // Comparing single bytes could mix two numbers: in a two-byte little-endian field with base 1,
    // edited 2 and current 257, only the low byte differs, and copying it alone would give 258,
    // which neither writer chose. Copying the whole field gives 2.
    for (const ZLVFileDataField& field : ZLVFileDataField::all()) {
        const std::size_t size = field.size();
        if (std::memcmp(before + field.offset, after + field.offset, size) != 0)
            std::memcpy(now + field.offset, after + field.offset, size);
        std::fill(inField.begin() + static_cast<std::ptrdiff_t>(field.offset),
                  inField.begin() + static_cast<std::ptrdiff_t>(field.offset + size), true);
    }
    // What remains are bytes that no field in the table covers. They have no known width, so they
    // are compared and copied one at a time.
    for (std::size_t offset = 0; offset < sizeof(_FILEDATA); ++offset) {
        if (!inField[offset] && before[offset] != after[offset])
            now[offset] = after[offset];
    }
}

void sealFileData(_FILEDATA& record)
{
    // The flag is set before the XOR runs, so that the checksum is taken over the record in its
    // final state.
    record.osd_plate_flag = record.szPlateNumber[0] != 0 ? 1 : 0;
    record.checksum = 0;
    const auto* bytes = reinterpret_cast<const unsigned char*>(&record);
    // Each step joins two bytes with the lower one first: 0x34 0x12 at offset 4 gives 0x1234, and
    // 0xFF 0x00 at offset 8 then turns the sum into 0x12CB.
    uint16_t checksum = 0;
    // Only the low half of each word from offset 4 on counts; the first word holds the version
    // and the checksum itself.
    for (std::size_t offset = 4; offset < kFileDataSize; offset += 4)
        checksum ^= static_cast<uint16_t>(bytes[offset] | (bytes[offset + 1] << 8));
    record.checksum = checksum;
}
