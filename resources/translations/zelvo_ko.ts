<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ko_KR">
<context>
    <name></name>
    <message id="filelist.mode">
        <source>Type</source>
        <translation>구분</translation>
    </message>
    <message id="filelist.date">
        <source>Date</source>
        <translation>날짜</translation>
    </message>
    <message id="filelist.time">
        <source>Time</source>
        <translation>시간</translation>
    </message>
    <message id="filelist.file">
        <source>File</source>
        <translation>파일</translation>
    </message>
    <message id="media.always">
        <source>Continuous</source>
        <translation>상시</translation>
    </message>
    <message id="media.parking">
        <source>Parking</source>
        <translation>주차</translation>
    </message>
    <message id="media.event">
        <source>Event</source>
        <translation>이벤트</translation>
    </message>
    <message id="media.unknown">
        <source>Unknown</source>
        <translation>알 수 없음</translation>
    </message>
    <message id="setting.window_title">
        <source>Camera Settings </source>
        <translation>카메라 설정 </translation>
    </message>
    <message id="setting.video">
        <source>Video</source>
        <translation>영상</translation>
    </message>
    <message id="setting.basic">
        <source>Basic</source>
        <translation>기본</translation>
    </message>
    <message id="setting.gps">
        <source>GPS</source>
        <translation>GPS</translation>
    </message>
    <message id="setting.aux">
        <source>Device</source>
        <translation>기기</translation>
    </message>
    <message id="setting.park">
        <source>Parking</source>
        <translation>주차</translation>
    </message>
    <message id="setting.motion">
        <source>Parking and Motion</source>
        <translation>주차 및 모션</translation>
    </message>
    <message id="setting.adas">
        <source>ADAS</source>
        <translation>ADAS</translation>
    </message>
    <message id="setting.audio">
        <source>Audio</source>
        <translation>오디오</translation>
    </message>
    <message id="setting.driveinfoview">
        <source>Drive Records</source>
        <translation>주행 기록</translation>
    </message>
    <message id="setting.information">
        <source>Drive Records</source>
        <translation>주행 기록</translation>
    </message>
    <message id="setting.sdcardformat">
        <source>Format SD Card</source>
        <translation>SD 카드 포맷</translation>
    </message>
    <message id="setting.initialize">
        <source>Restore Defaults</source>
        <translation>기본값 복원</translation>
    </message>
    <message id="save">
        <source>Save</source>
        <translation>저장</translation>
    </message>
    <message id="cancel">
        <source>Cancel</source>
        <translation>취소</translation>
    </message>
    <message id="open">
        <source>Open</source>
        <translation>열기</translation>
    </message>
    <message id="export">
        <source>Export</source>
        <translation>내보내기</translation>
    </message>
    <message id="today">
        <source>Today</source>
        <translation>오늘</translation>
    </message>
    <message id="use">
        <source>Use</source>
        <translation>사용</translation>
    </message>
    <message id="unuse">
        <source>Not used</source>
        <translation>사용 안 함</translation>
    </message>
    <message id="on">
        <source>On</source>
        <translation>켜짐</translation>
    </message>
    <message id="off">
        <source>Off</source>
        <translation>꺼짐</translation>
    </message>
    <message id="none">
        <source>None</source>
        <translation>없음</translation>
    </message>
    <message id="auto">
        <source>Auto</source>
        <translation>자동</translation>
    </message>
    <message id="externpower">
        <source>External power</source>
        <translation>외부 전원</translation>
    </message>
    <message id="default">
        <source>Default</source>
        <translation>기본</translation>
    </message>
    <message id="time">
        <source>Clock</source>
        <translation>시계</translation>
    </message>
    <message id="brightness">
        <source>Brightness</source>
        <translation>밝기</translation>
    </message>
    <message id="sensitive">
        <source>Sensitive</source>
        <translation>민감</translation>
    </message>
    <message id="insensitive">
        <source>Less sensitive</source>
        <translation>둔감</translation>
    </message>
    <message id="over">
        <source>or more</source>
        <translation>이상</translation>
    </message>
    <message id="under">
        <source>or less</source>
        <translation>이하</translation>
    </message>
    <message id="summerTime">
        <source>Daylight saving time</source>
        <translation>서머타임</translation>
    </message>
    <message id="mon">
        <source>Mon</source>
        <translation>월</translation>
    </message>
    <message id="tue">
        <source>Tue</source>
        <translation>화</translation>
    </message>
    <message id="wed">
        <source>Wed</source>
        <translation>수</translation>
    </message>
    <message id="thu">
        <source>Thu</source>
        <translation>목</translation>
    </message>
    <message id="fri">
        <source>Fri</source>
        <translation>금</translation>
    </message>
    <message id="sat">
        <source>Sat</source>
        <translation>토</translation>
    </message>
    <message id="sun">
        <source>Sun</source>
        <translation>일</translation>
    </message>
    <message id="light_tinting">
        <source>Light tint</source>
        <translation>옅은 선팅</translation>
    </message>
    <message id="dark_tinting">
        <source>Dark tint</source>
        <translation>짙은 선팅</translation>
    </message>
    <message id="cpl_use">
        <source>CPL filter</source>
        <translation>CPL 필터 사용</translation>
    </message>
    <message id="cpl_unuse">
        <source>No CPL filter</source>
        <translation>CPL 필터 없음</translation>
    </message>
    <message id="nSecond_fmt">
        <source>%1 sec</source>
        <translation>%1초</translation>
    </message>
    <message id="nMinute_fmt">
        <source>%1 min</source>
        <translation>%1분</translation>
    </message>
    <message id="nHour_fmt">
        <source>%1 hr</source>
        <translation>%1시간</translation>
    </message>
    <message id="Korean">
        <source>Korean</source>
        <translation>한국어</translation>
    </message>
    <message id="English">
        <source>English</source>
        <translation>영어</translation>
    </message>
    <message id="Chinese">
        <source>Chinese</source>
        <translation>중국어</translation>
    </message>
    <message id="Japanese">
        <source>Japanese</source>
        <translation>일본어</translation>
    </message>
    <message id="setting.basic.auto_parking_waiting_time">
        <source>Wait before parking mode</source>
        <translation>주차 모드 전환 대기 시간</translation>
    </message>
    <message id="setting.basic.driving_impact_sensitivity">
        <source>Impact sensitivity while driving</source>
        <translation>주행 중 충격 감도</translation>
    </message>
    <message id="setting.basic.parking_impact_sensitivity">
        <source>Impact sensitivity while parked</source>
        <translation>주차 중 충격 감도</translation>
    </message>
    <message id="setting.basic.front_LED_settings">
        <source>Front status light</source>
        <translation>전방 상태 표시등</translation>
    </message>
    <message id="setting.basic.rear_LED_settings">
        <source>Rear status light</source>
        <translation>후방 상태 표시등</translation>
    </message>
    <message id="setting.basic.LED_use">
        <source>On</source>
        <translation>켜기</translation>
    </message>
    <message id="setting.basic.LED_notuse">
        <source>Off</source>
        <translation>끄기</translation>
    </message>
    <message id="setting.basic.enable_gsensor">
        <source>Use the impact sensor</source>
        <translation>충격 센서 사용</translation>
    </message>
    <message id="setting.basic.customize">
        <source>Custom</source>
        <translation>사용자 지정</translation>
    </message>
    <message id="setting.basic.car_number_input">
        <source>Licence plate</source>
        <translation>차량 번호</translation>
    </message>
    <message id="setting.basic.cutoff_voltage_setting">
        <source>Battery protection</source>
        <translation>배터리 방전 방지</translation>
    </message>
    <message id="setting.basic.set_voltage">
        <source>Cut-off voltage</source>
        <translation>차단 전압</translation>
    </message>
    <message id="setting.basic.set_timer">
        <source>Cut-off timer</source>
        <translation>차단 타이머</translation>
    </message>
    <message id="setting.basic.use_external_power">
        <source>Use external power</source>
        <translation>외부 전원 사용</translation>
    </message>
    <message id="setting.basic.power_guide">
        <source>In parking mode the camera stops recording when the car battery falls to the cut-off voltage or when the timer runs out.</source>
        <translation>주차 모드에서 차량 배터리 전압이 차단 전압까지 떨어지거나 타이머 시간이 지나면 녹화를 멈춥니다.</translation>
    </message>
    <message id="setting.basic.cable_voltage_loss">
        <source>Power cable voltage loss</source>
        <translation>전원 케이블 전압 손실 보정</translation>
    </message>
    <message id="setting.video.front_quality">
        <source>Front video quality</source>
        <translation>전방 영상 화질</translation>
    </message>
    <message id="setting.video.rear_quality">
        <source>Rear video quality</source>
        <translation>후방 영상 화질</translation>
    </message>
    <message id="setting.video.quality_normal">
        <source>Normal</source>
        <translation>보통</translation>
    </message>
    <message id="setting.video.quality_high">
        <source>High</source>
        <translation>높음</translation>
    </message>
    <message id="setting.video.quality_highest">
        <source>Highest</source>
        <translation>최고</translation>
    </message>
    <message id="setting.video.front_setting">
        <source>Front camera</source>
        <translation>전방 카메라</translation>
    </message>
    <message id="setting.video.rear_setting">
        <source>Rear camera</source>
        <translation>후방 카메라</translation>
    </message>
    <message id="setting.video.rear_reversal">
        <source>Flip rear video</source>
        <translation>후방 영상 반전</translation>
    </message>
    <message id="setting.video.rear_fps">
        <source>Rear frame rate</source>
        <translation>후방 초당 프레임</translation>
    </message>
    <message id="setting.video.front_tinting">
        <source>Windscreen tint</source>
        <translation>앞유리 선팅</translation>
    </message>
    <message id="setting.video.rear_tinting">
        <source>Rear window tint</source>
        <translation>뒷유리 선팅</translation>
    </message>
    <message id="setting.video.wdr">
        <source>Wide dynamic range (WDR)</source>
        <translation>광역 역광 보정(WDR)</translation>
    </message>
    <message id="setting.video.cpl_filter_use">
        <source>With a CPL filter fitted, choose a higher brightness.</source>
        <translation>CPL 필터를 장착했다면 밝기를 높게 설정하세요.</translation>
    </message>
    <message id="setting.gps.weekly_alarm">
        <source>Weekly reminder day</source>
        <translation>요일 알림</translation>
    </message>
    <message id="setting.gps.speed_display">
        <source>Speed unit</source>
        <translation>속도 단위</translation>
    </message>
    <message id="setting.gps.timezone_setting">
        <source>Time zone</source>
        <translation>시간대</translation>
    </message>
    <message id="setting.gps.osd_speed_display">
        <source>Speed stamp on video</source>
        <translation>영상에 속도 표시</translation>
    </message>
    <message id="setting.gps.driving_route_info_saving_interval">
        <source>Route saving interval</source>
        <translation>주행 경로 저장 간격</translation>
    </message>
    <message id="setting.gps.gps_on_parking_mode">
        <source>GPS in parking mode</source>
        <translation>주차 모드 GPS</translation>
    </message>
    <message id="setting.gps.gps_guide1">
        <source>The camera reminds you on the chosen day of the week.</source>
        <translation>선택한 요일에 카메라가 알려 줍니다.</translation>
    </message>
    <message id="setting.gps.gps_speed_guide1">
        <source>The unit of the speed shown on the camera and stamped on the video.</source>
        <translation>카메라 화면과 영상에 표시할 속도 단위입니다.</translation>
    </message>
    <message id="setting.gps.gps_time_guide1">
        <source>The camera sets its clock from GPS time in this time zone.</source>
        <translation>카메라가 GPS 시간을 이 시간대로 바꿔 시계를 맞춥니다.</translation>
    </message>
    <message id="setting.gps.gps_guide2">
        <source>Keeping GPS on in parking mode uses more battery power.</source>
        <translation>주차 모드에서 GPS를 켜 두면 배터리를 더 많이 씁니다.</translation>
    </message>
    <message id="setting.obd.weekly_alarm">
        <source>Weekly reminder day</source>
        <translation>요일 알림</translation>
    </message>
    <message id="setting.obd.speed_display">
        <source>Speed unit</source>
        <translation>속도 단위</translation>
    </message>
    <message id="setting.obd.timezone_setting">
        <source>Time zone</source>
        <translation>시간대</translation>
    </message>
    <message id="setting.obd.osd_speed_display">
        <source>Speed stamp on video</source>
        <translation>영상에 속도 표시</translation>
    </message>
    <message id="setting.obd.driving_route_info_saving_interval">
        <source>Route saving interval</source>
        <translation>주행 경로 저장 간격</translation>
    </message>
    <message id="setting.obd.obd_on_parking_mode">
        <source>OBD in parking mode</source>
        <translation>주차 모드 OBD</translation>
    </message>
    <message id="setting.obd.voltage_setting">
        <source>Cut-off voltage</source>
        <translation>차단 전압</translation>
    </message>
    <message id="setting.obd.obd_guide1">
        <source>The camera reminds you on the chosen day of the week.</source>
        <translation>선택한 요일에 카메라가 알려 줍니다.</translation>
    </message>
    <message id="setting.obd.obd_speed_guide1">
        <source>The unit of the speed shown on the camera and stamped on the video.</source>
        <translation>카메라 화면과 영상에 표시할 속도 단위입니다.</translation>
    </message>
    <message id="setting.obd.obd_time_guide1">
        <source>The camera sets its clock in this time zone.</source>
        <translation>카메라가 이 시간대로 시계를 맞춥니다.</translation>
    </message>
    <message id="setting.obd.obd_guide2">
        <source>Keeping OBD on in parking mode uses more battery power.</source>
        <translation>주차 모드에서 OBD를 켜 두면 배터리를 더 많이 씁니다.</translation>
    </message>
    <message id="setting.obd.cutoff_guide1">
        <source>The camera stops recording when the car battery falls to this voltage.</source>
        <translation>차량 배터리 전압이 이 값까지 떨어지면 녹화를 멈춥니다.</translation>
    </message>
    <message id="setting.obd.use_ecodrive">
        <source>Rate eco driving</source>
        <translation>에코 드라이브 평가 사용</translation>
    </message>
    <message id="setting.motion.sensitivity">
        <source>Motion sensitivity</source>
        <translation>모션 감도</translation>
    </message>
    <message id="setting.motion.block">
        <source>Motion detection zones</source>
        <translation>모션 감지 영역</translation>
    </message>
    <message id="setting.motion.block_front">
        <source>Front camera</source>
        <translation>전방 카메라</translation>
    </message>
    <message id="setting.motion.block_rear">
        <source>Rear camera</source>
        <translation>후방 카메라</translation>
    </message>
    <message id="setting.motion.paking_mode">
        <source>Parking recording</source>
        <translation>주차 녹화 방식</translation>
    </message>
    <message id="setting.motion.paking_mode_motion">
        <source>On motion</source>
        <translation>모션 감지</translation>
    </message>
    <message id="setting.motion.paking_mode_timelapse">
        <source>Time-lapse</source>
        <translation>타임랩스</translation>
    </message>
    <message id="setting.motion.night_vision">
        <source>Night vision</source>
        <translation>나이트 비전</translation>
    </message>
    <message id="setting.motion.night_vision_notuse">
        <source>Off</source>
        <translation>사용 안 함</translation>
    </message>
    <message id="setting.motion.night_vision_use">
        <source>On</source>
        <translation>사용</translation>
    </message>
    <message id="setting.adas.vehicle">
        <source>Vehicle type</source>
        <translation>차종</translation>
    </message>
    <message id="setting.adas.vehicle_sedan">
        <source>Car</source>
        <translation>승용차</translation>
    </message>
    <message id="setting.adas.vehicle_suv">
        <source>SUV</source>
        <translation>SUV</translation>
    </message>
    <message id="setting.adas.vehicle_truck">
        <source>Truck</source>
        <translation>트럭</translation>
    </message>
    <message id="setting.adas.ldws_sensitivity">
        <source>Lane departure warning sensitivity</source>
        <translation>차선 이탈 경고 감도</translation>
    </message>
    <message id="setting.adas.ldws_speed">
        <source>Lane departure warning above</source>
        <translation>차선 이탈 경고 작동 속도</translation>
    </message>
    <message id="setting.adas.fcws_sensitivity">
        <source>Forward collision warning sensitivity</source>
        <translation>앞차 추돌 경고 감도</translation>
    </message>
    <message id="setting.adas.fcws_speed">
        <source>Forward collision warning above</source>
        <translation>앞차 추돌 경고 작동 속도</translation>
    </message>
    <message id="setting.adas.fcmd_enable">
        <source>Car ahead moving off</source>
        <translation>앞차 출발 알림</translation>
    </message>
    <message id="setting.aux.sdcard_capacity">
        <source>Card share</source>
        <translation>SD 카드 용량 배분</translation>
    </message>
    <message id="setting.aux.always">
        <source>Continuous</source>
        <translation>상시</translation>
    </message>
    <message id="setting.aux.motion">
        <source>Motion</source>
        <translation>모션</translation>
    </message>
    <message id="setting.aux.motion_sense_setting">
        <source>Motion detection</source>
        <translation>모션 감지</translation>
    </message>
    <message id="setting.aux.front_sensitivity">
        <source>Front</source>
        <translation>전방</translation>
    </message>
    <message id="setting.aux.rear_sensitivity">
        <source>Rear</source>
        <translation>후방</translation>
    </message>
    <message id="setting.aux.night_ae_setting">
        <source>Night exposure</source>
        <translation>야간 노출</translation>
    </message>
    <message id="setting.aux.low">
        <source>Low</source>
        <translation>낮음</translation>
    </message>
    <message id="setting.aux.medium_sedan">
        <source>Medium</source>
        <translation>중간</translation>
    </message>
    <message id="setting.aux.high_suv">
        <source>High</source>
        <translation>높음</translation>
    </message>
    <message id="setting.aux.lcd_auto_off">
        <source>Screen off after</source>
        <translation>화면 자동 꺼짐</translation>
    </message>
    <message id="setting.aux.country_ac_power_setting">
        <source>Mains frequency</source>
        <translation>전원 주파수</translation>
    </message>
    <message id="setting.aux.lcd_brightness">
        <source>Screen brightness</source>
        <translation>화면 밝기</translation>
    </message>
    <message id="setting.aux.lcd_brightness_night">
        <source>Dim screen at night</source>
        <translation>야간 화면 어둡게</translation>
    </message>
    <message id="setting.aux.parking_rear_setting">
        <source>Rear camera in parking mode</source>
        <translation>주차 모드 후방 녹화</translation>
    </message>
    <message id="setting.aux.lcd_screensaver">
        <source>Screen saver</source>
        <translation>화면 보호기</translation>
    </message>
    <message id="setting.aux.parking_monitor_notice">
        <source>Parking alarm</source>
        <translation>주차 알림</translation>
    </message>
    <message id="setting.aux.recording_length">
        <source>Recording file length</source>
        <translation>녹화 파일 길이</translation>
    </message>
    <message id="5min">
        <source>5 min</source>
        <translation>5분</translation>
    </message>
    <message id="3min">
        <source>3 min</source>
        <translation>3분</translation>
    </message>
    <message id="setting.aux.pip_position">
        <source>Inset picture position</source>
        <translation>PIP 화면 위치</translation>
    </message>
    <message id="setting.aux.auto_format_alarm">
        <source>Format reminder</source>
        <translation>포맷 알림</translation>
    </message>
    <message id="setting.aux.auto_format_notuse">
        <source>Off</source>
        <translation>사용 안 함</translation>
    </message>
    <message id="setting.aux.auto_format_4week">
        <source>4 weeks</source>
        <translation>4주</translation>
    </message>
    <message id="setting.aux.auto_format_8week">
        <source>8 weeks</source>
        <translation>8주</translation>
    </message>
    <message id="setting.aux.auto_format_16week">
        <source>16 weeks</source>
        <translation>16주</translation>
    </message>
    <message id="setting.aux.auto_format_32week">
        <source>32 weeks</source>
        <translation>32주</translation>
    </message>
    <message id="setting.aux.mic_volume">
        <source>Microphone volume</source>
        <translation>마이크 음량</translation>
    </message>
    <message id="setting.aux.speaker_volume">
        <source>Speaker volume</source>
        <translation>스피커 음량</translation>
    </message>
    <message id="setting.aux.volume_low">
        <source>Quiet</source>
        <translation>작게</translation>
    </message>
    <message id="setting.aux.volume_up">
        <source>Loud</source>
        <translation>크게</translation>
    </message>
    <message id="setting.aux.enable_hourly_alarm">
        <source>Announce every hour</source>
        <translation>정시 알림</translation>
    </message>
    <message id="setting.aux.enable_voice_guidance">
        <source>Voice guidance language</source>
        <translation>음성 안내 언어</translation>
    </message>
    <message id="setting.format.allocation_unit_size">
        <source>Allocation unit size</source>
        <translation>할당 단위 크기</translation>
    </message>
    <message id="setting.format.filesystem">
        <source>File system</source>
        <translation>파일 시스템</translation>
    </message>
    <message id="setting.format.format">
        <source>Format</source>
        <translation>포맷</translation>
    </message>
    <message id="setting.format.allocation_unit_kb_fmt">
        <source>%1 KB</source>
        <translation>%1 KB</translation>
    </message>
    <message id="setting.format.allocation_unit_hint">
        <source>The cluster size the card gets: 16 KB on cards below 7 GiB, 64 KB on larger ones.</source>
        <translation>카드가 받을 클러스터 크기: 7 GiB 미만 카드는 16 KB, 그보다 큰 카드는 64 KB입니다.</translation>
    </message>
    <message id="setting.format.filesystem_hint">
        <source>The file system the camera reads.</source>
        <translation>카메라가 읽는 파일 시스템입니다.</translation>
    </message>
    <message id="setting.format.volume">
        <source>Card to format</source>
        <translation>포맷할 카드</translation>
    </message>
    <message id="setting.format.volume_hint">
        <source>The USB card to erase. Everything on it is lost; its config.bin is kept.</source>
        <translation>지울 USB 카드입니다. 카드의 모든 내용이 지워지며 config.bin은 유지됩니다.</translation>
    </message>
    <message id="setting.format.path">
        <source>Device and folder</source>
        <translation>장치와 폴더</translation>
    </message>
    <message id="setting.format.path_hint">
        <source>The chosen card's device and the folder where it is mounted.</source>
        <translation>선택한 카드의 장치와 마운트된 폴더입니다.</translation>
    </message>
    <message id="setting.format.progress">
        <source>Format progress</source>
        <translation>포맷 진행 상황</translation>
    </message>
    <message id="setting.format.progress_step">
        <source>The step now running</source>
        <translation>지금 진행 중인 단계</translation>
    </message>
    <message id="progress.completed">
        <source>%1 % completed</source>
        <translation>%1% 완료</translation>
    </message>
    <message id="progress.completed_remaining">
        <source>%1 % completed - %2</source>
        <translation>%1% 완료 - %2</translation>
    </message>
    <message id="progress.remaining.minutes">
        <source>About %1 minutes remaining</source>
        <translation>약 %1분 남음</translation>
    </message>
    <message id="progress.remaining.ten_minutes">
        <source>About ten minutes remaining</source>
        <translation>약 10분 남음</translation>
    </message>
    <message id="progress.remaining.nine_minutes">
        <source>About nine minutes remaining</source>
        <translation>약 9분 남음</translation>
    </message>
    <message id="progress.remaining.eight_minutes">
        <source>About eight minutes remaining</source>
        <translation>약 8분 남음</translation>
    </message>
    <message id="progress.remaining.seven_minutes">
        <source>About seven minutes remaining</source>
        <translation>약 7분 남음</translation>
    </message>
    <message id="progress.remaining.six_minutes">
        <source>About six minutes remaining</source>
        <translation>약 6분 남음</translation>
    </message>
    <message id="progress.remaining.five_minutes">
        <source>About five minutes remaining</source>
        <translation>약 5분 남음</translation>
    </message>
    <message id="progress.remaining.four_minutes">
        <source>About four minutes remaining</source>
        <translation>약 4분 남음</translation>
    </message>
    <message id="progress.remaining.three_minutes">
        <source>About three minutes remaining</source>
        <translation>약 3분 남음</translation>
    </message>
    <message id="progress.remaining.two_minutes">
        <source>About two minutes remaining</source>
        <translation>약 2분 남음</translation>
    </message>
    <message id="progress.remaining.one_minute">
        <source>About one minute remaining</source>
        <translation>약 1분 남음</translation>
    </message>
    <message id="progress.remaining.less_than_minute">
        <source>Less than a minute remaining</source>
        <translation>1분 미만 남음</translation>
    </message>
    <message id="progress.remaining.ten_seconds">
        <source>About ten seconds remaining</source>
        <translation>약 10초 남음</translation>
    </message>
    <message id="progress.remaining.five_seconds">
        <source>About five seconds remaining</source>
        <translation>약 5초 남음</translation>
    </message>
    <message id="setting.format.format_hint">
        <source>Erase the chosen card and give it the camera's file system, keeping its config.bin.</source>
        <translation>선택한 카드를 지우고 카메라용 파일 시스템으로 포맷합니다. config.bin은 유지됩니다.</translation>
    </message>
    <message id="setting.format.cancel_hint">
        <source>Close this window without formatting.</source>
        <translation>포맷하지 않고 이 창을 닫습니다.</translation>
    </message>
    <message id="setting.flashdata.index">
        <source>No.</source>
        <translation>번호</translation>
    </message>
    <message id="setting.flashdata.seq">
        <source>Seq.</source>
        <translation>순번</translation>
    </message>
    <message id="setting.flashdata.date">
        <source>Date</source>
        <translation>날짜</translation>
    </message>
    <message id="setting.flashdata.time">
        <source>Time</source>
        <translation>시간</translation>
    </message>
    <message id="setting.flashdata.yoil">
        <source>Day</source>
        <translation>요일</translation>
    </message>
    <message id="setting.flashdata.lat">
        <source>Latitude</source>
        <translation>위도</translation>
    </message>
    <message id="setting.flashdata.lon">
        <source>Longitude</source>
        <translation>경도</translation>
    </message>
    <message id="setting.flashdata.driving_distance">
        <source>Distance (km)</source>
        <translation>주행 거리(km)</translation>
    </message>
    <message id="setting.flashdata.cur_speed">
        <source>Speed</source>
        <translation>속도</translation>
    </message>
    <message id="setting.flashdata.max_speed">
        <source>Top speed</source>
        <translation>최고 속도</translation>
    </message>
    <message id="setting.flashdata.value">
        <source>Status</source>
        <translation>상태</translation>
    </message>
    <message id="setting.flashdata.battery">
        <source>Battery (V)</source>
        <translation>배터리(V)</translation>
    </message>
    <message id="setting.flashdata.warning">
        <source>No drive record file was found on the card. Use Open to choose one.</source>
        <translation>카드에서 주행 기록 파일을 찾지 못했습니다. 열기를 눌러 파일을 고르세요.</translation>
    </message>
    <message id="setting.flashdata.map_hint">
        <source>Double-click a row, or press Return, to show its position on the map.</source>
        <translation>행을 두 번 클릭하거나 Return 키를 누르면 지도에 그 위치가 표시됩니다.</translation>
    </message>
    <message id="setting.obdata.index">
        <source>No.</source>
        <translation>번호</translation>
    </message>
    <message id="setting.obdata.seq">
        <source>Seq.</source>
        <translation>순번</translation>
    </message>
    <message id="setting.obdata.date">
        <source>Date</source>
        <translation>날짜</translation>
    </message>
    <message id="setting.obdata.time">
        <source>Time</source>
        <translation>시간</translation>
    </message>
    <message id="setting.obdata.yoil">
        <source>Day</source>
        <translation>요일</translation>
    </message>
    <message id="setting.obdata.lat">
        <source>Latitude</source>
        <translation>위도</translation>
    </message>
    <message id="setting.obdata.lon">
        <source>Longitude</source>
        <translation>경도</translation>
    </message>
    <message id="setting.obdata.cur_speed">
        <source>Speed</source>
        <translation>차량 속도</translation>
    </message>
    <message id="setting.obdata.gps_speed">
        <source>GPS speed</source>
        <translation>GPS 속도</translation>
    </message>
    <message id="setting.obdata.rpm">
        <source>Engine rpm</source>
        <translation>엔진 회전수</translation>
    </message>
    <message id="setting.obdata.driving_distance">
        <source>Distance (km)</source>
        <translation>주행 거리(km)</translation>
    </message>
    <message id="setting.obdata.battery">
        <source>Battery (V)</source>
        <translation>배터리(V)</translation>
    </message>
    <message id="setting.obdata.acp">
        <source>Accelerator</source>
        <translation>가속 페달</translation>
    </message>
    <message id="setting.obdata.fbk">
        <source>Brake</source>
        <translation>브레이크</translation>
    </message>
    <message id="setting.obdata.rll">
        <source>Right indicator</source>
        <translation>우측 방향지시등</translation>
    </message>
    <message id="setting.obdata.lll">
        <source>Left indicator</source>
        <translation>좌측 방향지시등</translation>
    </message>
    <message id="setting.obdata.swa">
        <source>Steering angle</source>
        <translation>조향각</translation>
    </message>
    <message id="setting.obdata.sbt">
        <source>Seat belt</source>
        <translation>안전벨트</translation>
    </message>
    <message id="setting.obdata.gel">
        <source>Gear</source>
        <translation>기어 단수</translation>
    </message>
    <message id="setting.obdata.gep">
        <source>Gear lever</source>
        <translation>변속 레버</translation>
    </message>
    <message id="setting.obdata.sbk">
        <source>Parking brake</source>
        <translation>주차 브레이크</translation>
    </message>
    <message id="setting.obdata.tpa">
        <source>Throttle</source>
        <translation>스로틀</translation>
    </message>
    <message id="setting.obdata.abt">
        <source>Temperature</source>
        <translation>온도</translation>
    </message>
    <message id="msg.saved">
        <source>Saved.</source>
        <translation>저장했습니다.</translation>
    </message>
    <message id="msg.file_open_fail">
        <source>The file could not be opened for writing.</source>
        <translation>파일을 쓰기용으로 열 수 없습니다.</translation>
    </message>
    <message id="msg.cannot_format">
        <source>The card could not be formatted.</source>
        <translation>카드를 포맷할 수 없습니다.</translation>
    </message>
    <message id="msg.write_protected_disk">
        <source>The card is write-protected. Move the lock switch on its side and try again.</source>
        <translation>카드가 쓰기 금지 상태입니다. 카드 옆면의 잠금 스위치를 풀고 다시 시도하세요.</translation>
    </message>
    <message id="msg.format_complete">
        <source>Format completed</source>
        <translation>포맷을 마쳤습니다</translation>
    </message>
    <message id="msg.format_card_changed">
        <source>The card at this place is no longer the one that was chosen. Look for it again and choose it.</source>
        <translation>이 자리의 카드가 선택한 카드와 다릅니다. 카드를 다시 찾아 선택하세요.</translation>
    </message>
    <message id="msg.formatted_card_missing">
        <source>The card was formatted but did not appear again, so config.bin was not written to it.</source>
        <translation>카드를 포맷했지만 다시 나타나지 않아 config.bin을 쓰지 못했습니다.</translation>
    </message>
    <message id="msg.config_backup_kept_fmt">
        <source>A copy of config.bin is kept in %1.</source>
        <translation>config.bin 사본이 %1에 보관되어 있습니다.</translation>
    </message>
    <message id="msg.input_value_invalid_format">
        <source>Enter a number.</source>
        <translation>숫자를 입력하세요.</translation>
    </message>
    <message id="msg.gsensor_outofrange_fmt">
        <source>Enter a value from %1 to %2.</source>
        <translation>%1에서 %2 사이의 값을 입력하세요.</translation>
    </message>
    <message id="msg.sdcard_ratio_too_low">
        <source>The share of the card for continuous recordings must be at least 20 percent.</source>
        <translation>상시 녹화에 카드의 20% 이상을 할당하세요.</translation>
    </message>
    <message id="msg.sdcard_motion_ratio_too_low">
        <source>The share of the card for motion recordings must be at least 20 percent.</source>
        <translation>모션 녹화에 카드의 20% 이상을 할당하세요.</translation>
    </message>
    <message id="msg.memconfig_warning">
        <source>A new card share takes effect once the camera formats the card.</source>
        <translation>바꾼 용량 배분은 카메라가 카드를 포맷한 뒤에 적용됩니다.</translation>
    </message>
    <message id="msg.use_external_power_10v">
        <source>With external power the camera keeps recording in parking mode down to 10 V. Choose it only with an external battery pack.</source>
        <translation>외부 전원을 고르면 주차 모드에서 10V까지 녹화를 계속합니다. 외부 보조 배터리를 쓸 때만 고르세요.</translation>
    </message>
    <message id="time.filesave">
        <source>The time setting file is saved. Put the card into the camera to set its clock.</source>
        <translation>시간 설정 파일을 저장했습니다. 카드를 카메라에 넣으면 시계가 맞춰집니다.</translation>
    </message>
    <message id="time.window_title">
        <source>Set the Camera's Clock</source>
        <translation>카메라 시계 설정</translation>
    </message>
    <message id="time.date">
        <source>Date</source>
        <translation>날짜</translation>
    </message>
    <message id="time.time">
        <source>Time</source>
        <translation>시간</translation>
    </message>
    <message id="time.clock">
        <source>Clock</source>
        <translation>시계</translation>
    </message>
    <message id="time.clock_hint">
        <source>Drag a hand to set the time. Left and Right change the minutes, Up and Down the hours, Page Up and Page Down switch between AM and PM.</source>
        <translation>바늘을 끌어 시간을 맞춥니다. 왼쪽/오른쪽 키는 분, 위/아래 키는 시, Page Up/Page Down 키는 오전과 오후를 바꿉니다.</translation>
    </message>
    <message id="time.today_hint">
        <source>Set the date to today</source>
        <translation>날짜를 오늘로 설정</translation>
    </message>
    <message id="time.save_title">
        <source>Save Time Setting File</source>
        <translation>시간 설정 파일 저장</translation>
    </message>
    <message id="time.filesave_failed">
        <source>The time setting file could not be written. Check that the card is in the reader and not write-protected, and try again.</source>
        <translation>시간 설정 파일을 쓸 수 없습니다. 카드가 리더기에 꽂혀 있고 쓰기 금지 상태가 아닌지 확인한 뒤 다시 시도하세요.</translation>
    </message>
    <message id="viewer.open_folder_title">
        <source>Open a card or folder</source>
        <translation>카드 또는 폴더 열기</translation>
    </message>
    <message id="viewer.path_missing_fmt">
        <source>%1 does not exist.</source>
        <translation>%1 이(가) 없습니다.</translation>
    </message>
    <message id="viewer.not_recording">
        <source>This file is not a recording of the camera.</source>
        <translation>이 파일은 카메라의 녹화 파일이 아닙니다.</translation>
    </message>
    <message id="viewer.empty_folder">
        <source>No recordings in this folder.
