#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

// The camera's settings record, stored raw as the 500 bytes of config.bin.
//
// The record is read and written as raw bytes, so the members must sit exactly where the camera
// puts them. Every 32-bit member lies on a multiple of 4 and the record has no gaps, so the natural
// layout already is the camera's layout: the asserts below prove it for this compiler. That keeps
// the record free of a packing attribute, so its members can be bound to references like any other
// integer. Text members hold single-byte text, zero padded, with no terminator when full.
struct _FILEDATA {
    uint16_t cfg_ver;                    // format version; kept as read
    uint16_t checksum;                   // XOR of the low halves of the words at 4..496, see sealFileData
    uint32_t disp_segment_mode;
    uint32_t sd_mem_always_ratio;        // card share of always recordings, percent
    uint32_t sd_mem_event_ratio;
    uint32_t sd_mem_motion_ratio;        // 100 minus sd_mem_always_ratio
    uint32_t sd_mem_always_reserved;     // power cut-off in millivolts; 0 unused, 1 automatic, 10000 external
    uint32_t sd_mem_event_reserved;      // external power flag
    uint32_t sd_mem_motion_reserved;     // power cut-off timer in hours
    uint32_t aud_enable;
    uint32_t aud_codec_type;
    uint32_t aud_sampling_freq;
    uint32_t aud_bitrate;
    uint32_t aud_input_vol;              // microphone level 0..3
    uint32_t aud_output_vol;             // speaker level 0..3
    uint32_t vid_enc_res;
    uint32_t vid_enc_bitrate;            // front quality 0..2
    uint32_t vid_framerate;
    uint32_t vid_brightness;             // front brightness 0..4
    uint32_t vid_contrast;
    uint32_t vid_saturation;
    uint32_t vid_sharpness;
    uint32_t vid_hue;
    int32_t gsen_x_threshold;            // driving impact thresholds, g times 100
    int32_t gsen_y_threshold;
    int32_t gsen_z_threshold;
    uint32_t always_mode_timeout;        // seconds before automatic parking mode
    int32_t parkmode_x_threshold;        // parking impact thresholds, g times 100
    int32_t parkmode_y_threshold;
    int32_t parkmode_z_threshold;
    uint32_t motion1080pCValue;          // rear motion sensitivity 0..5
    uint32_t motion720pCValue;           // front motion sensitivity 0..5
    uint32_t motionBlock;                // front motion-zone mask, 12 bits
    int32_t high_temp_threshold;
    uint32_t high_temp_duration;
    int32_t safe_temp_threshold;
    uint32_t safe_temp_duration;
    uint32_t composite_mode;
    uint32_t osd_option;
    int32_t osd_speed_flag;              // speed stamped into the video
    int32_t osd_plate_flag;              // set by sealFileData from szPlateNumber
    uint32_t plate_number;
    uint32_t speed_disp_unit;            // 0 km/h, 1 mi/h
    int32_t time_gmt;                    // time zone index 0..33
    uint32_t summer_time;
    uint32_t nodriving_day;              // 0 none, 1 Monday .. 7 Sunday
    uint32_t auto_drive_in_mode_on;
    uint32_t auto_park_in_mode_on;
    uint32_t motion_detect_mode_on;
    uint32_t event_only_mode_on;
    uint32_t g_sensor_enable;
    uint32_t audio_mux_enable;
    uint32_t safe_temp_mode_on;
    uint32_t alarm_ontime_flag;          // hourly voice notice
    uint32_t voiceEnable;
    uint32_t drivingSecurity;            // eco-drive lower bound
    uint32_t parkingSecurity;            // eco-drive upper bound
    uint32_t SaveDuration;               // driving-route saving interval index
    uint32_t MemConfig;                  // eco-drive switch
    uint32_t BrightnessFixed;
    uint32_t DayTime;                    // exposure level 0..2
    uint32_t NightTime;                  // GPS kept on while parked
    uint32_t Brightness1;                // voice guidance language code
    uint32_t ledoff;                     // front LED off
    uint32_t Gamma;                      // mains frequency: 0 for 60 Hz, 1 for 50 Hz
    char szPlateNumber[8];               // plate text, ASCII letters and digits
    uint32_t vid_enc_bitrate_R;          // rear quality 0..2
    uint32_t vid_brightness_R;           // rear brightness 0..4
    uint32_t vid_sharpness_R;
    uint32_t lcd_autopoweroff;           // 0 never, 1 15 s, 2 30 s, 3 60 s
    uint32_t lcd_brightness;             // 0..2
    uint32_t lcd_screensaver;
    uint32_t parking_rear_off;
    uint32_t sd2_mem_always_ratio;
    uint32_t sd2_mem_event_ratio;
    uint32_t sd2_mem_motion_ratio;
    uint32_t flip_video;                 // rear picture reversed
    uint32_t parking_alarm;
    uint32_t rear_fps;                   // 0 full rate, 1 15 fps
    uint32_t motion_zone;
    uint32_t motionBlock_Rear;           // rear motion-zone mask, 12 bits
    uint32_t ledoff_rear;                // rear LED off
    uint32_t always_mode_recording_time; // 0 five minutes, 1 three minutes
    uint32_t pip_position;
    uint32_t always_motion;
    uint32_t lcd_brightness_night;
    uint32_t size_rear;
    uint32_t front_cpl_use;              // 0..3
    uint32_t rear_cpl_use;               // 0..2
    char wifi_ssid[16];
    char wifi_password[16];
    uint32_t CableVoltCorr;              // 1 none, 2..7 for 0.1 V .. 0.6 V
    uint32_t autoFormatAlarm;            // 0 off, 1..4 for 4, 8, 16, 32 weeks
    uint8_t ADAS_Car;
    uint8_t ADAS_Ldws_Speed;             // km/h
    uint8_t ADAS_FCWS_Speed;             // km/h
    uint8_t ADAS_FCMD_Enable;
    uint8_t ADAS_LDWS_Sens;              // 0..2
    uint8_t ADAS_FCWS_Sens;              // 0..2
    uint8_t dummy0;
    uint8_t dummy1;
    uint32_t vide_wdr_enable;
    uint32_t ParkingMode;                // 0 on motion, 1 time-lapse
    uint32_t En_SuperNightVision;
    uint32_t dummy00[20];
    uint32_t debug_mode;
};

