<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name></name>
    <message id="filelist.mode">
        <source>Type</source>
        <translation>Type</translation>
    </message>
    <message id="filelist.date">
        <source>Date</source>
        <translation>Date</translation>
    </message>
    <message id="filelist.time">
        <source>Time</source>
        <translation>Time</translation>
    </message>
    <message id="filelist.file">
        <source>File</source>
        <translation>File</translation>
    </message>
    <message id="media.always">
        <source>Continuous</source>
        <translation>Always</translation>
    </message>
    <message id="media.parking">
        <source>Parking</source>
        <translation>Parking</translation>
    </message>
    <message id="media.event">
        <source>Event</source>
        <translation>Event</translation>
    </message>
    <message id="media.unknown">
        <source>Unknown</source>
        <translation>Unknown</translation>
    </message>
    <message id="setting.window_title">
        <source>Camera Settings </source>
        <translation>Camera Settings </translation>
    </message>
    <message id="setting.video">
        <source>Video</source>
        <translation>Video</translation>
    </message>
    <message id="setting.basic">
        <source>Basic</source>
        <translation>Basic</translation>
    </message>
    <message id="setting.gps">
        <source>GPS</source>
        <translation>GPS</translation>
    </message>
    <message id="setting.aux">
        <source>Device</source>
        <translation>Device</translation>
    </message>
    <message id="setting.park">
        <source>Parking</source>
        <translation>Parking</translation>
    </message>
    <message id="setting.motion">
        <source>Parking and Motion</source>
        <translation>Parking and Motion</translation>
    </message>
    <message id="setting.adas">
        <source>ADAS</source>
        <translation>ADAS</translation>
    </message>
    <message id="setting.audio">
        <source>Audio</source>
        <translation>Audio</translation>
    </message>
    <message id="setting.driveinfoview">
        <source>Drive Records</source>
        <translation>Drive Records</translation>
    </message>
    <message id="setting.information">
        <source>Drive Records</source>
        <translation>Drive Records</translation>
    </message>
    <message id="setting.sdcardformat">
        <source>Format SD Card</source>
        <translation>Format SD Card</translation>
    </message>
    <message id="setting.initialize">
        <source>Restore Defaults</source>
        <translation>Restore Defaults</translation>
    </message>
    <message id="save">
        <source>Save</source>
        <translation>Save</translation>
    </message>
    <message id="cancel">
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message id="open">
        <source>Open</source>
        <translation>Open</translation>
    </message>
    <message id="export">
        <source>Export</source>
        <translation>Export</translation>
    </message>
    <message id="today">
        <source>Today</source>
        <translation>Today</translation>
    </message>
    <message id="use">
        <source>Use</source>
        <translation>Use</translation>
    </message>
    <message id="unuse">
        <source>Not used</source>
        <translation>Not used</translation>
    </message>
    <message id="on">
        <source>On</source>
        <translation>On</translation>
    </message>
    <message id="off">
        <source>Off</source>
        <translation>Off</translation>
    </message>
    <message id="none">
        <source>None</source>
        <translation>None</translation>
    </message>
    <message id="auto">
        <source>Auto</source>
        <translation>Auto</translation>
    </message>
    <message id="externpower">
        <source>External power</source>
        <translation>External power</translation>
    </message>
    <message id="default">
        <source>Default</source>
        <translation>Default</translation>
    </message>
    <message id="time">
        <source>Clock</source>
        <translation>Clock</translation>
    </message>
    <message id="brightness">
        <source>Brightness</source>
        <translation>Brightness</translation>
    </message>
    <message id="sensitive">
        <source>Sensitive</source>
        <translation>Sensitive</translation>
    </message>
    <message id="insensitive">
        <source>Less sensitive</source>
        <translation>Less sensitive</translation>
    </message>
    <message id="over">
        <source>or more</source>
        <translation>or more</translation>
    </message>
    <message id="under">
        <source>or less</source>
        <translation>or less</translation>
    </message>
    <message id="summerTime">
        <source>Daylight saving time</source>
        <translation>Daylight saving time</translation>
    </message>
    <message id="mon">
        <source>Mon</source>
        <translation>Mon</translation>
    </message>
    <message id="tue">
        <source>Tue</source>
        <translation>Tue</translation>
    </message>
    <message id="wed">
        <source>Wed</source>
        <translation>Wed</translation>
    </message>
    <message id="thu">
        <source>Thu</source>
        <translation>Thu</translation>
    </message>
    <message id="fri">
        <source>Fri</source>
        <translation>Fri</translation>
    </message>
    <message id="sat">
        <source>Sat</source>
        <translation>Sat</translation>
    </message>
    <message id="sun">
        <source>Sun</source>
        <translation>Sun</translation>
    </message>
    <message id="light_tinting">
        <source>Light tint</source>
        <translation>Light tint</translation>
    </message>
    <message id="dark_tinting">
        <source>Dark tint</source>
        <translation>Dark tint</translation>
    </message>
    <message id="cpl_use">
        <source>CPL filter</source>
        <translation>CPL filter</translation>
    </message>
    <message id="cpl_unuse">
        <source>No CPL filter</source>
        <translation>No CPL filter</translation>
    </message>
    <message id="nSecond_fmt">
        <source>%1 sec</source>
        <translation>%1 sec</translation>
    </message>
    <message id="nMinute_fmt">
        <source>%1 min</source>
        <translation>%1 min</translation>
    </message>
    <message id="nHour_fmt">
        <source>%1 hr</source>
        <translation>%1 hr</translation>
    </message>
    <message id="Korean">
        <source>Korean</source>
        <translation>Korean</translation>
    </message>
    <message id="English">
        <source>English</source>
        <translation>English</translation>
    </message>
    <message id="Chinese">
        <source>Chinese</source>
        <translation>Chinese</translation>
    </message>
    <message id="Japanese">
        <source>Japanese</source>
        <translation>Japanese</translation>
    </message>
    <message id="setting.basic.auto_parking_waiting_time">
        <source>Wait before parking mode</source>
        <translation>Wait before parking mode</translation>
    </message>
    <message id="setting.basic.driving_impact_sensitivity">
        <source>Impact sensitivity while driving</source>
        <translation>Impact sensitivity while driving</translation>
    </message>
    <message id="setting.basic.parking_impact_sensitivity">
        <source>Impact sensitivity while parked</source>
        <translation>Impact sensitivity while parked</translation>
    </message>
    <message id="setting.basic.front_LED_settings">
        <source>Front status light</source>
        <translation>Front status light</translation>
    </message>
    <message id="setting.basic.rear_LED_settings">
        <source>Rear status light</source>
        <translation>Rear status light</translation>
    </message>
    <message id="setting.basic.LED_use">
        <source>On</source>
        <translation>On</translation>
    </message>
    <message id="setting.basic.LED_notuse">
        <source>Off</source>
        <translation>Off</translation>
    </message>
    <message id="setting.basic.enable_gsensor">
        <source>Use the impact sensor</source>
        <translation>Use the impact sensor</translation>
    </message>
    <message id="setting.basic.customize">
        <source>Custom</source>
        <translation>Custom</translation>
    </message>
    <message id="setting.basic.car_number_input">
        <source>Licence plate</source>
        <translation>Licence plate</translation>
    </message>
    <message id="setting.basic.cutoff_voltage_setting">
        <source>Battery protection</source>
        <translation>Battery protection</translation>
    </message>
    <message id="setting.basic.set_voltage">
        <source>Cut-off voltage</source>
        <translation>Cut-off voltage</translation>
    </message>
    <message id="setting.basic.set_timer">
        <source>Cut-off timer</source>
        <translation>Cut-off timer</translation>
    </message>
    <message id="setting.basic.use_external_power">
        <source>Use external power</source>
        <translation>Use external power</translation>
    </message>
    <message id="setting.basic.power_guide">
        <source>In parking mode the camera stops recording when the car battery falls to the cut-off voltage or when the timer runs out.</source>
        <translation>In parking mode the camera stops recording when the car battery falls to the cut-off voltage or when the timer runs out.</translation>
    </message>
    <message id="setting.basic.cable_voltage_loss">
        <source>Power cable voltage loss</source>
        <translation>Power cable voltage loss</translation>
    </message>
    <message id="setting.video.front_quality">
        <source>Front video quality</source>
        <translation>Front video quality</translation>
    </message>
    <message id="setting.video.rear_quality">
        <source>Rear video quality</source>
        <translation>Rear video quality</translation>
    </message>
    <message id="setting.video.quality_normal">
        <source>Normal</source>
        <translation>Normal</translation>
    </message>
    <message id="setting.video.quality_high">
        <source>High</source>
        <translation>High</translation>
    </message>
    <message id="setting.video.quality_highest">
        <source>Highest</source>
        <translation>Highest</translation>
    </message>
    <message id="setting.video.front_setting">
        <source>Front camera</source>
        <translation>Front camera</translation>
    </message>
    <message id="setting.video.rear_setting">
        <source>Rear camera</source>
        <translation>Rear camera</translation>
    </message>
    <message id="setting.video.rear_reversal">
        <source>Flip rear video</source>
        <translation>Flip rear video</translation>
    </message>
    <message id="setting.video.rear_fps">
        <source>Rear frame rate</source>
        <translation>Rear frame rate</translation>
    </message>
    <message id="setting.video.front_tinting">
        <source>Windscreen tint</source>
        <translation>Windscreen tint</translation>
    </message>
    <message id="setting.video.rear_tinting">
        <source>Rear window tint</source>
        <translation>Rear window tint</translation>
    </message>
    <message id="setting.video.wdr">
        <source>Wide dynamic range (WDR)</source>
        <translation>Wide dynamic range (WDR)</translation>
    </message>
    <message id="setting.video.cpl_filter_use">
        <source>With a CPL filter fitted, choose a higher brightness.</source>
        <translation>With a CPL filter fitted, choose a higher brightness.</translation>
    </message>
    <message id="setting.gps.weekly_alarm">
        <source>Weekly reminder day</source>
        <translation>Weekly reminder day</translation>
    </message>
    <message id="setting.gps.speed_display">
        <source>Speed unit</source>
        <translation>Speed unit</translation>
    </message>
    <message id="setting.gps.timezone_setting">
        <source>Time zone</source>
        <translation>Time zone</translation>
    </message>
    <message id="setting.gps.osd_speed_display">
        <source>Speed stamp on video</source>
        <translation>Speed stamp on video</translation>
    </message>
    <message id="setting.gps.driving_route_info_saving_interval">
        <source>Route saving interval</source>
        <translation>Route saving interval</translation>
    </message>
    <message id="setting.gps.gps_on_parking_mode">
        <source>GPS in parking mode</source>
        <translation>GPS in parking mode</translation>
    </message>
    <message id="setting.gps.gps_guide1">
        <source>The camera reminds you on the chosen day of the week.</source>
        <translation>The camera reminds you on the chosen day of the week.</translation>
    </message>
    <message id="setting.gps.gps_speed_guide1">
        <source>The unit of the speed shown on the camera and stamped on the video.</source>
        <translation>The unit of the speed shown on the camera and stamped on the video.</translation>
    </message>
    <message id="setting.gps.gps_time_guide1">
        <source>The camera sets its clock from GPS time in this time zone.</source>
        <translation>The camera sets its clock from GPS time in this time zone.</translation>
    </message>
    <message id="setting.gps.gps_guide2">
        <source>Keeping GPS on in parking mode uses more battery power.</source>
        <translation>Keeping GPS on in parking mode uses more battery power.</translation>
    </message>
    <message id="setting.obd.weekly_alarm">
        <source>Weekly reminder day</source>
        <translation>Weekly reminder day</translation>
    </message>
    <message id="setting.obd.speed_display">
        <source>Speed unit</source>
        <translation>Speed unit</translation>
    </message>
    <message id="setting.obd.timezone_setting">
        <source>Time zone</source>
        <translation>Time zone</translation>
    </message>
    <message id="setting.obd.osd_speed_display">
        <source>Speed stamp on video</source>
        <translation>Speed stamp on video</translation>
    </message>
    <message id="setting.obd.driving_route_info_saving_interval">
        <source>Route saving interval</source>
        <translation>Route saving interval</translation>
    </message>
    <message id="setting.obd.obd_on_parking_mode">
        <source>OBD in parking mode</source>
        <translation>OBD in parking mode</translation>
    </message>
    <message id="setting.obd.voltage_setting">
        <source>Cut-off voltage</source>
        <translation>Cut-off voltage</translation>
    </message>
    <message id="setting.obd.obd_guide1">
        <source>The camera reminds you on the chosen day of the week.</source>
        <translation>The camera reminds you on the chosen day of the week.</translation>
    </message>
    <message id="setting.obd.obd_speed_guide1">
        <source>The unit of the speed shown on the camera and stamped on the video.</source>
        <translation>The unit of the speed shown on the camera and stamped on the video.</translation>
    </message>
    <message id="setting.obd.obd_time_guide1">
        <source>The camera sets its clock in this time zone.</source>
        <translation>The camera sets its clock in this time zone.</translation>
    </message>
    <message id="setting.obd.obd_guide2">
        <source>Keeping OBD on in parking mode uses more battery power.</source>
        <translation>Keeping OBD on in parking mode uses more battery power.</translation>
    </message>
    <message id="setting.obd.cutoff_guide1">
        <source>The camera stops recording when the car battery falls to this voltage.</source>
        <translation>The camera stops recording when the car battery falls to this voltage.</translation>
    </message>
    <message id="setting.obd.use_ecodrive">
        <source>Rate eco driving</source>
        <translation>Rate eco driving</translation>
    </message>
    <message id="setting.motion.sensitivity">
        <source>Motion sensitivity</source>
        <translation>Motion sensitivity</translation>
    </message>
    <message id="setting.motion.block">
        <source>Motion detection zones</source>
        <translation>Motion detection zones</translation>
    </message>
    <message id="setting.motion.block_front">
        <source>Front camera</source>
        <translation>Front camera</translation>
    </message>
    <message id="setting.motion.block_rear">
        <source>Rear camera</source>
        <translation>Rear camera</translation>
    </message>
    <message id="setting.motion.paking_mode">
        <source>Parking recording</source>
        <translation>Parking recording</translation>
    </message>
    <message id="setting.motion.paking_mode_motion">
        <source>On motion</source>
        <translation>On motion</translation>
    </message>
    <message id="setting.motion.paking_mode_timelapse">
        <source>Time-lapse</source>
        <translation>Time-lapse</translation>
    </message>
    <message id="setting.motion.night_vision">
        <source>Night vision</source>
        <translation>Night vision</translation>
    </message>
    <message id="setting.motion.night_vision_notuse">
        <source>Off</source>
        <translation>Off</translation>
    </message>
    <message id="setting.motion.night_vision_use">
        <source>On</source>
        <translation>On</translation>
    </message>
    <message id="setting.adas.vehicle">
        <source>Vehicle type</source>
        <translation>Vehicle type</translation>
    </message>
    <message id="setting.adas.vehicle_sedan">
        <source>Car</source>
        <translation>Car</translation>
    </message>
    <message id="setting.adas.vehicle_suv">
        <source>SUV</source>
        <translation>SUV</translation>
    </message>
    <message id="setting.adas.vehicle_truck">
        <source>Truck</source>
        <translation>Truck</translation>
    </message>
    <message id="setting.adas.ldws_sensitivity">
        <source>Lane departure warning sensitivity</source>
        <translation>Lane departure warning sensitivity</translation>
    </message>
    <message id="setting.adas.ldws_speed">
        <source>Lane departure warning above</source>
        <translation>Lane departure warning above</translation>
    </message>
    <message id="setting.adas.fcws_sensitivity">
        <source>Forward collision warning sensitivity</source>
        <translation>Forward collision warning sensitivity</translation>
    </message>
    <message id="setting.adas.fcws_speed">
        <source>Forward collision warning above</source>
        <translation>Forward collision warning above</translation>
    </message>
    <message id="setting.adas.fcmd_enable">
        <source>Car ahead moving off</source>
        <translation>Car ahead moving off</translation>
    </message>
    <message id="setting.aux.sdcard_capacity">
        <source>Card share</source>
        <translation>Card share</translation>
    </message>
    <message id="setting.aux.always">
        <source>Continuous</source>
        <translation>Continuous</translation>
    </message>
    <message id="setting.aux.motion">
        <source>Motion</source>
        <translation>Motion</translation>
    </message>
    <message id="setting.aux.motion_sense_setting">
        <source>Motion detection</source>
        <translation>Motion detection</translation>
    </message>
    <message id="setting.aux.front_sensitivity">
        <source>Front</source>
        <translation>Front</translation>
    </message>
    <message id="setting.aux.rear_sensitivity">
        <source>Rear</source>
        <translation>Rear</translation>
    </message>
    <message id="setting.aux.night_ae_setting">
        <source>Night exposure</source>
        <translation>Night exposure</translation>
    </message>
    <message id="setting.aux.low">
        <source>Low</source>
        <translation>Low</translation>
    </message>
    <message id="setting.aux.medium_sedan">
        <source>Medium</source>
        <translation>Medium</translation>
    </message>
    <message id="setting.aux.high_suv">
        <source>High</source>
        <translation>High</translation>
    </message>
    <message id="setting.aux.lcd_auto_off">
        <source>Screen off after</source>
        <translation>Screen off after</translation>
    </message>
    <message id="setting.aux.country_ac_power_setting">
        <source>Mains frequency</source>
        <translation>Mains frequency</translation>
    </message>
    <message id="setting.aux.lcd_brightness">
        <source>Screen brightness</source>
        <translation>Screen brightness</translation>
    </message>
    <message id="setting.aux.lcd_brightness_night">
        <source>Dim screen at night</source>
        <translation>Dim screen at night</translation>
    </message>
    <message id="setting.aux.parking_rear_setting">
        <source>Rear camera in parking mode</source>
        <translation>Rear camera in parking mode</translation>
    </message>
    <message id="setting.aux.lcd_screensaver">
        <source>Screen saver</source>
        <translation>Screen saver</translation>
    </message>
    <message id="setting.aux.parking_monitor_notice">
        <source>Parking alarm</source>
        <translation>Parking alarm</translation>
    </message>
    <message id="setting.aux.recording_length">
        <source>Recording file length</source>
        <translation>Recording file length</translation>
    </message>
    <message id="5min">
        <source>5 min</source>
        <translation>5 min</translation>
    </message>
    <message id="3min">
        <source>3 min</source>
        <translation>3 min</translation>
    </message>
    <message id="setting.aux.pip_position">
        <source>Inset picture position</source>
        <translation>Inset picture position</translation>
    </message>
    <message id="setting.aux.auto_format_alarm">
        <source>Format reminder</source>
        <translation>Format reminder</translation>
    </message>
    <message id="setting.aux.auto_format_notuse">
        <source>Off</source>
        <translation>Off</translation>
    </message>
    <message id="setting.aux.auto_format_4week">
        <source>4 weeks</source>
        <translation>4 weeks</translation>
    </message>
    <message id="setting.aux.auto_format_8week">
        <source>8 weeks</source>
        <translation>8 weeks</translation>
    </message>
    <message id="setting.aux.auto_format_16week">
        <source>16 weeks</source>
        <translation>16 weeks</translation>
    </message>
    <message id="setting.aux.auto_format_32week">
        <source>32 weeks</source>
        <translation>32 weeks</translation>
    </message>
    <message id="setting.aux.mic_volume">
        <source>Microphone volume</source>
        <translation>Microphone volume</translation>
    </message>
    <message id="setting.aux.speaker_volume">
        <source>Speaker volume</source>
        <translation>Speaker volume</translation>
    </message>
    <message id="setting.aux.volume_low">
        <source>Quiet</source>
        <translation>Quiet</translation>
    </message>
    <message id="setting.aux.volume_up">
        <source>Loud</source>
        <translation>Loud</translation>
    </message>
    <message id="setting.aux.enable_hourly_alarm">
        <source>Announce every hour</source>
        <translation>Announce every hour</translation>
    </message>
    <message id="setting.aux.enable_voice_guidance">
        <source>Voice guidance language</source>
        <translation>Voice guidance language</translation>
    </message>
    <message id="setting.format.allocation_unit_size">
        <source>Allocation unit size</source>
        <translation>Allocation unit size</translation>
    </message>
    <message id="setting.format.filesystem">
        <source>File system</source>
        <translation>File system</translation>
    </message>
    <message id="setting.format.format">
        <source>Format</source>
        <translation>Format</translation>
    </message>
    <message id="setting.format.allocation_unit_kb_fmt">
        <source>%1 KB</source>
        <translation>%1 KB</translation>
    </message>
    <message id="setting.format.allocation_unit_hint">
        <source>The cluster size the card gets: 16 KB on cards below 7 GiB, 64 KB on larger ones.</source>
        <translation>The cluster size the card gets: 16 KB on cards below 7 GiB, 64 KB on larger ones.</translation>
    </message>
    <message id="setting.format.filesystem_hint">
        <source>The file system the camera reads.</source>
        <translation>The file system the camera reads.</translation>
    </message>
    <message id="setting.format.volume">
        <source>Card to format</source>
        <translation>Card to format</translation>
    </message>
    <message id="setting.format.volume_hint">
        <source>The USB card to erase. Everything on it is lost; its config.bin is kept.</source>
        <translation>The USB card to erase. Everything on it is lost; its config.bin is kept.</translation>
    </message>
    <message id="setting.format.path">
        <source>Device and folder</source>
        <translation>Device and folder</translation>
    </message>
    <message id="setting.format.path_hint">
        <source>The chosen card's device and the folder where it is mounted.</source>
        <translation>The chosen card's device and the folder where it is mounted.</translation>
    </message>
    <message id="setting.format.progress">
        <source>Format progress</source>
        <translation>Format progress</translation>
    </message>
    <message id="setting.format.progress_step">
        <source>The step now running</source>
        <translation>The step now running</translation>
    </message>
    <message id="progress.completed">
        <source>%1 % completed</source>
        <translation>%1 % completed</translation>
    </message>
    <message id="progress.completed_remaining">
        <source>%1 % completed - %2</source>
        <translation>%1 % completed - %2</translation>
    </message>
    <message id="progress.remaining.minutes">
        <source>About %1 minutes remaining</source>
        <translation>About %1 minutes remaining</translation>
    </message>
    <message id="progress.remaining.ten_minutes">
        <source>About ten minutes remaining</source>
        <translation>About ten minutes remaining</translation>
    </message>
    <message id="progress.remaining.nine_minutes">
        <source>About nine minutes remaining</source>
        <translation>About nine minutes remaining</translation>
    </message>
    <message id="progress.remaining.eight_minutes">
        <source>About eight minutes remaining</source>
        <translation>About eight minutes remaining</translation>
    </message>
    <message id="progress.remaining.seven_minutes">
        <source>About seven minutes remaining</source>
        <translation>About seven minutes remaining</translation>
    </message>
    <message id="progress.remaining.six_minutes">
        <source>About six minutes remaining</source>
        <translation>About six minutes remaining</translation>
    </message>
    <message id="progress.remaining.five_minutes">
        <source>About five minutes remaining</source>
        <translation>About five minutes remaining</translation>
    </message>
    <message id="progress.remaining.four_minutes">
        <source>About four minutes remaining</source>
        <translation>About four minutes remaining</translation>
    </message>
    <message id="progress.remaining.three_minutes">
        <source>About three minutes remaining</source>
        <translation>About three minutes remaining</translation>
    </message>
    <message id="progress.remaining.two_minutes">
        <source>About two minutes remaining</source>
        <translation>About two minutes remaining</translation>
    </message>
    <message id="progress.remaining.one_minute">
        <source>About one minute remaining</source>
        <translation>About one minute remaining</translation>
    </message>
    <message id="progress.remaining.less_than_minute">
        <source>Less than a minute remaining</source>
        <translation>Less than a minute remaining</translation>
    </message>
    <message id="progress.remaining.ten_seconds">
        <source>About ten seconds remaining</source>
        <translation>About ten seconds remaining</translation>
    </message>
    <message id="progress.remaining.five_seconds">
        <source>About five seconds remaining</source>
        <translation>About five seconds remaining</translation>
    </message>
    <message id="setting.format.format_hint">
        <source>Erase the chosen card and give it the camera's file system, keeping its config.bin.</source>
        <translation>Erase the chosen card and give it the camera's file system, keeping its config.bin.</translation>
    </message>
    <message id="setting.format.cancel_hint">
        <source>Close this window without formatting.</source>
        <translation>Close this window without formatting.</translation>
    </message>
    <message id="setting.flashdata.index">
        <source>No.</source>
        <translation>No.</translation>
    </message>
    <message id="setting.flashdata.seq">
        <source>Seq.</source>
        <translation>Seq.</translation>
    </message>
    <message id="setting.flashdata.date">
        <source>Date</source>
        <translation>Date</translation>
    </message>
    <message id="setting.flashdata.time">
        <source>Time</source>
        <translation>Time</translation>
    </message>
    <message id="setting.flashdata.yoil">
        <source>Day</source>
        <translation>Day</translation>
    </message>
    <message id="setting.flashdata.lat">
        <source>Latitude</source>
        <translation>Latitude</translation>
    </message>
    <message id="setting.flashdata.lon">
        <source>Longitude</source>
        <translation>Longitude</translation>
    </message>
    <message id="setting.flashdata.driving_distance">
        <source>Distance (km)</source>
        <translation>Distance (km)</translation>
    </message>
    <message id="setting.flashdata.cur_speed">
        <source>Speed</source>
        <translation>Speed</translation>
    </message>
    <message id="setting.flashdata.max_speed">
        <source>Top speed</source>
        <translation>Top speed</translation>
    </message>
    <message id="setting.flashdata.value">
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message id="setting.flashdata.battery">
        <source>Battery (V)</source>
        <translation>Battery (V)</translation>
    </message>
    <message id="setting.flashdata.warning">
        <source>No drive record file was found on the card. Use Open to choose one.</source>
        <translation>No drive record file was found on the card. Use Open to choose one.</translation>
    </message>
    <message id="setting.flashdata.map_hint">
        <source>Double-click a row, or press Return, to show its position on the map.</source>
        <translation>Double-click a row, or press Return, to show its position on the map.</translation>
    </message>
    <message id="setting.obdata.index">
        <source>No.</source>
        <translation>No.</translation>
    </message>
    <message id="setting.obdata.seq">
        <source>Seq.</source>
        <translation>Seq.</translation>
    </message>
    <message id="setting.obdata.date">
        <source>Date</source>
        <translation>Date</translation>
    </message>
    <message id="setting.obdata.time">
        <source>Time</source>
        <translation>Time</translation>
    </message>
    <message id="setting.obdata.yoil">
        <source>Day</source>
        <translation>Day</translation>
    </message>
    <message id="setting.obdata.lat">
        <source>Latitude</source>
        <translation>Latitude</translation>
    </message>
    <message id="setting.obdata.lon">
        <source>Longitude</source>
        <translation>Longitude</translation>
    </message>
    <message id="setting.obdata.cur_speed">
        <source>Speed</source>
        <translation>Speed</translation>
    </message>
    <message id="setting.obdata.gps_speed">
        <source>GPS speed</source>
        <translation>GPS speed</translation>
    </message>
    <message id="setting.obdata.rpm">
        <source>Engine rpm</source>
        <translation>Engine rpm</translation>
    </message>
    <message id="setting.obdata.driving_distance">
        <source>Distance (km)</source>
        <translation>Distance (km)</translation>
    </message>
    <message id="setting.obdata.battery">
        <source>Battery (V)</source>
        <translation>Battery (V)</translation>
    </message>
    <message id="setting.obdata.acp">
        <source>Accelerator</source>
        <translation>Accelerator</translation>
    </message>
    <message id="setting.obdata.fbk">
        <source>Brake</source>
        <translation>Brake</translation>
    </message>
    <message id="setting.obdata.rll">
        <source>Right indicator</source>
        <translation>Right indicator</translation>
    </message>
    <message id="setting.obdata.lll">
        <source>Left indicator</source>
        <translation>Left indicator</translation>
    </message>
    <message id="setting.obdata.swa">
        <source>Steering angle</source>
        <translation>Steering angle</translation>
    </message>
    <message id="setting.obdata.sbt">
        <source>Seat belt</source>
        <translation>Seat belt</translation>
    </message>
    <message id="setting.obdata.gel">
        <source>Gear</source>
        <translation>Gear</translation>
    </message>
    <message id="setting.obdata.gep">
        <source>Gear lever</source>
        <translation>Gear lever</translation>
    </message>
    <message id="setting.obdata.sbk">
        <source>Parking brake</source>
        <translation>Parking brake</translation>
    </message>
    <message id="setting.obdata.tpa">
        <source>Throttle</source>
        <translation>Throttle</translation>
    </message>
    <message id="setting.obdata.abt">
        <source>Temperature</source>
        <translation>Temperature</translation>
    </message>
    <message id="msg.saved">
        <source>Saved.</source>
        <translation>Saved.</translation>
    </message>
    <message id="msg.file_open_fail">
        <source>The file could not be opened for writing.</source>
        <translation>The file could not be opened for writing.</translation>
    </message>
    <message id="msg.cannot_format">
        <source>The card could not be formatted.</source>
        <translation>The card could not be formatted.</translation>
    </message>
    <message id="msg.write_protected_disk">
        <source>The card is write-protected. Move the lock switch on its side and try again.</source>
        <translation>The card is write-protected. Move the lock switch on its side and try again.</translation>
    </message>
    <message id="msg.format_complete">
        <source>Format completed</source>
        <translation>Format completed</translation>
    </message>
    <message id="msg.format_card_changed">
        <source>The card at this place is no longer the one that was chosen. Look for it again and choose it.</source>
        <translation>The card at this place is no longer the one that was chosen. Look for it again and choose it.</translation>
    </message>
    <message id="msg.formatted_card_missing">
        <source>The card was formatted but did not appear again, so config.bin was not written to it.</source>
        <translation>The card was formatted but did not appear again, so config.bin was not written to it.</translation>
    </message>
    <message id="msg.config_backup_kept_fmt">
        <source>A copy of config.bin is kept in %1.</source>
        <translation>A copy of config.bin is kept in %1.</translation>
    </message>
    <message id="msg.input_value_invalid_format">
        <source>Enter a number.</source>
        <translation>Enter a number.</translation>
    </message>
    <message id="msg.gsensor_outofrange_fmt">
        <source>Enter a value from %1 to %2.</source>
        <translation>Enter a value from %1 to %2.</translation>
    </message>
    <message id="msg.sdcard_ratio_too_low">
        <source>The share of the card for continuous recordings must be at least 20 percent.</source>
        <translation>The share of the card for continuous recordings must be at least 20 percent.</translation>
    </message>
    <message id="msg.sdcard_motion_ratio_too_low">
        <source>The share of the card for motion recordings must be at least 20 percent.</source>
        <translation>The share of the card for motion recordings must be at least 20 percent.</translation>
    </message>
    <message id="msg.memconfig_warning">
        <source>A new card share takes effect once the camera formats the card.</source>
        <translation>A new card share takes effect once the camera formats the card.</translation>
    </message>
    <message id="msg.use_external_power_10v">
        <source>With external power the camera keeps recording in parking mode down to 10 V. Choose it only with an external battery pack.</source>
        <translation>With external power the camera keeps recording in parking mode down to 10 V. Choose it only with an external battery pack.</translation>
    </message>
    <message id="time.filesave">
        <source>The time setting file is saved. Put the card into the camera to set its clock.</source>
        <translation>The time setting file is saved. Put the card into the camera to set its clock.</translation>
    </message>
    <message id="time.window_title">
        <source>Set the Camera's Clock</source>
        <translation>Set the Camera's Clock</translation>
    </message>
    <message id="time.date">
        <source>Date</source>
        <translation>Date</translation>
    </message>
    <message id="time.time">
        <source>Time</source>
        <translation>Time</translation>
    </message>
    <message id="time.clock">
        <source>Clock</source>
        <translation>Clock</translation>
    </message>
    <message id="time.clock_hint">
        <source>Drag a hand to set the time. Left and Right change the minutes, Up and Down the hours, Page Up and Page Down switch between AM and PM.</source>
        <translation>Drag a hand to set the time. Left and Right change the minutes, Up and Down the hours, Page Up and Page Down switch between AM and PM.</translation>
    </message>
    <message id="time.today_hint">
        <source>Set the date to today</source>
        <translation>Set the date to today</translation>
    </message>
    <message id="time.save_title">
        <source>Save Time Setting File</source>
        <translation>Save Time Setting File</translation>
    </message>
    <message id="time.filesave_failed">
        <source>The time setting file could not be written. Check that the card is in the reader and not write-protected, and try again.</source>
        <translation>The time setting file could not be written. Check that the card is in the reader and not write-protected, and try again.</translation>
    </message>
    <message id="viewer.open_folder_title">
        <source>Open a card or folder</source>
        <translation>Open a card or folder</translation>
    </message>
    <message id="viewer.path_missing_fmt">
        <source>%1 does not exist.</source>
        <translation>%1 does not exist.</translation>
    </message>
    <message id="viewer.not_recording">
        <source>This file is not a recording of the camera.</source>
        <translation>This file is not a recording of the camera.</translation>
    </message>
    <message id="viewer.empty_folder">
        <source>No recordings in this folder.