Open another card or folder (Ctrl+O).</source>
        <translation>이 폴더에는 녹화 파일이 없습니다.
다른 카드나 폴더를 여세요 (Ctrl+O).</translation>
    </message>
    <message id="viewer.scan_left_out">
        <source>Not everything in this folder is listed:</source>
        <translation>이 폴더의 일부는 목록에 없습니다:</translation>
    </message>
    <message id="viewer.scan_over_cap_fmt">
        <source>%1 of %2 recordings are listed: a list holds at most %3.</source>
        <translation>녹화 파일 %2개 중 %1개만 표시됩니다. 목록에는 최대 %3개까지 담깁니다.</translation>
    </message>
    <message id="viewer.scan_unreadable_fmt">
        <source>%1 folder(s) could not be read, the first: %2 (%3).</source>
        <translation>읽을 수 없는 폴더 %1개를 건너뛰었습니다. 첫 번째: %2 (%3).</translation>
    </message>
    <message id="viewer.scan_overlong_fmt">
        <source>%1 folder(s) or recording(s) have a path too long to open.</source>
        <translation>경로가 너무 길어 열 수 없는 폴더 또는 녹화 파일 %1개를 건너뛰었습니다.</translation>
    </message>
    <message id="viewer.empty_state">
        <source>Open a card or folder to see its recordings, or drop one here.</source>
        <translation>녹화 파일을 보려면 카드나 폴더를 열거나 여기에 끌어다 놓으세요.</translation>
    </message>
    <message id="viewer.empty_open_button">
        <source>Open card or folder…</source>
        <translation>카드 또는 폴더 열기…</translation>
    </message>
    <message id="viewer.empty_cards">
        <source>Cards with recordings:</source>
        <translation>녹화 파일이 있는 카드:</translation>
    </message>
    <message id="viewer.empty_card_tip_fmt">
        <source>Open the recordings in %1</source>
        <translation>%1의 녹화 파일 열기</translation>
    </message>
    <message id="viewer.open_recent">
        <source>Open Recent</source>
        <translation>최근 항목 열기</translation>
    </message>
    <message id="viewer.open_recent_none">
        <source>No recent cards</source>
        <translation>최근에 연 카드 없음</translation>
    </message>
    <message id="viewer.open_recent_clear">
        <source>Clear Menu</source>
        <translation>목록 지우기</translation>
    </message>
    <message id="viewer.open_filter_recordings">
        <source>Recordings</source>
        <translation>녹화 파일</translation>
    </message>
    <message id="viewer.open_filter_all">
        <source>All files</source>
        <translation>모든 파일</translation>
    </message>
    <message id="viewer.open_hint">
        <source>Open a card or folder (Ctrl+O),