// The record's bytes are the file's bytes: multi-byte members are stored little-endian, which is
// what a raw copy gives only on a little-endian machine.
static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "config.bin is copied raw: little-endian hosts only");

constexpr std::size_t kFileDataSize = 500;

static_assert(sizeof(_FILEDATA) == kFileDataSize, "config.bin holds exactly one 500-byte record");
static_assert(std::is_trivially_copyable_v<_FILEDATA> && std::is_standard_layout_v<_FILEDATA>,
              "the record is copied as raw bytes");

static_assert(offsetof(_FILEDATA, cfg_ver) == 0);
static_assert(offsetof(_FILEDATA, checksum) == 2);
static_assert(offsetof(_FILEDATA, disp_segment_mode) == 4);
static_assert(offsetof(_FILEDATA, sd_mem_always_ratio) == 8);
static_assert(offsetof(_FILEDATA, sd_mem_event_ratio) == 12);
static_assert(offsetof(_FILEDATA, sd_mem_motion_ratio) == 16);
static_assert(offsetof(_FILEDATA, sd_mem_always_reserved) == 20);
static_assert(offsetof(_FILEDATA, sd_mem_event_reserved) == 24);
static_assert(offsetof(_FILEDATA, sd_mem_motion_reserved) == 28);
static_assert(offsetof(_FILEDATA, aud_enable) == 32);
static_assert(offsetof(_FILEDATA, aud_codec_type) == 36);
static_assert(offsetof(_FILEDATA, aud_sampling_freq) == 40);
static_assert(offsetof(_FILEDATA, aud_bitrate) == 44);
static_assert(offsetof(_FILEDATA, aud_input_vol) == 48);
static_assert(offsetof(_FILEDATA, aud_output_vol) == 52);
static_assert(offsetof(_FILEDATA, vid_enc_res) == 56);
static_assert(offsetof(_FILEDATA, vid_enc_bitrate) == 60);
static_assert(offsetof(_FILEDATA, vid_framerate) == 64);
static_assert(offsetof(_FILEDATA, vid_brightness) == 68);
static_assert(offsetof(_FILEDATA, vid_contrast) == 72);
static_assert(offsetof(_FILEDATA, vid_saturation) == 76);
static_assert(offsetof(_FILEDATA, vid_sharpness) == 80);
static_assert(offsetof(_FILEDATA, vid_hue) == 84);
static_assert(offsetof(_FILEDATA, gsen_x_threshold) == 88);
static_assert(offsetof(_FILEDATA, gsen_y_threshold) == 92);
static_assert(offsetof(_FILEDATA, gsen_z_threshold) == 96);
static_assert(offsetof(_FILEDATA, always_mode_timeout) == 100);
static_assert(offsetof(_FILEDATA, parkmode_x_threshold) == 104);
static_assert(offsetof(_FILEDATA, parkmode_y_threshold) == 108);
static_assert(offsetof(_FILEDATA, parkmode_z_threshold) == 112);
static_assert(offsetof(_FILEDATA, motion1080pCValue) == 116);
static_assert(offsetof(_FILEDATA, motion720pCValue) == 120);
static_assert(offsetof(_FILEDATA, motionBlock) == 124);
static_assert(offsetof(_FILEDATA, high_temp_threshold) == 128);
static_assert(offsetof(_FILEDATA, high_temp_duration) == 132);
static_assert(offsetof(_FILEDATA, safe_temp_threshold) == 136);
static_assert(offsetof(_FILEDATA, safe_temp_duration) == 140);
static_assert(offsetof(_FILEDATA, composite_mode) == 144);
static_assert(offsetof(_FILEDATA, osd_option) == 148);
static_assert(offsetof(_FILEDATA, osd_speed_flag) == 152);
static_assert(offsetof(_FILEDATA, osd_plate_flag) == 156);
static_assert(offsetof(_FILEDATA, plate_number) == 160);
static_assert(offsetof(_FILEDATA, speed_disp_unit) == 164);
static_assert(offsetof(_FILEDATA, time_gmt) == 168);
static_assert(offsetof(_FILEDATA, summer_time) == 172);
static_assert(offsetof(_FILEDATA, nodriving_day) == 176);
static_assert(offsetof(_FILEDATA, auto_drive_in_mode_on) == 180);
static_assert(offsetof(_FILEDATA, auto_park_in_mode_on) == 184);
static_assert(offsetof(_FILEDATA, motion_detect_mode_on) == 188);
static_assert(offsetof(_FILEDATA, event_only_mode_on) == 192);
static_assert(offsetof(_FILEDATA, g_sensor_enable) == 196);
static_assert(offsetof(_FILEDATA, audio_mux_enable) == 200);
static_assert(offsetof(_FILEDATA, safe_temp_mode_on) == 204);
static_assert(offsetof(_FILEDATA, alarm_ontime_flag) == 208);
static_assert(offsetof(_FILEDATA, voiceEnable) == 212);
static_assert(offsetof(_FILEDATA, drivingSecurity) == 216);
static_assert(offsetof(_FILEDATA, parkingSecurity) == 220);
static_assert(offsetof(_FILEDATA, SaveDuration) == 224);
static_assert(offsetof(_FILEDATA, MemConfig) == 228);
static_assert(offsetof(_FILEDATA, BrightnessFixed) == 232);
static_assert(offsetof(_FILEDATA, DayTime) == 236);
static_assert(offsetof(_FILEDATA, NightTime) == 240);
static_assert(offsetof(_FILEDATA, Brightness1) == 244);
static_assert(offsetof(_FILEDATA, ledoff) == 248);
static_assert(offsetof(_FILEDATA, Gamma) == 252);
static_assert(offsetof(_FILEDATA, szPlateNumber) == 256 && sizeof(_FILEDATA::szPlateNumber) == 8);
static_assert(offsetof(_FILEDATA, vid_enc_bitrate_R) == 264);
static_assert(offsetof(_FILEDATA, vid_brightness_R) == 268);
static_assert(offsetof(_FILEDATA, vid_sharpness_R) == 272);
static_assert(offsetof(_FILEDATA, lcd_autopoweroff) == 276);
static_assert(offsetof(_FILEDATA, lcd_brightness) == 280);
static_assert(offsetof(_FILEDATA, lcd_screensaver) == 284);
static_assert(offsetof(_FILEDATA, parking_rear_off) == 288);
static_assert(offsetof(_FILEDATA, sd2_mem_always_ratio) == 292);
static_assert(offsetof(_FILEDATA, sd2_mem_event_ratio) == 296);
static_assert(offsetof(_FILEDATA, sd2_mem_motion_ratio) == 300);
static_assert(offsetof(_FILEDATA, flip_video) == 304);
static_assert(offsetof(_FILEDATA, parking_alarm) == 308);
static_assert(offsetof(_FILEDATA, rear_fps) == 312);
static_assert(offsetof(_FILEDATA, motion_zone) == 316);
static_assert(offsetof(_FILEDATA, motionBlock_Rear) == 320);
static_assert(offsetof(_FILEDATA, ledoff_rear) == 324);
static_assert(offsetof(_FILEDATA, always_mode_recording_time) == 328);
static_assert(offsetof(_FILEDATA, pip_position) == 332);
static_assert(offsetof(_FILEDATA, always_motion) == 336);
static_assert(offsetof(_FILEDATA, lcd_brightness_night) == 340);
static_assert(offsetof(_FILEDATA, size_rear) == 344);
static_assert(offsetof(_FILEDATA, front_cpl_use) == 348);
static_assert(offsetof(_FILEDATA, rear_cpl_use) == 352);
static_assert(offsetof(_FILEDATA, wifi_ssid) == 356 && sizeof(_FILEDATA::wifi_ssid) == 16);
static_assert(offsetof(_FILEDATA, wifi_password) == 372 && sizeof(_FILEDATA::wifi_password) == 16);
static_assert(offsetof(_FILEDATA, CableVoltCorr) == 388);
static_assert(offsetof(_FILEDATA, autoFormatAlarm) == 392);
static_assert(offsetof(_FILEDATA, ADAS_Car) == 396);
static_assert(offsetof(_FILEDATA, ADAS_Ldws_Speed) == 397);
static_assert(offsetof(_FILEDATA, ADAS_FCWS_Speed) == 398);
static_assert(offsetof(_FILEDATA, ADAS_FCMD_Enable) == 399);
static_assert(offsetof(_FILEDATA, ADAS_LDWS_Sens) == 400);
static_assert(offsetof(_FILEDATA, ADAS_FCWS_Sens) == 401);
static_assert(offsetof(_FILEDATA, dummy0) == 402);
static_assert(offsetof(_FILEDATA, dummy1) == 403);
static_assert(offsetof(_FILEDATA, vide_wdr_enable) == 404);
static_assert(offsetof(_FILEDATA, ParkingMode) == 408);
static_assert(offsetof(_FILEDATA, En_SuperNightVision) == 412);
static_assert(offsetof(_FILEDATA, dummy00) == 416 && sizeof(_FILEDATA::dummy00) == 80);
static_assert(offsetof(_FILEDATA, debug_mode) == 496);
