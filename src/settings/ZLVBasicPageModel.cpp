/*
 * Moves the basic page's settings between the camera record and named controls. Fixed tables tie
 * most controls to a record field and a value list, so displaying turns a stored value into an
 * index and writing turns the index back into a value. The two impact rows work differently: a
 * preset fills the X, Y and Z fields, and writing takes the texts of those fields, not the
 * segment. controlChanged sends edits to small handlers that refresh texts and enabled states. A
 * record must be present before displayFileData or writeControls runs, and the control names in
 * the tables must be ones the constructor adds.
 */
#include "ZLVBasicPageModel.h"

#include "CarNumberText.h"
#include "DecimalText.h"
#include "ZLVValidator.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <utility>
#include <vector>

namespace {

// A position here is a segment of alwaysModeTimeoutSeg, so the list must keep the order and length
// of waitingLabels: segment 3 is one minute and stores 60.
const std::vector<uint32_t> kWaitingSeconds = {0, 10, 30, 60, 120, 180, 300, 420, 600};
constexpr int kWaitingFallback = 2;
// 0 not used, 1 automatic, 10000 external power; the others are the 12 V cut-off in millivolts.
const std::vector<uint32_t> kCutOffMillivolts = {0, 1, 10000, 11500, 11600, 11700, 11800,
                                                 11900, 12000, 12100, 12200, 12300, 12400};
// Position 8 holds 12000, so an unlisted stored voltage such as 11550 is shown as 12.0 V.
constexpr int kCutOffFallback = 8;
// The position of 10000 in kCutOffMillivolts and of externpower in cutOffVoltageItems; reordering
// those lists means changing this too.
constexpr int kExternalPowerItem = 2;
const std::vector<uint32_t> kCutOffHours = {0, 3, 6, 9, 12, 24, 36, 48};
constexpr int kCutOffHoursFallback = 0;
const std::vector<uint32_t> kLedOff = {0, 1};
// 1 no compensation, 2 to 7 for 0.1 V to 0.6 V.
const std::vector<uint32_t> kCableCompensation = {1, 2, 3, 4, 5, 6, 7};
// Older cards hold 0, which the camera treats as its default compensation of 0.3 V.
constexpr uint32_t kUnsetCableCompensation = 0;
constexpr uint32_t kDefaultCableCompensation = 4;

// A field stored as the table entry of its control's selection. A stored value in no table
// selects the fall-back (-1 for none: the stored value is then kept).
struct TableField {
    const char* control;
    uint32_t _FILEDATA::*field;
    const std::vector<uint32_t>& values;
    int fallback;
};

// A fall-back also decides what a later write stores: an unlisted waiting time of 45 selects
// position 2, and unless the user picks another, 30 replaces it in the record.
const TableField kTableFields[] = {
    {"alwaysModeTimeoutSeg", &_FILEDATA::always_mode_timeout, kWaitingSeconds, kWaitingFallback},
    {"frontLEDSeg", &_FILEDATA::ledoff, kLedOff, -1},
    {"rearLEDSeg", &_FILEDATA::ledoff_rear, kLedOff, -1},
    {"powerVoltageCombo", &_FILEDATA::sd_mem_always_reserved, kCutOffMillivolts, kCutOffFallback},
    {"powerTimeCombo", &_FILEDATA::sd_mem_motion_reserved, kCutOffHours, kCutOffHoursFallback},
    {"cableVoltageLossSeg", &_FILEDATA::CableVoltCorr, kCableCompensation, -1},
};

constexpr int kAxes = 3;
constexpr int kPresets = 5;
// One past the last preset, so 5, which is also where sensitivityLabels puts its custom label.
constexpr int kCustomSegment = kPresets;

using Presets = int32_t[kPresets][kAxes];

// Thresholds in g times 100 by segment, for the X, Y and Z axes.
constexpr Presets kDrivingPresets = {{70, 65, 65}, {60, 55, 55}, {50, 45, 45}, {40, 35, 35}, {30, 25, 25}};
// Thresholds fall from segment 0 to segment 4, so sensitivity rises in the order of
// sensitivityLabels. Presets of one table must differ from each other, or presetIndexOf would find
// just the first of the equal ones.
constexpr Presets kParkingPresets = {{25, 25, 25}, {20, 20, 20}, {15, 15, 15}, {12, 12, 12}, {8, 8, 8}};

// One row of impact sensitivity: its preset control, its X, Y and Z fields and where they go.
struct ThresholdRow {
    const char* segmented;
    const char* fields[kAxes];
    // In the same axis order as fields, because display and write pair the two arrays by axis
    // number.
    int32_t _FILEDATA::*thresholds[kAxes];
    const Presets& presets;
};

const ThresholdRow kThresholdRows[] = {
    {"gsensorSensitivityDrivingSeg",
     {"gsensorSensitivityThresholdXDrivingField", "gsensorSensitivityThresholdYDrivingField",
      "gsensorSensitivityThresholdZDrivingField"},
     {&_FILEDATA::gsen_x_threshold, &_FILEDATA::gsen_y_threshold, &_FILEDATA::gsen_z_threshold},
     kDrivingPresets},
    {"gsensorSensitivityParkingSeg",
     {"gsensorSensitivityThresholdXParkingField", "gsensorSensitivityThresholdYParkingField",
      "gsensorSensitivityThresholdZParkingField"},
     {&_FILEDATA::parkmode_x_threshold, &_FILEDATA::parkmode_y_threshold, &_FILEDATA::parkmode_z_threshold},
     kParkingPresets},
};

// Controls that only matter while the camera is not on external power.
const char* const kCutOffControls[] = {"powerVoltageCombo", "powerTimeCombo"};

// The three values must match a preset exactly: driving 60, 55, 55 gives 1, while 60, 55, 54 gives
// 5. The record has no mark for a custom choice, so custom numbers that equal a preset are shown
// as that preset next time.
int presetIndexOf(const Presets& presets, int32_t x, int32_t y, int32_t z)
{
    for (int segment = 0; segment < kPresets; ++segment)
        if (presets[segment][0] == x && presets[segment][1] == y && presets[segment][2] == z)
            return segment;
    return kCustomSegment;
}

std::string thresholdText(int32_t hundredths)
{
    // Dividing by 100.0 keeps the fraction that an integer division would drop: 65 becomes 0.65,
    // not 0.
    return decimalText(hundredths / 100.0, 2);
}

// A threshold text in g as g times 100, cut toward zero. The product is nudged by far less than a
// hundredth so that a typed 0.29, which is 28.999... in binary, counts as the 29 hundredths it
// says. Nothing for a text without a number (an emptied field).
std::optional<int32_t> hundredthsOf(const std::string& text)
{
    const std::optional<double> grams = leadingDecimalNumber(text);
    if (!grams)
        return std::nullopt;
    // The nudge is a factor, so it moves a negative value away from zero as well, and -0.29 gives
    // -29. A third decimal is still cut: 0.298 gives 29.
    const double hundredths = std::trunc(*grams * 100 * (1 + 1e-12));
    // Converting a double outside the int32_t range is undefined, so the clamp comes before the
    // cast: 30000000 g would be 3000000000 hundredths and is held at 2147483647.
    return static_cast<int32_t>(std::clamp(hundredths, double(std::numeric_limits<int32_t>::min()),
                                           double(std::numeric_limits<int32_t>::max())));
}

// The fields show thresholds with two decimals, and a hundredth is what the record keeps.
bool isThresholdText(const std::string& text)
{
    return isPlainDecimal(text, 2);
}

std::vector<ZLVText> sensitivityLabels()
{
    return {ZLVText::plain("1(%1)", {ZLVText::key("insensitive")}),
            ZLVText::plain("2"),
            ZLVText::plain("3"),
            ZLVText::plain("4"),
            ZLVText::plain("5(%1)", {ZLVText::key("sensitive")}),
            ZLVText::key("setting.basic.customize")};
}

// Segment 0 means in use because the record's LED fields hold 1 for off; kLedOff relies on this
// order.
std::vector<ZLVText> ledLabels()
{
    return {ZLVText::key("setting.basic.LED_use", {ZLVText::key("setting.basic.LED_use")}),
            ZLVText::key("setting.basic.LED_notuse")};
}

std::vector<ZLVText> waitingLabels()
{
    std::vector<ZLVText> labels = {ZLVText::key("unuse")};
    for (const int seconds : {10, 30})
        labels.push_back(ZLVText::key("nSecond_fmt", {ZLVText::number(seconds)}));
    // These minutes must equal the seconds at the same position of kWaitingSeconds: 7 minutes is
    // item 7, which stores 420.
    for (const int minutes : {1, 2, 3, 5, 7, 10})
        labels.push_back(ZLVText::key("nMinute_fmt", {ZLVText::number(minutes)}));
    return labels;
}

// The three special items come first, so the voltages start at position 3, where kCutOffMillivolts
// holds 11500. The second figure of a label is twice the first, and the first is the one stored.
std::vector<ZLVText> cutOffVoltageItems()
{
    std::vector<ZLVText> items = ZLVText::keys({"unuse", "auto", "externpower"});
    const std::vector<ZLVText> voltages =
        ZLVText::plains({"11.5v / 23.0v", "11.6v / 23.2v", "11.7v / 23.4v", "11.8v / 23.6v", "11.9v / 23.8v",
                         "12.0v / 24.0v", "12.1v / 24.2v", "12.2v / 24.4v", "12.3v / 24.6v", "12.4v / 24.8v"});
    items.insert(items.end(), voltages.begin(), voltages.end());
    return items;
}

std::vector<ZLVText> cutOffTimeItems()
{
    std::vector<ZLVText> items = {ZLVText::key("unuse")};
    for (const int hours : {3, 6, 9, 12, 24, 36, 48})
        items.push_back(ZLVText::key("nHour_fmt", {ZLVText::number(hours)}));
    return items;
}

// Position and stored value differ by one: none is position 0 and stores 1, 0.3v is position 3 and
// stores 4.
std::vector<ZLVText> cableLossLabels()
{
    std::vector<ZLVText> labels = {ZLVText::key("none")};
    const std::vector<ZLVText> losses = ZLVText::plains({"0.1v", "0.2v", "0.3v", "0.4v", "0.5v", "0.6v"});
    labels.insert(labels.end(), losses.begin(), losses.end());
    return labels;
}

} // namespace

