/*
 * Checks two settings inputs, a typed impact threshold and a share of the card in percent, and
 * answers with nothing or with a message key and its arguments, keeping no state.
 */
#include "ZLVValidator.h"

#include "DecimalText.h"

std::optional<ZLVMessage> ZLVValidator::validateGsensorThreshold(const std::string& text)
{
    if (text.empty())
        return std::nullopt;
    const LeadingDecimal number = scanLeadingDecimal(text);
    if (number.scan == LeadingDecimal::Scan::NoNumber)
        return ZLVMessage{"msg.input_value_invalid_format", {}};
    // Both bounds belong to the range: 1.5 passes, 1.6 is refused.
    if (number.scan == LeadingDecimal::Scan::OutOfRange || number.value < kMinimumGsensorThreshold
        || number.value > kMaximumGsensorThreshold)
        return ZLVMessage{"msg.gsensor_outofrange_fmt", {kMinimumGsensorThreshold, kMaximumGsensorThreshold}};
    return std::nullopt;
}

std::optional<ZLVMessage> ZLVValidator::validateSDCardSizeRatio(int percent, CardShare share)
{
    if (percent >= kMinimumSDCardSizeRatio)
        return std::nullopt;
    return ZLVMessage{share == CardShare::Motion ? "msg.sdcard_motion_ratio_too_low" : "msg.sdcard_ratio_too_low", {}};
}