Open another card or folder (Ctrl+O).</source>
        <translation>No recordings in this folder.
Open another card or folder (Ctrl+O).</translation>
    </message>
    <message id="viewer.scan_left_out">
        <source>Not everything in this folder is listed:</source>
        <translation>Not everything in this folder is listed:</translation>
    </message>
    <message id="viewer.scan_over_cap_fmt">
        <source>%1 of %2 recordings are listed: a list holds at most %3.</source>
        <translation>%1 of %2 recordings are listed: a list holds at most %3.</translation>
    </message>
    <message id="viewer.scan_unreadable_fmt">
        <source>%1 folder(s) could not be read, the first: %2 (%3).</source>
        <translation>%1 folder(s) could not be read, the first: %2 (%3).</translation>
    </message>
    <message id="viewer.scan_overlong_fmt">
        <source>%1 folder(s) or recording(s) have a path too long to open.</source>
        <translation>%1 folder(s) or recording(s) have a path too long to open.</translation>
    </message>
    <message id="viewer.empty_state">
        <source>Open a card or folder to see its recordings, or drop one here.</source>
        <translation>Open a card or folder to see its recordings, or drop one here.</translation>
    </message>
    <message id="viewer.empty_open_button">
        <source>Open card or folder…</source>
        <translation>Open card or folder…</translation>
    </message>
    <message id="viewer.empty_cards">
        <source>Cards with recordings:</source>
        <translation>Cards with recordings:</translation>
    </message>
    <message id="viewer.empty_card_tip_fmt">
        <source>Open the recordings in %1</source>
        <translation>Open the recordings in %1</translation>
    </message>
    <message id="viewer.open_recent">
        <source>Open Recent</source>
        <translation>Open Recent</translation>
    </message>
    <message id="viewer.open_recent_none">
        <source>No recent cards</source>
        <translation>No recent cards</translation>
    </message>
    <message id="viewer.open_recent_clear">
        <source>Clear Menu</source>
        <translation>Clear Menu</translation>
    </message>
    <message id="viewer.open_filter_recordings">
        <source>Recordings</source>
        <translation>Recordings</translation>
    </message>
    <message id="viewer.open_filter_all">
        <source>All files</source>
        <translation>All files</translation>
    </message>
    <message id="viewer.open_hint">
        <source>Open a card or folder (Ctrl+O),