ZLVBasicPageModel::ZLVBasicPageModel()
{
    addCaption("boxOfAlwaysModeTimeout", ZLVText::key("setting.basic.auto_parking_waiting_time"));
    addCaption("boxOfGsensorSensitivityDriving", ZLVText::key("setting.basic.driving_impact_sensitivity"));
    addCaption("boxOfGsensorSensitivityParking", ZLVText::key("setting.basic.parking_impact_sensitivity"));
    addCaption("boxOfFrontLEDSettings", ZLVText::key("setting.basic.front_LED_settings"));
    addCaption("boxOfRearLEDSettings", ZLVText::key("setting.basic.rear_LED_settings"));
    addCaption("boxOfPower", ZLVText::key("setting.basic.cutoff_voltage_setting"));
    addCaption("boxOfCableVoltageLoss", ZLVText::key("setting.basic.cable_voltage_loss"));
    addCaption("carNumberLabelField", ZLVText::key("setting.basic.car_number_input"));
    addCaption("powerVoltageLabel", ZLVText::key("setting.basic.set_voltage"));
    addCaption("powerTimeLabel", ZLVText::key("setting.basic.set_timer"));
    addCaption("powerGuide1Field", ZLVText::key("setting.basic.power_guide"));

    addSegmented("alwaysModeTimeoutSeg", waitingLabels());
    addCheck("gsensorEnableChk", ZLVText::key("setting.basic.enable_gsensor"));
    // Taking the names from kThresholdRows keeps them equal to those that validation, display and
    // writing look up later.
    for (const ThresholdRow& row : kThresholdRows) {
        addSegmented(row.segmented, sensitivityLabels());
        for (const char* field : row.fields) {
            ZLVSettingControl& threshold = addTextField(field);
            threshold.readsWholeText = isThresholdText;
            threshold.textForm = "a number with at most two decimals, such as 0.50";
        }
    }
    addSegmented("frontLEDSeg", ledLabels());
    addSegmented("rearLEDSeg", ledLabels());
    ZLVSettingControl& plate = addTextField("carNumberField");
    plate.textFilter = filterCarNumberText;
    plate.textForm = kCarNumberTextForm;
    addCheck("useExternalPowerChk", ZLVText::key("setting.basic.use_external_power"));
    addCombo("powerVoltageCombo", cutOffVoltageItems());
    addCombo("powerTimeCombo", cutOffTimeItems());
    addSegmented("cableVoltageLossSeg", cableLossLabels());
}

