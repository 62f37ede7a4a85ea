#pragma once

#include "ZLVMessage.h"

#include <optional>
#include <string>

// The input checks shared by the settings pages. Each returns nothing for acceptable input, else
// the message to show.
class ZLVValidator {
public:
    ZLVValidator() = delete;

    // Impact thresholds in g. Empty text is accepted. Otherwise the
    // text must start with a decimal number (blanks before it are skipped, anything after it is
    // ignored) from 0.05 to 1.5: else "msg.input_value_invalid_format", or
    // "msg.gsensor_outofrange_fmt" with the two bounds as arguments.
    static std::optional<ZLVMessage> validateGsensorThreshold(const std::string& text);

    // The two shares of the card: continuous (driving) recordings and motion (parking) ones.
    enum class CardShare { Continuous, Motion };

    // A share of the card, percent: at least 20, else the message naming that share,
    // "msg.sdcard_ratio_too_low" for continuous recordings, "msg.sdcard_motion_ratio_too_low" for
    // motion recordings.
    static std::optional<ZLVMessage> validateSDCardSizeRatio(int percent, CardShare share = CardShare::Continuous);

    static constexpr double kMinimumGsensorThreshold = 0.05;
    static constexpr double kMaximumGsensorThreshold = 1.5;
    static constexpr int kMinimumSDCardSizeRatio = 20;
};