or drop one here.</source>
        <translation>Open a card or folder (Ctrl+O),
or drop one here.</translation>
    </message>
    <message id="viewer.audio_front">
        <source>The front camera is heard</source>
        <translation>The front camera is heard</translation>
    </message>
    <message id="viewer.audio_rear">
        <source>The rear camera is heard</source>
        <translation>The rear camera is heard</translation>
    </message>
    <message id="viewer.open_folder">
        <source>Open folder</source>
        <translation>Open folder</translation>
    </message>
    <message id="viewer.open_folder_tip">
        <source>Open a card or folder (Ctrl+O)</source>
        <translation>Open a card or folder (Ctrl+O)</translation>
    </message>
    <message id="viewer.time_setup">
        <source>Camera clock</source>
        <translation>Camera clock</translation>
    </message>
    <message id="viewer.time_setup_tip">
        <source>Set the camera's clock</source>
        <translation>Set the camera's clock</translation>
    </message>
    <message id="about.title">
        <source>About Zelvo Viewer</source>
        <translation>About Zelvo Viewer</translation>
    </message>
    <message id="about.version_fmt">
        <source>Version %1</source>
        <translation>Version %1</translation>
    </message>
    <message id="about.summary">
        <source>The desktop companion for a two-camera car dash cam.</source>
        <translation>The desktop companion for a two-camera car dash cam.</translation>
    </message>
    <message id="about.uses">
        <source>Zelvo Viewer is built on:</source>
        <translation>Zelvo Viewer is built on:</translation>
    </message>
    <message id="about.qt_fmt">
        <source>Qt %1: GNU Lesser General Public License 3.0</source>
        <translation>Qt %1: GNU Lesser General Public License 3.0</translation>
    </message>
    <message id="about.vlc_fmt">
        <source>libVLC %1: GNU Lesser General Public License 2.1 or later</source>
        <translation>libVLC %1: GNU Lesser General Public License 2.1 or later</translation>
    </message>
    <message id="about.leaflet_fmt">
        <source>Leaflet %1: BSD 2-Clause License</source>
        <translation>Leaflet %1: BSD 2-Clause License</translation>
    </message>
    <message id="about.map_data">
        <source>Map data © OpenStreetMap contributors: Open Database License 1.0</source>
        <translation>Map data © OpenStreetMap contributors: Open Database License 1.0</translation>
    </message>
    <message id="about.close">
        <source>Close</source>
        <translation>Close</translation>
    </message>
    <message id="about.close_tip">
        <source>Close the About box</source>
        <translation>Close the About box</translation>
    </message>
    <message id="viewer.settings">
        <source>Camera settings</source>
        <translation>Camera settings</translation>
    </message>
    <message id="viewer.settings_tip">
        <source>Edit the settings on the camera's card</source>
        <translation>Edit the settings on the camera's card</translation>
    </message>
    <message id="viewer.gsensor_x">
        <source>Acceleration X</source>
        <translation>Acceleration X</translation>
    </message>
    <message id="viewer.gsensor_y">
        <source>Acceleration Y</source>
        <translation>Acceleration Y</translation>
    </message>
    <message id="viewer.gsensor_z">
        <source>Acceleration Z</source>
        <translation>Acceleration Z</translation>
    </message>
    <message id="viewer.speed">
        <source>Speed</source>
        <translation>Speed</translation>
    </message>
    <message id="viewer.speed_caption">
        <source>Speed</source>
        <translation>Speed</translation>
    </message>
    <message id="viewer.hdop_caption">
        <source>HDOP</source>
        <translation>HDOP</translation>
    </message>
    <message id="viewer.satellites_caption">
        <source>Satellites</source>
        <translation>Satellites</translation>
    </message>
    <message id="viewer.graph_legend_x">
        <source>X</source>
        <translation>X</translation>
    </message>
    <message id="viewer.graph_legend_y">
        <source>Y</source>
        <translation>Y</translation>
    </message>
    <message id="viewer.graph_legend_z">
        <source>Z</source>
        <translation>Z</translation>
    </message>
    <message id="viewer.hdop">
        <source>Horizontal dilution of precision</source>
        <translation>Horizontal dilution of precision</translation>
    </message>
    <message id="viewer.satellites">
        <source>Satellites in use</source>
        <translation>Satellites in use</translation>
    </message>
    <message id="viewer.position">
        <source>Play position</source>
        <translation>Play position</translation>
    </message>
    <message id="viewer.position_tip">
        <source>Drag to move through the recording</source>
        <translation>Drag to move through the recording</translation>
    </message>
    <message id="viewer.play">
        <source>Play or pause</source>
        <translation>Play or pause</translation>
    </message>
    <message id="viewer.play_tip">
        <source>Play or pause (Space)</source>
        <translation>Play or pause (Space)</translation>
    </message>
    <message id="viewer.jump_backward">
        <source>Back 10 seconds</source>
        <translation>Back 10 seconds</translation>
    </message>
    <message id="viewer.jump_backward_tip">
        <source>Back 10 seconds (Left)</source>
        <translation>Back 10 seconds (Left)</translation>
    </message>
    <message id="viewer.jump_forward">
        <source>Forward 10 seconds</source>
        <translation>Forward 10 seconds</translation>
    </message>
    <message id="viewer.jump_forward_tip">
        <source>Forward 10 seconds (Right)</source>
        <translation>Forward 10 seconds (Right)</translation>
    </message>
    <message id="viewer.slower">
        <source>Slower</source>
        <translation>Slower</translation>
    </message>
    <message id="viewer.slower_tip">
        <source>Play slower</source>
        <translation>Play slower</translation>
    </message>
    <message id="viewer.speed_step">
        <source>Playback speed</source>
        <translation>Playback speed</translation>
    </message>
    <message id="viewer.speed_step_tip">
        <source>The playback speed; click to step it</source>
        <translation>The playback speed; click to step it</translation>
    </message>
    <message id="viewer.faster">
        <source>Faster</source>
        <translation>Faster</translation>
    </message>
    <message id="viewer.faster_tip">
        <source>Play faster</source>
        <translation>Play faster</translation>
    </message>
    <message id="viewer.size_down">
        <source>Smaller window</source>
        <translation>Smaller window</translation>
    </message>
    <message id="viewer.size_down_tip">
        <source>Make the window one step smaller</source>
        <translation>Make the window one step smaller</translation>
    </message>
    <message id="viewer.size_text">
        <source>Window size</source>
        <translation>Window size</translation>
    </message>
    <message id="viewer.size_text_tip">
        <source>The window's size against the picture's own size</source>
        <translation>The window's size against the picture's own size</translation>
    </message>
    <message id="viewer.size_up">
        <source>Larger window</source>
        <translation>Larger window</translation>
    </message>
    <message id="viewer.size_up_tip">
        <source>Make the window one step larger</source>
        <translation>Make the window one step larger</translation>
    </message>
    <message id="viewer.volume_down">
        <source>Volume down</source>
        <translation>Volume down</translation>
    </message>
    <message id="viewer.volume_down_tip">
        <source>Volume down (Ctrl+Down)</source>
        <translation>Volume down (Ctrl+Down)</translation>
    </message>
    <message id="viewer.volume">
        <source>Volume</source>
        <translation>Volume</translation>
    </message>
    <message id="viewer.volume_tip">
        <source>Drag to set the volume</source>
        <translation>Drag to set the volume</translation>
    </message>
    <message id="viewer.volume_up">
        <source>Volume up</source>
        <translation>Volume up</translation>
    </message>
    <message id="viewer.volume_up_tip">
        <source>Volume up (Ctrl+Up)</source>
        <translation>Volume up (Ctrl+Up)</translation>
    </message>
    <message id="viewer.full_screen">
        <source>Full screen</source>
        <translation>Full screen</translation>
    </message>
    <message id="viewer.full_screen_tip">
        <source>Full screen (F)</source>
        <translation>Full screen (F)</translation>
    </message>
    <message id="viewer.leave_full_screen">
        <source>Leave full screen</source>
        <translation>Leave full screen</translation>
    </message>
    <message id="viewer.leave_full_screen_tip">
        <source>Leave full screen (Esc)</source>
        <translation>Leave full screen (Esc)</translation>
    </message>
    <message id="viewer.window_minimize">
        <source>Minimize</source>
        <translation>Minimize</translation>
    </message>
    <message id="viewer.window_minimize_tip">
        <source>Minimize the window</source>
        <translation>Minimize the window</translation>
    </message>
    <message id="viewer.window_maximize">
        <source>Maximize</source>
        <translation>Maximize</translation>
    </message>
    <message id="viewer.window_maximize_tip">
        <source>Maximize the window, or restore its size</source>
        <translation>Maximize the window, or restore its size</translation>
    </message>
    <message id="viewer.window_close">
        <source>Close</source>
        <translation>Close</translation>
    </message>
    <message id="viewer.window_close_tip">
        <source>Close the window</source>
        <translation>Close the window</translation>
    </message>
    <message id="viewer.show_list">
        <source>Recordings</source>
        <translation>Recordings</translation>
    </message>
    <message id="viewer.show_list_tip">
        <source>Show the list of recordings</source>
        <translation>Show the list of recordings</translation>
    </message>
    <message id="viewer.show_map">
        <source>Map</source>
        <translation>Map</translation>
    </message>
    <message id="viewer.show_map_tip">
        <source>Show the map of the recording's route</source>
        <translation>Show the map of the recording's route</translation>
    </message>
    <message id="viewer.trips">
        <source>Trips</source>
        <translation>Trips</translation>
    </message>
    <message id="viewer.trips_tip">
        <source>Group the recordings into trips (T)</source>
        <translation>Group the recordings into trips (T)</translation>
    </message>
    <message id="triplist.trip">
        <source>Trip</source>
        <translation>Trip</translation>
    </message>
    <message id="triplist.header_fmt">
        <source>%1  %2  %3</source>
        <translation>%1  %2  %3</translation>
    </message>
    <message id="triplist.span_fmt">
        <source>%1–%2</source>
        <translation>%1–%2</translation>
    </message>
    <message id="triplist.summary_fmt">
        <source>%1  %2</source>
        <translation>%1  %2</translation>
    </message>
    <message id="triplist.km_fmt">
        <source>%1 km</source>
        <translation>%1 km</translation>
    </message>
    <message id="triplist.miles_fmt">
        <source>%1 mi</source>
        <translation>%1 mi</translation>
    </message>
    <message id="triplist.distance_pending">
        <source>…</source>
        <translation>…</translation>
    </message>
    <message id="triplist.no_route">
        <source>no GPS</source>
        <translation>no GPS</translation>
    </message>
    <message id="triplist.tooltip_fmt">
        <source>Trip of %1 moments, %2 to %3 (%4): double-click to play it through</source>
        <translation>Trip of %1 moments, %2 to %3 (%4): double-click to play it through</translation>
    </message>
    <message id="viewer.audio_toggle">
        <source>Camera heard</source>
        <translation>Camera heard</translation>
    </message>
    <message id="viewer.audio_toggle_tip">
        <source>Hear the front or the rear camera</source>
        <translation>Hear the front or the rear camera</translation>
    </message>
    <message id="viewer.swap">
        <source>Swap views</source>
        <translation>Swap views</translation>
    </message>
    <message id="viewer.swap_tip">
        <source>Swap the front and rear views</source>
        <translation>Swap the front and rear views</translation>
    </message>
    <message id="viewer.recording_list">
        <source>Recordings</source>
        <translation>Recordings</translation>
    </message>
    <message id="viewer.map_view">
        <source>Map of the recording's route</source>
        <translation>Map of the recording's route</translation>
    </message>
    <message id="viewer.map_unavailable">
        <source>The map cannot be shown: its module (libzelvo_map.so) could not be loaded. Playback and the readouts work without it.</source>
        <translation>The map cannot be shown: its module (libzelvo_map.so) could not be loaded. Playback and the readouts work without it.</translation>
    </message>
    <message id="viewer.graph">
        <source>Acceleration graph</source>
        <translation>Acceleration graph</translation>
    </message>
    <message id="viewer.map_no_gps">
        <source>No GPS position in this recording.</source>
        <translation>No GPS position in this recording.</translation>
    </message>
    <message id="viewer.map_click_hint">
        <source>Click the route or the graph to jump there.</source>
        <translation>Click the route or the graph to jump there.</translation>
    </message>
    <message id="viewer.not_started">
        <source>The recording did not start playing.</source>
        <translation>The recording did not start playing.</translation>
    </message>
    <message id="viewer.vlc_failed">
        <source>The video engine could not be started. Check that the VLC plugins are installed (scripts/install-deps.sh installs them) and try again.</source>
        <translation>The video engine could not be started. Check that the VLC plugins are installed (scripts/install-deps.sh installs them) and try again.</translation>
    </message>
    <message id="control.range_low">
        <source>Lower limit</source>
        <translation>Lower limit</translation>
    </message>
    <message id="control.range_high">
        <source>Upper limit</source>
        <translation>Upper limit</translation>
    </message>
    <message id="30fps">
        <source>30fps</source>
        <translation>30fps</translation>
    </message>
    <message id="25fps">
        <source>25fps</source>
        <translation>25fps</translation>
    </message>
    <message id="15fps">
        <source>15fps</source>
        <translation>15fps</translation>
    </message>
    <message id="setting.disk_tool">
        <source>Disk Tool</source>
        <translation>Disk Tool</translation>
    </message>
    <message id="setting.save_title">
        <source>Save Settings</source>
        <translation>Save Settings</translation>
    </message>
    <message id="msg.no_disk_tool_fmt">
        <source>No disk tool is installed. Install the package %1 and try again.</source>
        <translation>No disk tool is installed. Install the package %1 and try again.</translation>
    </message>
    <message id="viewer.recording_gone_fmt">
        <source>The recording %1 is no longer on the card.</source>
        <translation>The recording %1 is no longer on the card.</translation>
    </message>
    <message id="viewer.playing_gone_fmt">
        <source>The recording %1 is no longer on the card; playback stopped.</source>
        <translation>The recording %1 is no longer on the card; playback stopped.</translation>
    </message>
    <message id="viewer.file_cannot_open_fmt">
        <source>The file cannot be opened: %1</source>
        <translation>The file cannot be opened: %1</translation>
    </message>
    <message id="viewer.file_cannot_play_fmt">
        <source>The file cannot be played: %1</source>
        <translation>The file cannot be played: %1</translation>
    </message>
    <message id="viewer.file_damaged_fmt">
        <source>%1 is not played: the file is damaged or is not a recording. The other recordings can still be played.</source>
        <translation>%1 is not played: the file is damaged or is not a recording. The other recordings can still be played.</translation>
    </message>
    <message id="viewer.no_picture">
        <source>There is no picture to save.</source>
        <translation>There is no picture to save.</translation>
    </message>
    <message id="viewer.no_temp_folder_fmt">
        <source>No temporary folder for the picture: %1</source>
        <translation>No temporary folder for the picture: %1</translation>
    </message>
    <message id="viewer.picture_unreadable">
        <source>The picture could not be read back.</source>
        <translation>The picture could not be read back.</translation>
    </message>
    <message id="viewer.picture_write_fmt">
        <source>The picture could not be written to %1: %2</source>
        <translation>The picture could not be written to %1: %2</translation>
    </message>
    <message id="viewer.snapshot_failed">
        <source>The video engine did not take the picture.</source>
        <translation>The video engine did not take the picture.</translation>
    </message>
    <message id="viewer.capture_button">
        <source>Save frame</source>
        <translation>Save frame</translation>
    </message>
    <message id="viewer.capture_tooltip">
        <source>Save the picture of the main view as an image file (Ctrl+S)</source>
        <translation>Save the picture of the main view as an image file (Ctrl+S)</translation>
    </message>
    <message id="viewer.print_button">
        <source>Print frame</source>
        <translation>Print frame</translation>
    </message>
    <message id="viewer.print_tooltip">
        <source>Print the picture of the main view (Ctrl+P)</source>
        <translation>Print the picture of the main view (Ctrl+P)</translation>
    </message>
    <message id="incident.export_button">
        <source>Export incident...</source>
        <translation>Export incident...</translation>
    </message>
    <message id="incident.export_tooltip">
        <source>Export the marked range (I and O keys) with clips, stills, map, route and a PDF report (Ctrl+E)</source>
        <translation>Export the marked range (I and O keys) with clips, stills, map, route and a PDF report (Ctrl+E)</translation>
    </message>
    <message id="incident.choose_folder">
        <source>Choose the folder to export the incident into</source>
        <translation>Choose the folder to export the incident into</translation>
    </message>
    <message id="incident.nothing_played">
        <source>Play a recording first: the incident export takes the moment being played.</source>
        <translation>Play a recording first: the incident export takes the moment being played.</translation>
    </message>
    <message id="incident.window_title">
        <source>Export incident</source>
        <translation>Export incident</translation>
    </message>
    <message id="incident.exporting_fmt">
        <source>Exporting the incident into %1</source>
        <translation>Exporting the incident into %1</translation>
    </message>
    <message id="incident.progress">
        <source>Export progress</source>
        <translation>Export progress</translation>
    </message>
    <message id="incident.open_folder">
        <source>Open folder</source>
        <translation>Open folder</translation>
    </message>
    <message id="incident.cancel">
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message id="incident.close">
        <source>Close</source>
        <translation>Close</translation>
    </message>
    <message id="incident.folder_fmt">
        <source>Incident %1</source>
        <translation>Incident %1</translation>
    </message>
    <message id="incident.done_fmt">
        <source>The incident was exported to %1.</source>
        <translation>The incident was exported to %1.</translation>
    </message>
    <message id="incident.cancelled">
        <source>The export was cancelled: nothing was written.</source>
        <translation>The export was cancelled: nothing was written.</translation>
    </message>
    <message id="incident.disk_full">
        <source>The disk is full: nothing was written.</source>
        <translation>The disk is full: nothing was written.</translation>
    </message>
    <message id="incident.failed_fmt">
        <source>The export failed: nothing was written. %1</source>
        <translation>The export failed: nothing was written. %1</translation>
    </message>
    <message id="incident.damaged_fmt">
        <source>The export stopped: %1 is damaged or is not a recording, so it was not read. Nothing was written.</source>
        <translation>The export stopped: %1 is damaged or is not a recording, so it was not read. Nothing was written.</translation>
    </message>
    <message id="incident.module_missing_fmt">
        <source>The export module could not be loaded, so nothing can be exported. %1</source>
        <translation>The export module could not be loaded, so nothing can be exported. %1</translation>
    </message>
    <message id="incident.still_failed_fmt">
        <source>The picture for %1 could not be taken from the recording.</source>
        <translation>The picture for %1 could not be taken from the recording.</translation>
    </message>
    <message id="incident.map_no_gps">
        <source>No GPS position was recorded in this moment.</source>
        <translation>No GPS position was recorded in this moment.</translation>
    </message>
    <message id="incident.map_start">
        <source>Start</source>
        <translation>Start</translation>
    </message>
    <message id="incident.map_end">
        <source>End</source>
        <translation>End</translation>
    </message>
    <message id="incident.map_peak">
        <source>G-sensor peak</source>
        <translation>G-sensor peak</translation>
    </message>
    <message id="incident.scale_m_fmt">
        <source>%1 m</source>
        <translation>%1 m</translation>
    </message>
    <message id="incident.scale_km_fmt">
        <source>%1 km</source>
        <translation>%1 km</translation>
    </message>
    <message id="incident.report_title">
        <source>Incident report</source>
        <translation>Incident report</translation>
    </message>
    <message id="incident.report_clock">
        <source>Range start (camera clock)</source>
        <translation>Range start (camera clock)</translation>
    </message>
    <message id="incident.report_no_clock">
        <source>not recorded (no dated GPS fix)</source>
        <translation>not recorded (no dated GPS fix)</translation>
    </message>
    <message id="incident.report_place">
        <source>Place</source>
        <translation>Place</translation>
    </message>
    <message id="incident.report_place_fmt">
        <source>%1 to %2</source>
        <translation>%1 to %2</translation>
    </message>
    <message id="incident.report_no_gps">
        <source>not recorded (no GPS fix)</source>
        <translation>not recorded (no GPS fix)</translation>
    </message>
    <message id="incident.report_speed">
        <source>Speed</source>
        <translation>Speed</translation>
    </message>
    <message id="incident.report_speed_fmt">
        <source>max %1, mean %2</source>
        <translation>max %1, mean %2</translation>
    </message>
    <message id="incident.report_peak">
        <source>G-sensor peak</source>
        <translation>G-sensor peak</translation>
    </message>
    <message id="incident.report_peak_fmt">
        <source>%1 g at %2 s</source>
        <translation>%1 g at %2 s</translation>
    </message>
    <message id="incident.report_no_gsensor">
        <source>not recorded</source>
        <translation>not recorded</translation>
    </message>
    <message id="incident.report_range">
        <source>Marked range</source>
        <translation>Marked range</translation>
    </message>
    <message id="incident.seconds_range_fmt">
        <source>%1 s to %2 s</source>
        <translation>%1 s to %2 s</translation>
    </message>
    <message id="incident.report_front_cut">
        <source>Front clip</source>
        <translation>Front clip</translation>
    </message>
    <message id="incident.report_rear_cut">
        <source>Rear clip</source>
        <translation>Rear clip</translation>
    </message>
    <message id="incident.report_cut_fmt">
        <source>cut at the key frames around the range: %1</source>
        <translation>cut at the key frames around the range: %1</translation>
    </message>
    <message id="incident.report_front_still">
        <source>Front camera at the G-sensor peak</source>
        <translation>Front camera at the G-sensor peak</translation>
    </message>
    <message id="incident.report_rear_still">
        <source>Rear camera at the G-sensor peak</source>
        <translation>Rear camera at the G-sensor peak</translation>
    </message>
    <message id="incident.report_no_picture">
        <source>no picture</source>
        <translation>no picture</translation>
    </message>
    <message id="incident.report_map">
        <source>Route (the marked range in red)</source>
        <translation>Route (the marked range in red)</translation>
    </message>
    <message id="incident.report_files">
        <source>Exported files (SHA-256)</source>
        <translation>Exported files (SHA-256)</translation>
    </message>
    <message id="incident.report_bytes_fmt">
        <source>%1 bytes</source>
        <translation>%1 bytes</translation>
    </message>
    <message id="viewer.capture_save_title">
        <source>Save Frame</source>
        <translation>Save Frame</translation>
    </message>
    <message id="viewer.capture_failed">
        <source>The frame could not be captured.</source>
        <translation>The frame could not be captured.</translation>
    </message>
    <message id="viewer.print_file_failed">
        <source>The frame could not be printed to the file.</source>
        <translation>The frame could not be printed to the file.</translation>
    </message>
    <message id="viewer.capture_save_failed">
        <source>The frame could not be saved.</source>
        <translation>The frame could not be saved.</translation>
    </message>
    <message id="setting.aux.pip_top_left">
        <source>Top left</source>
        <translation>Top left</translation>
    </message>
    <message id="setting.aux.pip_top_right">
        <source>Top right</source>
        <translation>Top right</translation>
    </message>
    <message id="setting.aux.pip_bottom_left">
        <source>Bottom left</source>
        <translation>Bottom left</translation>
    </message>
    <message id="setting.aux.pip_bottom_right">
        <source>Bottom right</source>
        <translation>Bottom right</translation>
    </message>
    <message id="library.button">
        <source>Library</source>
        <translation>Library</translation>
    </message>
    <message id="library.button_tip">
        <source>Show the library: the recordings kept on this computer</source>
        <translation>Show the library: the recordings kept on this computer</translation>
    </message>
    <message id="library.window_title">
        <source>Library</source>
        <translation>Library</translation>
    </message>
    <message id="library.from">
        <source>From</source>
        <translation>From</translation>
    </message>
    <message id="library.to">
        <source>To</source>
        <translation>To</translation>
    </message>
    <message id="library.date_tip">
        <source>A date as YYYY-MM-DD; leave it empty for any date</source>
        <translation>A date as YYYY-MM-DD; leave it empty for any date</translation>
    </message>
    <message id="library.kind">
        <source>Kind</source>
        <translation>Kind</translation>
    </message>
    <message id="library.kind_tip">
        <source>Which kind of recording to list</source>
        <translation>Which kind of recording to list</translation>
    </message>
    <message id="library.kind_any">
        <source>Any</source>
        <translation>Any</translation>
    </message>
    <message id="library.kind_always">
        <source>Always</source>
        <translation>Always</translation>
    </message>
    <message id="library.kind_parking">
        <source>Parking</source>
        <translation>Parking</translation>
    </message>
    <message id="library.kind_event">
        <source>Event</source>
        <translation>Event</translation>
    </message>
    <message id="library.near">
        <source>Near</source>
        <translation>Near</translation>
    </message>
    <message id="library.near_tip">
        <source>A place as latitude, longitude in degrees; a right click on the map fills it in</source>
        <translation>A place as latitude, longitude in degrees; a right click on the map fills it in</translation>
    </message>
    <message id="library.within">
        <source>Within</source>
        <translation>Within</translation>
    </message>
    <message id="library.within_tip">
        <source>How near the route must pass the place, in metres</source>
        <translation>How near the route must pass the place, in metres</translation>
    </message>
    <message id="library.search">
        <source>Search</source>
        <translation>Search</translation>
    </message>
    <message id="library.search_tip">
        <source>List the recordings that match the date, kind and place</source>
        <translation>List the recordings that match the date, kind and place</translation>
    </message>
    <message id="library.clear">
        <source>Show All</source>
        <translation>Show All</translation>
    </message>
    <message id="library.clear_tip">
        <source>Clear the search and list every recording in the library</source>
        <translation>Clear the search and list every recording in the library</translation>
    </message>
    <message id="library.table_tip">
        <source>Double-click a recording to play it, from the moment it passed the place</source>
        <translation>Double-click a recording to play it, from the moment it passed the place</translation>
    </message>
    <message id="library.status">
        <source>Library status</source>
        <translation>Library status</translation>
    </message>
    <message id="library.status_tip">
        <source>How many recordings are listed, and how the last import went</source>
        <translation>How many recordings are listed, and how the last import went</translation>
    </message>
    <message id="library.column_start">
        <source>Start</source>
        <translation>Start</translation>
    </message>
    <message id="library.column_kind">
        <source>Kind</source>
        <translation>Kind</translation>
    </message>
    <message id="library.column_camera">
        <source>Camera</source>
        <translation>Camera</translation>
    </message>
    <message id="library.column_length">
        <source>Length</source>
        <translation>Length</translation>
    </message>
    <message id="library.column_source">
        <source>Card</source>
        <translation>Card</translation>
    </message>
    <message id="library.column_imported">
        <source>Imported</source>
        <translation>Imported</translation>
    </message>
    <message id="library.column_kept">
        <source>Kept</source>
        <translation>Kept</translation>
    </message>
    <message id="library.column_at">
        <source>Nearest at</source>
        <translation>Nearest at</translation>
    </message>
    <message id="library.column_distance">
        <source>Distance</source>
        <translation>Distance</translation>
    </message>
    <message id="library.camera_front">
        <source>Front</source>
        <translation>Front</translation>
    </message>
    <message id="library.camera_rear">
        <source>Rear</source>
        <translation>Rear</translation>
    </message>
    <message id="library.camera_unknown">
        <source>Unknown</source>
        <translation>Unknown</translation>
    </message>
    <message id="library.keep">
        <source>Keep</source>
        <translation>Keep</translation>
    </message>
    <message id="library.keep_tip">
        <source>Mark the selected recordings kept: pruning never removes them</source>
        <translation>Mark the selected recordings kept: pruning never removes them</translation>
    </message>
    <message id="library.show_in_list">
        <source>Show in List</source>
        <translation>Show in List</translation>
    </message>
    <message id="library.show_in_list_tip">
        <source>List the library in the main window, with its trips, playback and map</source>
        <translation>List the library in the main window, with its trips, playback and map</translation>
    </message>
    <message id="library.events_only">
        <source>Events and parking only</source>
        <translation>Events and parking only</translation>
    </message>
    <message id="library.events_only_tip">
        <source>Import only the event and parking recordings, which the camera overwrites first</source>
        <translation>Import only the event and parking recordings, which the camera overwrites first</translation>
    </message>
    <message id="library.import">
        <source>Import Card...</source>
        <translation>Import Card...</translation>
    </message>
    <message id="library.import_tip">
        <source>Copy the open card's recordings into the library, each one checked after its copy</source>
        <translation>Copy the open card's recordings into the library, each one checked after its copy</translation>
    </message>
    <message id="library.progress">
        <source>Import progress</source>
        <translation>Import progress</translation>
    </message>
    <message id="library.progress_tip">
        <source>How much of the card is copied, and the time remaining</source>
        <translation>How much of the card is copied, and the time remaining</translation>
    </message>
    <message id="library.remaining">
        <source>Time remaining</source>
        <translation>Time remaining</translation>
    </message>
    <message id="library.cancel">
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message id="library.cancel_tip">
        <source>Stop the import; the recordings copied so far stay in the library</source>
        <translation>Stop the import; the recordings copied so far stay in the library</translation>
    </message>
    <message id="library.count_fmt">
        <source>%1 recordings</source>
        <translation>%1 recordings</translation>
    </message>
    <message id="library.importing">
        <source>Importing...</source>
        <translation>Importing...</translation>
    </message>
    <message id="library.importing_fmt">
        <source>Importing %1 of %2</source>
        <translation>Importing %1 of %2</translation>
    </message>
    <message id="library.import_done_fmt">
        <source>Copied %1, %2 already in the library</source>
        <translation>Copied %1, %2 already in the library</translation>
    </message>
    <message id="library.import_refused_fmt">
        <source>%1 refused (changed or unreadable on the card)</source>
        <translation>%1 refused (changed or unreadable on the card)</translation>
    </message>
    <message id="library.import_cancelled">
        <source>Import cancelled; import the card again to go on where it stopped</source>
        <translation>Import cancelled; import the card again to go on where it stopped</translation>
    </message>
    <message id="library.import_failed_fmt">
        <source>Import stopped: %1</source>
        <translation>Import stopped: %1</translation>
    </message>
    <message id="library.bad_date">
        <source>Dates are written YYYY-MM-DD</source>
        <translation>Dates are written YYYY-MM-DD</translation>
    </message>
    <message id="library.bad_place">
        <source>A place is latitude, longitude in degrees</source>
        <translation>A place is latitude, longitude in degrees</translation>
    </message>
    <message id="library.unusable_fmt">
        <source>The library cannot be used: %1</source>
        <translation>The library cannot be used: %1</translation>
    </message>
    <message id="library.folder">
        <source>Library Folder...</source>
        <translation>Library Folder...</translation>
    </message>
    <message id="library.folder_tip">
        <source>Choose the folder the library keeps its recordings in</source>
        <translation>Choose the folder the library keeps its recordings in</translation>
    </message>
    <message id="library.folder_label">
        <source>Library folder</source>
        <translation>Library folder</translation>
    </message>
    <message id="library.folder_fmt">
        <source>Folder: %1</source>
        <translation>Folder: %1</translation>
    </message>
    <message id="video_export.button">
        <source>Export video...</source>
        <translation>Export video...</translation>
    </message>
    <message id="video_export.button_tooltip">
        <source>Render the drive as one video with both cameras and the telemetry (Ctrl+Shift+E)</source>
        <translation>Render the drive as one video with both cameras and the telemetry (Ctrl+Shift+E)</translation>
    </message>
    <message id="video_export.nothing_played">
        <source>Play a recording first: the video export takes the moment being played.</source>
        <translation>Play a recording first: the video export takes the moment being played.</translation>
    </message>
    <message id="video_export.window_title">
        <source>Export video</source>
        <translation>Export video</translation>
    </message>
    <message id="video_export.span">
        <source>Range</source>
        <translation>Range</translation>
    </message>
    <message id="video_export.span_tooltip">
        <source>What goes into the video</source>
        <translation>What goes into the video</translation>
    </message>
    <message id="video_export.span_range">
        <source>Marked range</source>
        <translation>Marked range</translation>
    </message>
    <message id="video_export.span_moment">
        <source>Whole recording</source>
        <translation>Whole recording</translation>
    </message>
    <message id="video_export.span_trip">
        <source>Whole trip</source>
        <translation>Whole trip</translation>
    </message>
    <message id="video_export.layout">
        <source>Layout</source>
        <translation>Layout</translation>
    </message>
    <message id="video_export.layout_tooltip">
        <source>Where the front and rear pictures go</source>
        <translation>Where the front and rear pictures go</translation>
    </message>
    <message id="video_export.layout_pip">
        <source>Front with the rear inset</source>
        <translation>Front with the rear inset</translation>
    </message>
    <message id="video_export.layout_side">
        <source>Side by side</source>
        <translation>Side by side</translation>
    </message>
    <message id="video_export.layout_stack">
        <source>Stacked</source>
        <translation>Stacked</translation>
    </message>
    <message id="video_export.layout_front">
        <source>Front only</source>
        <translation>Front only</translation>
    </message>
    <message id="video_export.layout_rear">
        <source>Rear only</source>
        <translation>Rear only</translation>
    </message>
    <message id="video_export.corner">
        <source>Inset corner</source>
        <translation>Inset corner</translation>
    </message>
    <message id="video_export.corner_tooltip">
        <source>The corner the rear picture takes</source>
        <translation>The corner the rear picture takes</translation>
    </message>
    <message id="video_export.corner_br">
        <source>Bottom right</source>
        <translation>Bottom right</translation>
    </message>
    <message id="video_export.corner_bl">
        <source>Bottom left</source>
        <translation>Bottom left</translation>
    </message>
    <message id="video_export.corner_tr">
        <source>Top right</source>
        <translation>Top right</translation>
    </message>
    <message id="video_export.corner_tl">
        <source>Top left</source>
        <translation>Top left</translation>
    </message>
    <message id="video_export.overlays">
        <source>Overlays</source>
        <translation>Overlays</translation>
    </message>
    <message id="video_export.overlay_tooltip">
        <source>Draw this over the video</source>
        <translation>Draw this over the video</translation>
    </message>
    <message id="video_export.overlay_time">
        <source>Date and time</source>
        <translation>Date and time</translation>
    </message>
    <message id="video_export.overlay_speed">
        <source>Speed</source>
        <translation>Speed</translation>
    </message>
    <message id="video_export.overlay_g">
        <source>G-force meter</source>
        <translation>G-force meter</translation>
    </message>
    <message id="video_export.overlay_map">
        <source>Mini-map</source>
        <translation>Mini-map</translation>
    </message>
    <message id="video_export.overlay_distance">
        <source>Distance</source>
        <translation>Distance</translation>
    </message>
    <message id="video_export.size">
        <source>Size</source>
        <translation>Size</translation>
    </message>
    <message id="video_export.size_tooltip">
        <source>The video's picture size</source>
        <translation>The video's picture size</translation>
    </message>
    <message id="video_export.size_1080">
        <source>1080p</source>
        <translation>1080p</translation>
    </message>
    <message id="video_export.size_720">
        <source>720p</source>
        <translation>720p</translation>
    </message>
    <message id="video_export.size_source">
        <source>As recorded</source>
        <translation>As recorded</translation>
    </message>
    <message id="video_export.sound">
        <source>Sound</source>
        <translation>Sound</translation>
    </message>
    <message id="video_export.sound_tooltip">
        <source>Which camera is heard</source>
        <translation>Which camera is heard</translation>
    </message>
    <message id="video_export.sound_front">
        <source>Front camera</source>
        <translation>Front camera</translation>
    </message>
    <message id="video_export.sound_rear">
        <source>Rear camera</source>
        <translation>Rear camera</translation>
    </message>
    <message id="video_export.sound_none">
        <source>None</source>
        <translation>None</translation>
    </message>
    <message id="video_export.preview">
        <source>Preview</source>
        <translation>Preview</translation>
    </message>
    <message id="video_export.preview_tooltip">
        <source>The first frame of the video with these choices</source>
        <translation>The first frame of the video with these choices</translation>
    </message>
    <message id="video_export.no_preview_fmt">
        <source>No preview: %1</source>
        <translation>No preview: %1</translation>
    </message>
    <message id="video_export.progress">
        <source>Render progress</source>
        <translation>Render progress</translation>
    </message>
    <message id="video_export.export">
        <source>Export...</source>
        <translation>Export...</translation>
    </message>
    <message id="video_export.export_tooltip">
        <source>Choose the file and render the video</source>
        <translation>Choose the file and render the video</translation>
    </message>
    <message id="video_export.open_folder">
        <source>Open Folder</source>
        <translation>Open Folder</translation>
    </message>
    <message id="video_export.open_folder_tooltip">
        <source>Show the video in its folder</source>
        <translation>Show the video in its folder</translation>
    </message>
    <message id="video_export.cancel">
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message id="video_export.cancel_tooltip">
        <source>Stop the render; nothing is left behind</source>
        <translation>Stop the render; nothing is left behind</translation>
    </message>
    <message id="video_export.close">
        <source>Close</source>
        <translation>Close</translation>
    </message>
    <message id="video_export.close_tooltip">
        <source>Close this window</source>
        <translation>Close this window</translation>
    </message>
    <message id="video_export.choose_file">
        <source>Save the video as</source>
        <translation>Save the video as</translation>
    </message>
    <message id="video_export.file_filter">
        <source>MP4 video (*.mp4)</source>
        <translation>MP4 video (*.mp4)</translation>
    </message>
    <message id="video_export.file_fmt">
        <source>Drive %1.mp4</source>
        <translation>Drive %1.mp4</translation>
    </message>
    <message id="video_export.done_fmt">
        <source>The video was saved as %1.</source>
        <translation>The video was saved as %1.</translation>
    </message>
    <message id="video_export.cancelled">
        <source>The render was cancelled; nothing was written.</source>
        <translation>The render was cancelled; nothing was written.</translation>
    </message>
    <message id="video_export.disk_full">
        <source>The disk is full; nothing was written.</source>
        <translation>The disk is full; nothing was written.</translation>
    </message>
    <message id="video_export.failed_fmt">
        <source>The video could not be made: %1</source>
        <translation>The video could not be made: %1</translation>
    </message>
    <message id="video_export.damaged_fmt">
        <source>%1 is damaged; nothing was written.</source>
        <translation>%1 is damaged; nothing was written.</translation>
    </message>
    <message id="video_export.module_missing_fmt">
        <source>The video export is not available: %1</source>
        <translation>The video export is not available: %1</translation>
    </message>
</context>
</TS>