// Uses the same table and fall-back as the page's display, so both agree: 300 gives 6, and the
// unlisted 45 gives 2.
int ZLVBasicPageModel::findAlwaysModeTimeoutIndexByValue(uint32_t seconds)
{
    return indexInTable(kWaitingSeconds, seconds, kWaitingFallback);
}

int ZLVBasicPageModel::findPowerVoltageIndexByValue(uint32_t millivolts)
{
    return indexInTable(kCutOffMillivolts, millivolts, kCutOffFallback);
}

int ZLVBasicPageModel::findPowerTimeIndexByValue(uint32_t hours)
{
    return indexInTable(kCutOffHours, hours, kCutOffHoursFallback);
}

int ZLVBasicPageModel::findDrivingGsensorThresholdIndexByX(int32_t x, int32_t y, int32_t z)
{
    return presetIndexOf(kDrivingPresets, x, y, z);
}

int ZLVBasicPageModel::findParkingGsensorThresholdIndexByX(int32_t x, int32_t y, int32_t z)
{
    return presetIndexOf(kParkingPresets, x, y, z);
}

std::optional<ZLVMessage> ZLVBasicPageModel::validateUserInput()
{
    // A custom row is always checked, whether the sensor is on or not. A preset row whose fields
    // the user can still type into (the sensor box enables them) is checked too, since whatever
    // they hold is stored.
    for (const ThresholdRow& row : kThresholdRows) {
        const bool custom = index(row.segmented) == kCustomSegment;
        for (const char* field : row.fields) {
            if (!custom && !control(field).enabled)
                continue;
            if (auto message = ZLVValidator::validateGsensorThreshold(text(field))) {
                // The first refused field, driving before parking and X before Y before Z, ends
                // the search, so the message returned and the focus control belong together.
                setFocusControl(field);
                return message;
            }
        }
    }
    return std::nullopt;
}

