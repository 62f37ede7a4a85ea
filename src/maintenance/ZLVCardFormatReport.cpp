/*
 * Turns the outcome of a card format into the title and text of an alert. A constant table holds
 * one row for each outcome; both methods fetch their row through formOf and fill it from the
 * report's own fields. Wording comes either from the caller's lookup, given a key, or from plain
 * text that is shown as it stands. Nothing is stored, so the two methods can be called in either
 * order.
 */
#include "ZLVCardFormatReport.h"

#include <QLatin1String>

namespace {

// What follows the card's display string, or stands alone, in an outcome's alert text.
enum class TextForm { Volume, VolumeAndKey, VolumeAndReason, Key, Reason };

// A VolumeAndKey or Key row must have a textKey, because alertText passes it on without a null
// check; the other forms leave it null.
struct AlertForm {
    ZLVCardFormatOutcome outcome;
    const char* title;
    bool titleIsKey; // false: a plain title, shown as it stands
    TextForm text;
    const char* textKey; // for the forms that name one
};

constexpr AlertForm kAlertForms[] = {
    {ZLVCardFormatOutcome::Formatted, "msg.format_complete", true, TextForm::Volume, nullptr},
    {ZLVCardFormatOutcome::WriteProtected, "msg.cannot_format", true, TextForm::VolumeAndKey, "msg.write_protected_disk"},
    {ZLVCardFormatOutcome::CardChanged, "msg.cannot_format", true, TextForm::VolumeAndKey, "msg.format_card_changed"},
    {ZLVCardFormatOutcome::BackupFailed, "msg.cannot_format", true, TextForm::VolumeAndReason, nullptr},
    {ZLVCardFormatOutcome::EraseFailed, "msg.cannot_format", true, TextForm::VolumeAndReason, nullptr},
    {ZLVCardFormatOutcome::FormattedCardMissing, "config.bin copy fail", false, TextForm::Key, "msg.formatted_card_missing"},
    {ZLVCardFormatOutcome::SettingFileNotRestored, "config.bin copy fail", false, TextForm::Reason, nullptr},
    {ZLVCardFormatOutcome::DefaultRecordNotWritten, "config.bin copy fail", false, TextForm::Key, "msg.file_open_fail"},
};

// Searches by outcome, so the order of the rows is free. The fallback calls itself and ends only
// because EraseFailed has a row; without that row it would recurse forever.
const AlertForm& formOf(ZLVCardFormatOutcome outcome)
{
    for (const AlertForm& form : kAlertForms) {
        if (form.outcome == outcome)
            return form;
    }
    // Every outcome has its row; an unknown one must never read as a success.
    return formOf(ZLVCardFormatOutcome::EraseFailed);
}

} // namespace

QString ZLVCardFormatReport::alertTitle(const Lookup& lookup) const
{
    const AlertForm& form = formOf(outcome);
    return form.titleIsKey ? lookup(QLatin1String(form.title)) : QLatin1String(form.title);
}

QString ZLVCardFormatReport::alertText(const Lookup& lookup) const
{
    const AlertForm& form = formOf(outcome);
    QString text;
    switch (form.text) {
    case TextForm::Volume:
        text = volumeText;
        break;
    case TextForm::VolumeAndKey:
        text = volumeText + QLatin1Char('\n') + lookup(QLatin1String(form.textKey));
        break;
    case TextForm::VolumeAndReason:
        // "Error:" is plain text, not a key: a reason of "exit status 5" gives the card's string,
        // then "Error:exit status 5" on the next line.
        text = volumeText + QLatin1String("\nError:") + reason;
        break;
    case TextForm::Key:
        text = lookup(QLatin1String(form.textKey));
        break;
    case TextForm::Reason:
        text = reason;
        break;
    }
    // Applies to every form, so an alert names the kept backup whatever the outcome. The path
    // fills the %1 of the looked-up text.
    if (!backupPath.isEmpty())
        text += QLatin1Char('\n') + lookup(QStringLiteral("msg.config_backup_kept_fmt")).arg(backupPath);
    return text;
}