or drop one here.</source>
        <translation>카드나 폴더를 여세요 (Ctrl+O).
여기에 끌어다 놓아도 됩니다.</translation>
    </message>
    <message id="viewer.audio_front">
        <source>The front camera is heard</source>
        <translation>전방 카메라 소리를 듣는 중</translation>
    </message>
    <message id="viewer.audio_rear">
        <source>The rear camera is heard</source>
        <translation>후방 카메라 소리를 듣는 중</translation>
    </message>
    <message id="viewer.open_folder">
        <source>Open folder</source>
        <translation>폴더 열기</translation>
    </message>
    <message id="viewer.open_folder_tip">
        <source>Open a card or folder (Ctrl+O)</source>
        <translation>카드나 폴더 열기 (Ctrl+O)</translation>
    </message>
    <message id="viewer.time_setup">
        <source>Camera clock</source>
        <translation>카메라 시계</translation>
    </message>
    <message id="viewer.time_setup_tip">
        <source>Set the camera's clock</source>
        <translation>카메라 시계 맞추기</translation>
    </message>
    <message id="about.title">
        <source>About Zelvo Viewer</source>
        <translation>Zelvo 뷰어 정보</translation>
    </message>
    <message id="about.version_fmt">
        <source>Version %1</source>
        <translation>버전 %1</translation>
    </message>
    <message id="about.summary">
        <source>The desktop companion for a two-camera car dash cam.</source>
        <translation>2채널 차량용 블랙박스를 위한 데스크톱 프로그램입니다.</translation>
    </message>
    <message id="about.uses">
        <source>Zelvo Viewer is built on:</source>
        <translation>Zelvo 뷰어가 사용하는 소프트웨어:</translation>
    </message>
    <message id="about.qt_fmt">
        <source>Qt %1: GNU Lesser General Public License 3.0</source>
        <translation>Qt %1: GNU 약소 일반 공중 사용 허가서(LGPL) 3.0</translation>
    </message>
    <message id="about.vlc_fmt">
        <source>libVLC %1: GNU Lesser General Public License 2.1 or later</source>
        <translation>libVLC %1: GNU 약소 일반 공중 사용 허가서(LGPL) 2.1 이상</translation>
    </message>
    <message id="about.leaflet_fmt">
        <source>Leaflet %1: BSD 2-Clause License</source>
        <translation>Leaflet %1: BSD 2조항 라이선스</translation>
    </message>
    <message id="about.map_data">
        <source>Map data © OpenStreetMap contributors: Open Database License 1.0</source>
        <translation>지도 데이터 © OpenStreetMap 기여자: 오픈 데이터베이스 라이선스(ODbL) 1.0</translation>
    </message>
    <message id="about.close">
        <source>Close</source>
        <translation>닫기</translation>
    </message>
    <message id="about.close_tip">
        <source>Close the About box</source>
        <translation>정보 창 닫기</translation>
    </message>
    <message id="viewer.settings">
        <source>Camera settings</source>
        <translation>카메라 설정</translation>
    </message>
    <message id="viewer.settings_tip">
        <source>Edit the settings on the camera's card</source>
        <translation>카메라 카드의 설정 편집</translation>
    </message>
    <message id="viewer.gsensor_x">
        <source>Acceleration X</source>
        <translation>가속도 X</translation>
    </message>
    <message id="viewer.gsensor_y">
        <source>Acceleration Y</source>
        <translation>가속도 Y</translation>
    </message>
    <message id="viewer.gsensor_z">
        <source>Acceleration Z</source>
        <translation>가속도 Z</translation>
    </message>
    <message id="viewer.speed">
        <source>Speed</source>
        <translation>속도</translation>
    </message>
    <message id="viewer.speed_caption">
        <source>Speed</source>
        <translation>속도</translation>
    </message>
    <message id="viewer.hdop_caption">
        <source>HDOP</source>
        <translation>HDOP</translation>
    </message>
    <message id="viewer.satellites_caption">
        <source>Satellites</source>
        <translation>위성</translation>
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
        <translation>수평 정밀도 저하율</translation>
    </message>
    <message id="viewer.satellites">
        <source>Satellites in use</source>
        <translation>사용 중인 위성 수</translation>
    </message>
    <message id="viewer.position">
        <source>Play position</source>
        <translation>재생 위치</translation>
    </message>
    <message id="viewer.position_tip">
        <source>Drag to move through the recording</source>
        <translation>끌어서 녹화 영상 안을 이동</translation>
    </message>
    <message id="viewer.play">
        <source>Play or pause</source>
        <translation>재생 또는 일시 정지</translation>
    </message>
    <message id="viewer.play_tip">
        <source>Play or pause (Space)</source>
        <translation>재생 또는 일시 정지 (Space)</translation>
    </message>
    <message id="viewer.jump_backward">
        <source>Back 10 seconds</source>
        <translation>10초 뒤로</translation>
    </message>
    <message id="viewer.jump_backward_tip">
        <source>Back 10 seconds (Left)</source>
        <translation>10초 뒤로 (Left)</translation>
    </message>
    <message id="viewer.jump_forward">
        <source>Forward 10 seconds</source>
        <translation>10초 앞으로</translation>
    </message>
    <message id="viewer.jump_forward_tip">
        <source>Forward 10 seconds (Right)</source>
        <translation>10초 앞으로 (Right)</translation>
    </message>
    <message id="viewer.slower">
        <source>Slower</source>
        <translation>느리게</translation>
    </message>
    <message id="viewer.slower_tip">
        <source>Play slower</source>
        <translation>더 느리게 재생</translation>
    </message>
    <message id="viewer.speed_step">
        <source>Playback speed</source>
        <translation>재생 속도</translation>
    </message>
    <message id="viewer.speed_step_tip">
        <source>The playback speed; click to step it</source>
        <translation>재생 속도. 누르면 한 단계 바뀝니다</translation>
    </message>
    <message id="viewer.faster">
        <source>Faster</source>
        <translation>빠르게</translation>
    </message>
    <message id="viewer.faster_tip">
        <source>Play faster</source>
        <translation>더 빠르게 재생</translation>
    </message>
    <message id="viewer.size_down">
        <source>Smaller window</source>
        <translation>창 작게</translation>
    </message>
    <message id="viewer.size_down_tip">
        <source>Make the window one step smaller</source>
        <translation>창을 한 단계 작게</translation>
    </message>
    <message id="viewer.size_text">
        <source>Window size</source>
        <translation>창 크기</translation>
    </message>
    <message id="viewer.size_text_tip">
        <source>The window's size against the picture's own size</source>
        <translation>영상 원래 크기에 대한 창 크기</translation>
    </message>
    <message id="viewer.size_up">
        <source>Larger window</source>
        <translation>창 크게</translation>
    </message>
    <message id="viewer.size_up_tip">
        <source>Make the window one step larger</source>
        <translation>창을 한 단계 크게</translation>
    </message>
    <message id="viewer.volume_down">
        <source>Volume down</source>
        <translation>소리 작게</translation>
    </message>
    <message id="viewer.volume_down_tip">
        <source>Volume down (Ctrl+Down)</source>
        <translation>소리 작게 (Ctrl+Down)</translation>
    </message>
    <message id="viewer.volume">
        <source>Volume</source>
        <translation>음량</translation>
    </message>
    <message id="viewer.volume_tip">
        <source>Drag to set the volume</source>
        <translation>끌어서 음량 조절</translation>
    </message>
    <message id="viewer.volume_up">
        <source>Volume up</source>
        <translation>소리 크게</translation>
    </message>
    <message id="viewer.volume_up_tip">
        <source>Volume up (Ctrl+Up)</source>
        <translation>소리 크게 (Ctrl+Up)</translation>
    </message>
    <message id="viewer.full_screen">
        <source>Full screen</source>
        <translation>전체 화면</translation>
    </message>
    <message id="viewer.full_screen_tip">
        <source>Full screen (F)</source>
        <translation>전체 화면 (F)</translation>
    </message>
    <message id="viewer.leave_full_screen">
        <source>Leave full screen</source>
        <translation>전체 화면 끝내기</translation>
    </message>
    <message id="viewer.leave_full_screen_tip">
        <source>Leave full screen (Esc)</source>
        <translation>전체 화면 끝내기 (Esc)</translation>
    </message>
    <message id="viewer.window_minimize">
        <source>Minimize</source>
        <translation>최소화</translation>
    </message>
    <message id="viewer.window_minimize_tip">
        <source>Minimize the window</source>
        <translation>창 최소화</translation>
    </message>
    <message id="viewer.window_maximize">
        <source>Maximize</source>
        <translation>최대화</translation>
    </message>
    <message id="viewer.window_maximize_tip">
        <source>Maximize the window, or restore its size</source>
        <translation>창 최대화 또는 원래 크기로</translation>
    </message>
    <message id="viewer.window_close">
        <source>Close</source>
        <translation>닫기</translation>
    </message>
    <message id="viewer.window_close_tip">
        <source>Close the window</source>
        <translation>창 닫기</translation>
    </message>
    <message id="viewer.show_list">
        <source>Recordings</source>
        <translation>녹화 목록</translation>
    </message>
    <message id="viewer.show_list_tip">
        <source>Show the list of recordings</source>
        <translation>녹화 목록 보기</translation>
    </message>
    <message id="viewer.show_map">
        <source>Map</source>
        <translation>지도</translation>
    </message>
    <message id="viewer.show_map_tip">
        <source>Show the map of the recording's route</source>
        <translation>녹화 경로 지도 보기</translation>
    </message>
    <message id="viewer.trips">
        <source>Trips</source>
        <translation>주행</translation>
    </message>
    <message id="viewer.trips_tip">
        <source>Group the recordings into trips (T)</source>
        <translation>녹화를 주행별로 묶어 보기 (T)</translation>
    </message>
    <message id="triplist.trip">
        <source>Trip</source>
        <translation>주행</translation>
    </message>
    <message id="triplist.header_fmt">
        <source>%1  %2  %3</source>
        <translation>%1  %2  %3</translation>
    </message>
    <message id="triplist.span_fmt">
        <source>%1–%2</source>
        <translation>%1~%2</translation>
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
        <translation>GPS 없음</translation>
    </message>
    <message id="triplist.tooltip_fmt">
        <source>Trip of %1 moments, %2 to %3 (%4): double-click to play it through</source>
        <translation>%1개 순간의 주행, %2 ~ %3 (%4): 두 번 클릭하면 끝까지 재생</translation>
    </message>
    <message id="viewer.audio_toggle">
        <source>Camera heard</source>
        <translation>들리는 카메라</translation>
    </message>
    <message id="viewer.audio_toggle_tip">
        <source>Hear the front or the rear camera</source>
        <translation>전방 또는 후방 카메라 소리 듣기</translation>
    </message>
    <message id="viewer.swap">
        <source>Swap views</source>
        <translation>화면 바꾸기</translation>
    </message>
    <message id="viewer.swap_tip">
        <source>Swap the front and rear views</source>
        <translation>전방과 후방 화면 바꾸기</translation>
    </message>
    <message id="viewer.recording_list">
        <source>Recordings</source>
        <translation>녹화 목록</translation>
    </message>
    <message id="viewer.map_view">
        <source>Map of the recording's route</source>
        <translation>녹화 경로 지도</translation>
    </message>
    <message id="viewer.map_unavailable">
        <source>The map cannot be shown: its module (libzelvo_map.so) could not be loaded. Playback and the readouts work without it.</source>
        <translation>지도를 표시할 수 없습니다: 지도 모듈(libzelvo_map.so)을 불러오지 못했습니다. 재생과 수치 표시는 지도 없이도 동작합니다.</translation>
    </message>
    <message id="viewer.graph">
        <source>Acceleration graph</source>
        <translation>가속도 그래프</translation>
    </message>
    <message id="viewer.map_no_gps">
        <source>No GPS position in this recording.</source>
        <translation>이 녹화에는 GPS 위치가 없습니다.</translation>
    </message>
    <message id="viewer.map_click_hint">
        <source>Click the route or the graph to jump there.</source>
        <translation>경로나 그래프를 누르면 그 지점으로 이동합니다.</translation>
    </message>
    <message id="viewer.not_started">
        <source>The recording did not start playing.</source>
        <translation>녹화 파일이 재생되지 않았습니다.</translation>
    </message>
    <message id="viewer.vlc_failed">
        <source>The video engine could not be started. Check that the VLC plugins are installed (scripts/install-deps.sh installs them) and try again.</source>
        <translation>동영상 엔진을 시작할 수 없습니다. VLC 플러그인이 설치되어 있는지 확인한 뒤 다시 시도하세요 (scripts/install-deps.sh 가 설치합니다).</translation>
    </message>
    <message id="control.range_low">
        <source>Lower limit</source>
        <translation>하한</translation>
    </message>
    <message id="control.range_high">
        <source>Upper limit</source>
        <translation>상한</translation>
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
        <translation>디스크 도구</translation>
    </message>
    <message id="setting.save_title">
        <source>Save Settings</source>
        <translation>설정 저장</translation>
    </message>
    <message id="msg.no_disk_tool_fmt">
        <source>No disk tool is installed. Install the package %1 and try again.</source>
        <translation>디스크 도구가 설치되어 있지 않습니다. %1 패키지를 설치한 뒤 다시 시도하세요.</translation>
    </message>
    <message id="viewer.recording_gone_fmt">
        <source>The recording %1 is no longer on the card.</source>
        <translation>녹화 파일 %1이(가) 더 이상 카드에 없습니다.</translation>
    </message>
    <message id="viewer.playing_gone_fmt">
        <source>The recording %1 is no longer on the card; playback stopped.</source>
        <translation>녹화 파일 %1이(가) 더 이상 카드에 없어 재생을 멈췄습니다.</translation>
    </message>
    <message id="viewer.file_cannot_open_fmt">
        <source>The file cannot be opened: %1</source>
        <translation>파일을 열 수 없습니다: %1</translation>
    </message>
    <message id="viewer.file_cannot_play_fmt">
        <source>The file cannot be played: %1</source>
        <translation>파일을 재생할 수 없습니다: %1</translation>
    </message>
    <message id="viewer.file_damaged_fmt">
        <source>%1 is not played: the file is damaged or is not a recording. The other recordings can still be played.</source>
        <translation>%1 파일은 재생하지 않습니다: 파일이 손상되었거나 녹화 파일이 아닙니다. 다른 녹화 파일은 계속 재생할 수 있습니다.</translation>
    </message>
    <message id="viewer.no_picture">
        <source>There is no picture to save.</source>
        <translation>저장할 화면이 없습니다.</translation>
    </message>
    <message id="viewer.no_temp_folder_fmt">
        <source>No temporary folder for the picture: %1</source>
        <translation>화면을 저장할 임시 폴더가 없습니다: %1</translation>
    </message>
    <message id="viewer.picture_unreadable">
        <source>The picture could not be read back.</source>
        <translation>저장한 화면을 다시 읽을 수 없습니다.</translation>
    </message>
    <message id="viewer.picture_write_fmt">
        <source>The picture could not be written to %1: %2</source>
        <translation>화면을 %1에 저장할 수 없습니다: %2</translation>
    </message>
    <message id="viewer.snapshot_failed">
        <source>The video engine did not take the picture.</source>
        <translation>동영상 엔진이 화면을 저장하지 못했습니다.</translation>
    </message>
    <message id="viewer.capture_button">
        <source>Save frame</source>
        <translation>화면 저장</translation>
    </message>
    <message id="viewer.capture_tooltip">
        <source>Save the picture of the main view as an image file (Ctrl+S)</source>
        <translation>주 화면의 그림을 이미지 파일로 저장 (Ctrl+S)</translation>
    </message>
    <message id="viewer.print_button">
        <source>Print frame</source>
        <translation>화면 인쇄</translation>
    </message>
    <message id="viewer.print_tooltip">
        <source>Print the picture of the main view (Ctrl+P)</source>
        <translation>주 화면의 그림을 인쇄 (Ctrl+P)</translation>
    </message>
    <message id="incident.export_button">
        <source>Export incident...</source>
        <translation>사고 구간 내보내기...</translation>
    </message>
    <message id="incident.export_tooltip">
        <source>Export the marked range (I and O keys) with clips, stills, map, route and a PDF report (Ctrl+E)</source>
        <translation>표시한 구간(I, O 키)을 영상, 정지 화면, 지도, 경로, PDF 보고서와 함께 내보내기 (Ctrl+E)</translation>
    </message>
    <message id="incident.choose_folder">
        <source>Choose the folder to export the incident into</source>
        <translation>사고 구간을 내보낼 폴더 선택</translation>
    </message>
    <message id="incident.nothing_played">
        <source>Play a recording first: the incident export takes the moment being played.</source>
        <translation>먼저 영상을 재생하세요: 사고 구간 내보내기는 재생 중인 영상을 사용합니다.</translation>
    </message>
    <message id="incident.window_title">
        <source>Export incident</source>
        <translation>사고 구간 내보내기</translation>
    </message>
    <message id="incident.exporting_fmt">
        <source>Exporting the incident into %1</source>
        <translation>%1에 사고 구간을 내보내는 중</translation>
    </message>
    <message id="incident.progress">
        <source>Export progress</source>
        <translation>내보내기 진행률</translation>
    </message>
    <message id="incident.open_folder">
        <source>Open folder</source>
        <translation>폴더 열기</translation>
    </message>
    <message id="incident.cancel">
        <source>Cancel</source>
        <translation>취소</translation>
    </message>
    <message id="incident.close">
        <source>Close</source>
        <translation>닫기</translation>
    </message>
    <message id="incident.folder_fmt">
        <source>Incident %1</source>
        <translation>사고 %1</translation>
    </message>
    <message id="incident.done_fmt">
        <source>The incident was exported to %1.</source>
        <translation>사고 구간을 %1에 내보냈습니다.</translation>
    </message>
    <message id="incident.cancelled">
        <source>The export was cancelled: nothing was written.</source>
        <translation>내보내기를 취소했습니다: 아무것도 저장하지 않았습니다.</translation>
    </message>
    <message id="incident.disk_full">
        <source>The disk is full: nothing was written.</source>
        <translation>디스크가 가득 찼습니다: 아무것도 저장하지 않았습니다.</translation>
    </message>
    <message id="incident.failed_fmt">
        <source>The export failed: nothing was written. %1</source>
        <translation>내보내기에 실패했습니다: 아무것도 저장하지 않았습니다. %1</translation>
    </message>
    <message id="incident.damaged_fmt">
        <source>The export stopped: %1 is damaged or is not a recording, so it was not read. Nothing was written.</source>
        <translation>내보내기를 중단했습니다: %1 파일이 손상되었거나 녹화 파일이 아니어서 읽지 않았습니다. 아무것도 저장하지 않았습니다.</translation>
    </message>
    <message id="incident.module_missing_fmt">
        <source>The export module could not be loaded, so nothing can be exported. %1</source>
        <translation>내보내기 모듈을 불러올 수 없어 내보낼 수 없습니다. %1</translation>
    </message>
    <message id="incident.still_failed_fmt">
        <source>The picture for %1 could not be taken from the recording.</source>
        <translation>영상에서 %1 그림을 가져올 수 없습니다.</translation>
    </message>
    <message id="incident.map_no_gps">
        <source>No GPS position was recorded in this moment.</source>
        <translation>이 영상에는 GPS 위치가 기록되지 않았습니다.</translation>
    </message>
    <message id="incident.map_start">
        <source>Start</source>
        <translation>시작</translation>
    </message>
    <message id="incident.map_end">
        <source>End</source>
        <translation>끝</translation>
    </message>
    <message id="incident.map_peak">
        <source>G-sensor peak</source>
        <translation>최대 충격</translation>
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
        <translation>사고 보고서</translation>
    </message>
    <message id="incident.report_clock">
        <source>Range start (camera clock)</source>
        <translation>구간 시작 (카메라 시계)</translation>
    </message>
    <message id="incident.report_no_clock">
        <source>not recorded (no dated GPS fix)</source>
        <translation>기록 없음 (날짜가 있는 GPS 정보 없음)</translation>
    </message>
    <message id="incident.report_place">
        <source>Place</source>
        <translation>위치</translation>
    </message>
    <message id="incident.report_place_fmt">
        <source>%1 to %2</source>
        <translation>%1 에서 %2</translation>
    </message>
    <message id="incident.report_no_gps">
        <source>not recorded (no GPS fix)</source>
        <translation>기록 없음 (GPS 정보 없음)</translation>
    </message>
    <message id="incident.report_speed">
        <source>Speed</source>
        <translation>속도</translation>
    </message>
    <message id="incident.report_speed_fmt">
        <source>max %1, mean %2</source>
        <translation>최고 %1, 평균 %2</translation>
    </message>
    <message id="incident.report_peak">
        <source>G-sensor peak</source>
        <translation>최대 충격</translation>
    </message>
    <message id="incident.report_peak_fmt">
        <source>%1 g at %2 s</source>
        <translation>%2초에 %1 g</translation>
    </message>
    <message id="incident.report_no_gsensor">
        <source>not recorded</source>
        <translation>기록 없음</translation>
    </message>
    <message id="incident.report_range">
        <source>Marked range</source>
        <translation>표시한 구간</translation>
    </message>
    <message id="incident.seconds_range_fmt">
        <source>%1 s to %2 s</source>
        <translation>%1초에서 %2초</translation>
    </message>
    <message id="incident.report_front_cut">
        <source>Front clip</source>
        <translation>전방 영상</translation>
    </message>
    <message id="incident.report_rear_cut">
        <source>Rear clip</source>
        <translation>후방 영상</translation>
    </message>
    <message id="incident.report_cut_fmt">
        <source>cut at the key frames around the range: %1</source>
        <translation>구간 앞뒤의 키 프레임에서 자름: %1</translation>
    </message>
    <message id="incident.report_front_still">
        <source>Front camera at the G-sensor peak</source>
        <translation>최대 충격 때의 전방 카메라</translation>
    </message>
    <message id="incident.report_rear_still">
        <source>Rear camera at the G-sensor peak</source>
        <translation>최대 충격 때의 후방 카메라</translation>
    </message>
    <message id="incident.report_no_picture">
        <source>no picture</source>
        <translation>그림 없음</translation>
    </message>
    <message id="incident.report_map">
        <source>Route (the marked range in red)</source>
        <translation>경로 (표시한 구간은 빨간색)</translation>
    </message>
    <message id="incident.report_files">
        <source>Exported files (SHA-256)</source>
        <translation>내보낸 파일 (SHA-256)</translation>
    </message>
    <message id="incident.report_bytes_fmt">
        <source>%1 bytes</source>
        <translation>%1 바이트</translation>
    </message>
    <message id="viewer.capture_save_title">
        <source>Save Frame</source>
        <translation>화면 저장</translation>
    </message>
    <message id="viewer.capture_failed">
        <source>The frame could not be captured.</source>
        <translation>화면을 캡처하지 못했습니다.</translation>
    </message>
    <message id="viewer.print_file_failed">
        <source>The frame could not be printed to the file.</source>
        <translation>화면을 파일로 인쇄하지 못했습니다.</translation>
    </message>
    <message id="viewer.capture_save_failed">
        <source>The frame could not be saved.</source>
        <translation>화면을 저장하지 못했습니다.</translation>
    </message>
    <message id="setting.aux.pip_top_left">
        <source>Top left</source>
        <translation>왼쪽 위</translation>
    </message>
    <message id="setting.aux.pip_top_right">
        <source>Top right</source>
        <translation>오른쪽 위</translation>
    </message>
    <message id="setting.aux.pip_bottom_left">
        <source>Bottom left</source>
        <translation>왼쪽 아래</translation>
    </message>
    <message id="setting.aux.pip_bottom_right">
        <source>Bottom right</source>
        <translation>오른쪽 아래</translation>
    </message>
    <message id="library.button">
        <source>Library</source>
        <translation>라이브러리</translation>
    </message>
    <message id="library.button_tip">
        <source>Show the library: the recordings kept on this computer</source>
        <translation>이 컴퓨터에 보관한 녹화 라이브러리 보기</translation>
    </message>
    <message id="library.window_title">
        <source>Library</source>
        <translation>라이브러리</translation>
    </message>
    <message id="library.from">
        <source>From</source>
        <translation>시작일</translation>
    </message>
    <message id="library.to">
        <source>To</source>
        <translation>종료일</translation>
    </message>
    <message id="library.date_tip">
        <source>A date as YYYY-MM-DD; leave it empty for any date</source>
        <translation>날짜(YYYY-MM-DD), 비워 두면 모든 날짜</translation>
    </message>
    <message id="library.kind">
        <source>Kind</source>
        <translation>종류</translation>
    </message>
    <message id="library.kind_tip">
        <source>Which kind of recording to list</source>
        <translation>볼 녹화 종류</translation>
    </message>
    <message id="library.kind_any">
        <source>Any</source>
        <translation>전체</translation>
    </message>
    <message id="library.kind_always">
        <source>Always</source>
        <translation>상시</translation>
    </message>
    <message id="library.kind_parking">
        <source>Parking</source>
        <translation>주차</translation>
    </message>
    <message id="library.kind_event">
        <source>Event</source>
        <translation>이벤트</translation>
    </message>
    <message id="library.near">
        <source>Near</source>
        <translation>위치</translation>
    </message>
    <message id="library.near_tip">
        <source>A place as latitude, longitude in degrees; a right click on the map fills it in</source>
        <translation>위도, 경도(도) 형식의 위치. 지도를 오른쪽 클릭해도 입력됩니다</translation>
    </message>
    <message id="library.within">
        <source>Within</source>
        <translation>반경</translation>
    </message>
    <message id="library.within_tip">
        <source>How near the route must pass the place, in metres</source>
        <translation>경로가 위치를 지나야 하는 거리(미터)</translation>
    </message>
    <message id="library.search">
        <source>Search</source>
        <translation>검색</translation>
    </message>
    <message id="library.search_tip">
        <source>List the recordings that match the date, kind and place</source>
        <translation>날짜, 종류, 위치에 맞는 녹화 보기</translation>
    </message>
    <message id="library.clear">
        <source>Show All</source>
        <translation>전체 보기</translation>
    </message>
    <message id="library.clear_tip">
        <source>Clear the search and list every recording in the library</source>
        <translation>검색 조건을 지우고 라이브러리의 모든 녹화 보기</translation>
    </message>
    <message id="library.table_tip">
        <source>Double-click a recording to play it, from the moment it passed the place</source>
        <translation>녹화를 두 번 클릭하면 재생합니다(위치를 지난 시점부터)</translation>
    </message>
    <message id="library.status">
        <source>Library status</source>
        <translation>라이브러리 상태</translation>
    </message>
    <message id="library.status_tip">
        <source>How many recordings are listed, and how the last import went</source>
        <translation>표시된 녹화 수와 마지막 가져오기 결과</translation>
    </message>
    <message id="library.column_start">
        <source>Start</source>
        <translation>시작</translation>
    </message>
    <message id="library.column_kind">
        <source>Kind</source>
        <translation>종류</translation>
    </message>
    <message id="library.column_camera">
        <source>Camera</source>
        <translation>카메라</translation>
    </message>
    <message id="library.column_length">
        <source>Length</source>
        <translation>길이</translation>
    </message>
    <message id="library.column_source">
        <source>Card</source>
        <translation>카드</translation>
    </message>
    <message id="library.column_imported">
        <source>Imported</source>
        <translation>가져온 시각</translation>
    </message>
    <message id="library.column_kept">
        <source>Kept</source>
        <translation>보관</translation>
    </message>
    <message id="library.column_at">
        <source>Nearest at</source>
        <translation>가장 가까운 시각</translation>
    </message>
    <message id="library.column_distance">
        <source>Distance</source>
        <translation>거리</translation>
    </message>
    <message id="library.camera_front">
        <source>Front</source>
        <translation>전방</translation>
    </message>
    <message id="library.camera_rear">
        <source>Rear</source>
        <translation>후방</translation>
    </message>
    <message id="library.camera_unknown">
        <source>Unknown</source>
        <translation>알 수 없음</translation>
    </message>
    <message id="library.keep">
        <source>Keep</source>
        <translation>보관</translation>
    </message>
    <message id="library.keep_tip">
        <source>Mark the selected recordings kept: pruning never removes them</source>
        <translation>선택한 녹화를 보관으로 표시합니다(정리할 때 지워지지 않음)</translation>
    </message>
    <message id="library.show_in_list">
        <source>Show in List</source>
        <translation>목록에 표시</translation>
    </message>
    <message id="library.show_in_list_tip">
        <source>List the library in the main window, with its trips, playback and map</source>
        <translation>라이브러리를 기본 창 목록에 표시합니다(여행, 재생, 지도)</translation>
    </message>
    <message id="library.events_only">
        <source>Events and parking only</source>
        <translation>이벤트와 주차 녹화만</translation>
    </message>
    <message id="library.events_only_tip">
        <source>Import only the event and parking recordings, which the camera overwrites first</source>
        <translation>카메라가 먼저 덮어쓰는 이벤트와 주차 녹화만 가져옵니다</translation>
    </message>
    <message id="library.import">
        <source>Import Card...</source>
        <translation>카드 가져오기...</translation>
    </message>
    <message id="library.import_tip">
        <source>Copy the open card's recordings into the library, each one checked after its copy</source>
        <translation>열린 카드의 녹화를 라이브러리로 복사하고 하나씩 확인합니다</translation>
    </message>
    <message id="library.progress">
        <source>Import progress</source>
        <translation>가져오기 진행률</translation>
    </message>
    <message id="library.progress_tip">
        <source>How much of the card is copied, and the time remaining</source>
        <translation>카드에서 복사한 양과 남은 시간</translation>
    </message>
    <message id="library.remaining">
        <source>Time remaining</source>
        <translation>남은 시간</translation>
    </message>
    <message id="library.cancel">
        <source>Cancel</source>
        <translation>취소</translation>
    </message>
    <message id="library.cancel_tip">
        <source>Stop the import; the recordings copied so far stay in the library</source>
        <translation>가져오기를 중단합니다. 이미 복사한 녹화는 라이브러리에 남습니다</translation>
    </message>
    <message id="library.count_fmt">
        <source>%1 recordings</source>
        <translation>녹화 %1개</translation>
    </message>
    <message id="library.importing">
        <source>Importing...</source>
        <translation>가져오는 중...</translation>
    </message>
    <message id="library.importing_fmt">
        <source>Importing %1 of %2</source>
        <translation>%2개 중 %1번째 가져오는 중</translation>
    </message>
    <message id="library.import_done_fmt">
        <source>Copied %1, %2 already in the library</source>
        <translation>%1개 복사, %2개는 이미 라이브러리에 있음</translation>
    </message>
    <message id="library.import_refused_fmt">
        <source>%1 refused (changed or unreadable on the card)</source>
        <translation>%1개 가져오지 못함(카드에서 바뀌었거나 읽을 수 없음)</translation>
    </message>
    <message id="library.import_cancelled">
        <source>Import cancelled; import the card again to go on where it stopped</source>
        <translation>가져오기를 취소했습니다. 카드를 다시 가져오면 멈춘 곳부터 이어집니다</translation>
    </message>
    <message id="library.import_failed_fmt">
        <source>Import stopped: %1</source>
        <translation>가져오기 중단: %1</translation>
    </message>
    <message id="library.bad_date">
        <source>Dates are written YYYY-MM-DD</source>
        <translation>날짜는 YYYY-MM-DD 형식으로 입력하세요</translation>
    </message>
    <message id="library.bad_place">
        <source>A place is latitude, longitude in degrees</source>
        <translation>위치는 위도, 경도(도)로 입력하세요</translation>
    </message>
    <message id="library.unusable_fmt">
        <source>The library cannot be used: %1</source>
        <translation>라이브러리를 사용할 수 없습니다: %1</translation>
    </message>
    <message id="library.folder">
        <source>Library Folder...</source>
        <translation>라이브러리 폴더...</translation>
    </message>
    <message id="library.folder_tip">
        <source>Choose the folder the library keeps its recordings in</source>
        <translation>라이브러리가 녹화를 보관할 폴더 선택</translation>
    </message>
    <message id="library.folder_label">
        <source>Library folder</source>
        <translation>라이브러리 폴더</translation>
    </message>
    <message id="library.folder_fmt">
        <source>Folder: %1</source>
        <translation>폴더: %1</translation>
    </message>
    <message id="video_export.button">
        <source>Export video...</source>
        <translation>동영상 내보내기...</translation>
    </message>
    <message id="video_export.button_tooltip">
        <source>Render the drive as one video with both cameras and the telemetry (Ctrl+Shift+E)</source>
        <translation>두 카메라와 주행 정보를 한 동영상으로 만듭니다 (Ctrl+Shift+E)</translation>
    </message>
    <message id="video_export.nothing_played">
        <source>Play a recording first: the video export takes the moment being played.</source>
        <translation>먼저 영상을 재생하세요. 동영상 내보내기는 재생 중인 영상을 사용합니다.</translation>
    </message>
    <message id="video_export.window_title">
        <source>Export video</source>
        <translation>동영상 내보내기</translation>
    </message>
    <message id="video_export.span">
        <source>Range</source>
        <translation>범위</translation>
    </message>
    <message id="video_export.span_tooltip">
        <source>What goes into the video</source>
        <translation>동영상에 담을 부분</translation>
    </message>
    <message id="video_export.span_range">
        <source>Marked range</source>
        <translation>표시한 구간</translation>
    </message>
    <message id="video_export.span_moment">
        <source>Whole recording</source>
        <translation>영상 전체</translation>
    </message>
    <message id="video_export.span_trip">
        <source>Whole trip</source>
        <translation>주행 전체</translation>
    </message>
    <message id="video_export.layout">
        <source>Layout</source>
        <translation>배치</translation>
    </message>
    <message id="video_export.layout_tooltip">
        <source>Where the front and rear pictures go</source>
        <translation>전방과 후방 화면의 배치</translation>
    </message>
    <message id="video_export.layout_pip">
        <source>Front with the rear inset</source>
        <translation>전방 + 후방 작은 화면</translation>
    </message>
    <message id="video_export.layout_side">
        <source>Side by side</source>
        <translation>좌우로 나란히</translation>
    </message>
    <message id="video_export.layout_stack">
        <source>Stacked</source>
        <translation>위아래로</translation>
    </message>
    <message id="video_export.layout_front">
        <source>Front only</source>
        <translation>전방만</translation>
    </message>
    <message id="video_export.layout_rear">
        <source>Rear only</source>
        <translation>후방만</translation>
    </message>
    <message id="video_export.corner">
        <source>Inset corner</source>
        <translation>작은 화면 위치</translation>
    </message>
    <message id="video_export.corner_tooltip">
        <source>The corner the rear picture takes</source>
        <translation>후방 작은 화면이 놓일 모서리</translation>
    </message>
    <message id="video_export.corner_br">
        <source>Bottom right</source>
        <translation>오른쪽 아래</translation>
    </message>
    <message id="video_export.corner_bl">
        <source>Bottom left</source>
        <translation>왼쪽 아래</translation>
    </message>
    <message id="video_export.corner_tr">
        <source>Top right</source>
        <translation>오른쪽 위</translation>
    </message>
    <message id="video_export.corner_tl">
        <source>Top left</source>
        <translation>왼쪽 위</translation>
    </message>
    <message id="video_export.overlays">
        <source>Overlays</source>
        <translation>표시 정보</translation>
    </message>
    <message id="video_export.overlay_tooltip">
        <source>Draw this over the video</source>
        <translation>영상 위에 표시합니다</translation>
    </message>
    <message id="video_export.overlay_time">
        <source>Date and time</source>
        <translation>날짜와 시각</translation>
    </message>
    <message id="video_export.overlay_speed">
        <source>Speed</source>
        <translation>속도</translation>
    </message>
    <message id="video_export.overlay_g">
        <source>G-force meter</source>
        <translation>G센서 미터</translation>
    </message>
    <message id="video_export.overlay_map">
        <source>Mini-map</source>
        <translation>미니 지도</translation>
    </message>
    <message id="video_export.overlay_distance">
        <source>Distance</source>
        <translation>주행 거리</translation>
    </message>
    <message id="video_export.size">
        <source>Size</source>
        <translation>크기</translation>
    </message>
    <message id="video_export.size_tooltip">
        <source>The video's picture size</source>
        <translation>동영상 화면 크기</translation>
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
        <translation>원본 크기</translation>
    </message>
    <message id="video_export.sound">
        <source>Sound</source>
        <translation>소리</translation>
    </message>
    <message id="video_export.sound_tooltip">
        <source>Which camera is heard</source>
        <translation>어느 카메라의 소리를 넣을지</translation>
    </message>
    <message id="video_export.sound_front">
        <source>Front camera</source>
        <translation>전방 카메라</translation>
    </message>
    <message id="video_export.sound_rear">
        <source>Rear camera</source>
        <translation>후방 카메라</translation>
    </message>
    <message id="video_export.sound_none">
        <source>None</source>
        <translation>없음</translation>
    </message>
    <message id="video_export.preview">
        <source>Preview</source>
        <translation>미리 보기</translation>
    </message>
    <message id="video_export.preview_tooltip">
        <source>The first frame of the video with these choices</source>
        <translation>이 설정으로 만든 동영상의 첫 화면</translation>
    </message>
    <message id="video_export.no_preview_fmt">
        <source>No preview: %1</source>
        <translation>미리 보기 없음: %1</translation>
    </message>
    <message id="video_export.progress">
        <source>Render progress</source>
        <translation>동영상 만들기 진행</translation>
    </message>
    <message id="video_export.export">
        <source>Export...</source>
        <translation>내보내기...</translation>
    </message>
    <message id="video_export.export_tooltip">
        <source>Choose the file and render the video</source>
        <translation>파일을 골라 동영상을 만듭니다</translation>
    </message>
    <message id="video_export.open_folder">
        <source>Open Folder</source>
        <translation>폴더 열기</translation>
    </message>
    <message id="video_export.open_folder_tooltip">
        <source>Show the video in its folder</source>
        <translation>동영상이 있는 폴더를 엽니다</translation>
    </message>
    <message id="video_export.cancel">
        <source>Cancel</source>
        <translation>취소</translation>
    </message>
    <message id="video_export.cancel_tooltip">
        <source>Stop the render; nothing is left behind</source>
        <translation>만들기를 멈춥니다. 남는 파일은 없습니다</translation>
    </message>
    <message id="video_export.close">
        <source>Close</source>
        <translation>닫기</translation>
    </message>
    <message id="video_export.close_tooltip">
        <source>Close this window</source>
        <translation>이 창을 닫습니다</translation>
    </message>
    <message id="video_export.choose_file">
        <source>Save the video as</source>
        <translation>동영상 저장</translation>
    </message>
    <message id="video_export.file_filter">
        <source>MP4 video (*.mp4)</source>
        <translation>MP4 동영상 (*.mp4)</translation>
    </message>
    <message id="video_export.file_fmt">
        <source>Drive %1.mp4</source>
        <translation>주행 %1.mp4</translation>
    </message>
    <message id="video_export.done_fmt">
        <source>The video was saved as %1.</source>
        <translation>동영상을 %1(으)로 저장했습니다.</translation>
    </message>
    <message id="video_export.cancelled">
        <source>The render was cancelled; nothing was written.</source>
        <translation>만들기를 취소했습니다. 저장된 것은 없습니다.</translation>
    </message>
    <message id="video_export.disk_full">
        <source>The disk is full; nothing was written.</source>
        <translation>디스크가 가득 찼습니다. 저장된 것은 없습니다.</translation>
    </message>
    <message id="video_export.failed_fmt">
        <source>The video could not be made: %1</source>
        <translation>동영상을 만들 수 없습니다: %1</translation>
    </message>
    <message id="video_export.damaged_fmt">
        <source>%1 is damaged; nothing was written.</source>
        <translation>%1 파일이 손상되었습니다. 저장된 것은 없습니다.</translation>
    </message>
    <message id="video_export.module_missing_fmt">
        <source>The video export is not available: %1</source>
        <translation>동영상 내보내기를 쓸 수 없습니다: %1</translation>
    </message>
</context>
</TS>