void ZLVBasicPageModel::displayFileData()
{
    _FILEDATA& record = *fileData();
    // The default goes into the record itself, not just the display. A 0 is not in
    // kCableCompensation and would leave cableVoltageLossSeg without a selection.
    if (record.CableVoltCorr == kUnsetCableCompensation)
        record.CableVoltCorr = kDefaultCableCompensation;

    for (const TableField& entry : kTableFields)
        select(entry.control, indexInTable(entry.values, record.*entry.field, entry.fallback));

    setChecked("gsensorEnableChk", record.g_sensor_enable != 0);
    changeGsensorEnable();
    for (const ThresholdRow& row : kThresholdRows) {
        // For a custom row these texts are final, since updateGsensorThreshold leaves them alone;
        // for a preset row it writes the same numbers again.
        for (int axis = 0; axis < kAxes; ++axis)
            setText(row.fields[axis], thresholdText(record.*row.thresholds[axis]));
        select(row.segmented, presetIndexOf(row.presets, record.*row.thresholds[0], record.*row.thresholds[1],
                                            record.*row.thresholds[2]));
    }
    // Must come after both rows are selected and after changeGsensorEnable. It reads the selected
    // segments, and it narrows the enabled fields to those of custom rows, which the earlier call
    // had set by the sensor box alone.
    updateGsensorThreshold();

    // A plate of eight characters fills the array without a terminator, so the length search has
    // to stop at the array's size.
    const char* plate = record.szPlateNumber;
    setText("carNumberField", std::string(plate, strnlen(plate, sizeof record.szPlateNumber)));

    updatePowerUI();
}

void ZLVBasicPageModel::writeControls()
{
    _FILEDATA& record = *fileData();
    for (const TableField& entry : kTableFields) {
        const int selected = index(entry.control);
        // A control without a selection has index -1 and leaves its field alone, which is how an
        // unlisted LED value of 2 survives a write.
        if (selected >= 0 && static_cast<std::size_t>(selected) < entry.values.size())
            record.*entry.field = entry.values[static_cast<std::size_t>(selected)];
    }

    // A stored flag other than 0 is shown as checked and comes back as 1.
    record.g_sensor_enable = checked("gsensorEnableChk") ? 1 : 0;
    // An emptied field has no number to store: the stored threshold stays.
    for (const ThresholdRow& row : kThresholdRows)
        for (int axis = 0; axis < kAxes; ++axis)
            if (const auto hundredths = hundredthsOf(text(row.fields[axis])))
                record.*row.thresholds[axis] = *hundredths;

    const std::string& plate = text("carNumberField");
    // Clearing first supplies the zero padding and removes the tail of a longer old plate: AB12 is
    // followed by four zero bytes. Text beyond eight bytes is cut.
    std::memset(record.szPlateNumber, 0, sizeof record.szPlateNumber);
    std::memcpy(record.szPlateNumber, plate.data(), std::min(plate.size(), sizeof record.szPlateNumber));

    record.sd_mem_event_reserved = checked("useExternalPowerChk") ? 1 : 0;
}

void ZLVBasicPageModel::controlChanged(const std::string& name)
{
    using Action = void (ZLVBasicPageModel::*)();
    // Names are compared as text, and a control not listed here has no follow-up. Both segment
    // controls share one handler because it refreshes both rows.
    static const std::pair<const char*, Action> kActions[] = {
        {"gsensorEnableChk", &ZLVBasicPageModel::changeGsensorEnable},
        {"gsensorSensitivityDrivingSeg", &ZLVBasicPageModel::updateGsensorThreshold},
        {"gsensorSensitivityParkingSeg", &ZLVBasicPageModel::updateGsensorThreshold},
        {"useExternalPowerChk", &ZLVBasicPageModel::clickUseExternalPowerChk},
        {"powerVoltageCombo", &ZLVBasicPageModel::powerVoltageSelected},
    };
    for (const auto& [control, action] : kActions)
        if (name == control)
            (this->*action)();
}

void ZLVBasicPageModel::clickUseExternalPowerChk()
{
    // The camera's power mode goes into the record at once, before any save.
    if (fileData())
        fileData()->sd_mem_event_reserved = checked("useExternalPowerChk") ? 1 : 0;
    // This reads the flag back from the record and sets the box from it, so the write above must
    // come first or the click would be undone.
    updatePowerUI();
}

void ZLVBasicPageModel::powerVoltageSelected()
{
    // The alert changes nothing: the selection stands, and writeControls stores it as 10000.
    if (index("powerVoltageCombo") == kExternalPowerItem)
        raiseAlert("Warning", ZLVMessage{"msg.use_external_power_10v", {}});
}

// Looks at the sensor box and not at the segments, so after a click that turns the sensor on, even
// the fields of a preset row accept typing until updateGsensorThreshold runs again.
void ZLVBasicPageModel::changeGsensorEnable()
{
    const bool enabled = checked("gsensorEnableChk");
    for (const ThresholdRow& row : kThresholdRows) {
        setEnabled(row.segmented, enabled);
        for (const char* field : row.fields)
            setEnabled(field, enabled);
    }
}

// Runs over both rows even when one segment changed. A preset row gets its texts rewritten, which
// replaces numbers typed there, while a custom row keeps its texts as a starting point for
// editing.
void ZLVBasicPageModel::updateGsensorThreshold()
{
    for (const ThresholdRow& row : kThresholdRows) {
        const int segment = index(row.segmented);
        const bool custom = segment == kCustomSegment;
        for (int axis = 0; axis < kAxes; ++axis) {
            // No selection (-1) and the custom segment (5) both lie outside the preset table and
            // must not index it.
            if (segment >= 0 && segment < kPresets)
                setText(row.fields[axis], thresholdText(row.presets[segment][axis]));
            setEnabled(row.fields[axis], custom);
        }
    }
}

// The record decides here, not the checkbox: a flag of exactly 1 ticks the box and disables both
// cut-off lists. Without a record the controls stay as they are. A disabled list keeps its
// selection, and writeControls still stores it.
void ZLVBasicPageModel::updatePowerUI()
{
    if (!fileData())
        return;
    const bool externalPower = fileData()->sd_mem_event_reserved == 1;
    for (const char* combo : kCutOffControls)
        setEnabled(combo, !externalPower);
    setChecked("useExternalPowerChk", externalPower);
}
