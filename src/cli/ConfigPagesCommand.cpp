#include "ConfigPagesCommand.h"

#include "CliSupport.h"

#include "platform/ZLVFileUpdateLock.h"
#include "settings/ZLVSettingFile.h"
#include "settings/ZLVSettingPages.h"

#include <algorithm>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

namespace {

std::string pairText(int first, int second, const char* open, const char* separator, const char* close)
{
    return open + std::to_string(first) + separator + std::to_string(second) + close;
}

std::string joined(const std::vector<std::string>& items, const std::string& separator)
{
    std::string out;
    for (const std::string& item : items)
        out += (out.empty() ? "" : separator) + item;
    return out;
}

std::string indexJson(const ZLVSettingControl& c) { return std::to_string(c.value.index); }
std::string indexPlain(const ZLVSettingControl& c) { return c.value.index < 0 ? "none" : indexJson(c); }
std::string indexExpected(const ZLVSettingControl& c)
{
    return "an index from 0 to " + std::to_string(static_cast<int>(c.labels.size()) - 1);
}

std::string checkJson(const ZLVSettingControl& c) { return c.value.checked ? "true" : "false"; }
std::string checkPlain(const ZLVSettingControl& c) { return c.value.checked ? "on" : "off"; }
std::string checkExpected(const ZLVSettingControl&) { return "on or off"; }

std::string quotedText(const ZLVSettingControl& c) { return jsonQuoted(c.value.text); }
std::string textExpected(const ZLVSettingControl&) { return "any text"; }

std::string cellJson(const ZLVSettingControl& c) { return pairText(c.value.row, c.value.column, "[", ", ", "]"); }
std::string cellPlain(const ZLVSettingControl& c) { return pairText(c.value.row, c.value.column, "", ",", ""); }
std::string cellExpected(const ZLVSettingControl& c)
{
    return "R,C with R from 0 to " + std::to_string(c.rows - 1) + " and C from 0 to " + std::to_string(c.columns - 1);
}

std::string sliderExpected(const ZLVSettingControl& c)
{
    return "a whole number from " + std::to_string(c.minimum) + " to " + std::to_string(c.maximum);
}

std::string rangeJson(const ZLVSettingControl& c) { return pairText(c.value.low, c.value.high, "[", ", ", "]"); }
std::string rangePlain(const ZLVSettingControl& c) { return pairText(c.value.low, c.value.high, "", ",", ""); }
std::string rangeExpected(const ZLVSettingControl& c)
{
    return "LO,HI with " + std::to_string(c.minimum) + " <= LO <= HI <= " + std::to_string(c.maximum);
}

// How the page subcommands write and expect the value of each kind of control. The plain form is
// the form `apply` reads, except that text is quoted (card text may hold anything).
struct KindFormat {
    ZLVControlKind kind;
    std::string (*json)(const ZLVSettingControl&);
    std::string (*plain)(const ZLVSettingControl&);
    std::string (*expected)(const ZLVSettingControl&);
};

const KindFormat kKindFormats[] = {
    {ZLVControlKind::Segmented, indexJson, indexPlain, indexExpected},
    {ZLVControlKind::Combo, indexJson, indexPlain, indexExpected},
    {ZLVControlKind::Check, checkJson, checkPlain, checkExpected},
    {ZLVControlKind::TextField, quotedText, quotedText, textExpected},
    {ZLVControlKind::RadioGrid, cellJson, cellPlain, cellExpected},
    {ZLVControlKind::Slider, indexJson, indexJson, sliderExpected},
    {ZLVControlKind::RangeSlider, rangeJson, rangePlain, rangeExpected},
};

const KindFormat& formatOf(const ZLVSettingControl& control)
{
    return *std::find_if(std::begin(kKindFormats), std::end(kKindFormats),
                         [&](const KindFormat& format) { return format.kind == control.kind; });
}

std::vector<std::string> disabledControls(const ZLVSettingPageModel& page)
{
    std::vector<std::string> names;
    for (const ZLVSettingControl& control : page.controls())
        if (!control.enabled)
            names.push_back(control.name);
    std::sort(names.begin(), names.end());
    return names;
}

std::string jsonPage(const ZLVSettingPageModel& page)
{
    std::vector<std::string> members;
    for (const ZLVSettingControl& control : page.controls())
        members.push_back("    " + jsonQuoted(control.name) + ": " + formatOf(control).json(control));
    std::vector<std::string> disabled;
    for (const std::string& name : disabledControls(page))
        disabled.push_back(jsonQuoted(name));
    members.push_back("    \"disabled\": [" + joined(disabled, ", ") + "]");
    return "  " + jsonQuoted(page.pageName()) + ": {\n" + joined(members, ",\n") + "\n  }";
}

std::string plainPage(const ZLVSettingPageModel& page)
{
    std::string out = std::string("[") + page.pageName() + "]\n";
    for (const ZLVSettingControl& control : page.controls())
        out += control.name + " = " + formatOf(control).plain(control) + "\n";
    const std::vector<std::string> disabled = disabledControls(page);
    return out + "disabled: " + (disabled.empty() ? std::string("(none)") : joined(disabled, ", ")) + "\n";
}

// Every page as the settings window would show the record, each on its own copy of it: a page may
// normalise the record in memory while showing it, and that must neither reach the file nor the
// pages shown after it.
std::vector<std::string> shownPages(const _FILEDATA& record, std::string (*describe)(const ZLVSettingPageModel&))
{
    std::vector<std::string> pages;
    for (const std::string& name : ZLVSettingPages::names()) {
        _FILEDATA copy = record;
        const auto page = ZLVSettingPages::create(name);
        page->setFileData(&copy);
        pages.push_back(describe(*page));
    }
    return pages;
}

// Why a change is refused, and how: a name that is no control of the page is a usage error; a
// value the page refuses, as the documentation says, is input of the wrong kind.
struct Refusal {
    CliExit code;
    std::string message;
};

// One CONTROL=VALUE made as the user would make it; the refusal when the page refuses it. A text
// the page would shape (the plate's filter) or read only in part (a threshold's leading number) is
// refused rather than stored as something the script did not give.
std::optional<Refusal> applyChange(ZLVSettingPageModel& page, const std::string& assignment)
{
    const auto equals = assignment.find('=');
    if (equals == std::string::npos)
        return Refusal{kExitUsage, "expected CONTROL=VALUE, got '" + lineSafe(assignment) + "'"};
    const std::string name = assignment.substr(0, equals);
    const std::string text = assignment.substr(equals + 1);
    const ZLVSettingControl* control = page.find(name);
    if (!control)
        return Refusal{kExitUsage, std::string("page '") + page.pageName() + "' has no control '" + lineSafe(name) + "'"};
    const std::optional<ZLVControlValue> value = control->parseValue(text);
    if (!value)
        return Refusal{kExitInputError, "bad value '" + lineSafe(text) + "' for '" + name + "': expected "
                                            + formatOf(*control).expected(*control)};
    if (control->kind == ZLVControlKind::TextField && !control->storesTextAsGiven(text))
        return Refusal{kExitInputError, "the page would not store '" + lineSafe(text) + "' in '" + name
                                            + "' as given: it takes " + (control->textForm ? control->textForm : "other text")};
    const bool editable = control->editable;
    if (!page.change(name, *value))
        return Refusal{kExitInputError, "'" + name + "' cannot be changed now: it is " + (editable ? "disabled" : "read-only")};
    return std::nullopt;
}

// The window would show these alerts as the user makes the changes; a script gets them on stderr.
void reportAlerts(ZLVSettingPageModel& page)
{
    for (const ZLVPageAlert& alert : page.takeAlerts())
        std::cerr << "zelvo: " << alert.title << ": " << alert.message.englishText() << '\n';
}

} // namespace

int runConfigView(const CliArgs& args)
{
    std::vector<std::string> options, positionals;
    if (auto error = splitArguments(args, {"--json"}, options, positionals))
        return configUsageError(*error, "view");
    if (positionals.size() != 1)
        return configUsageError("view takes one FILE", "view");
    _FILEDATA record;
    if (!loadSettingRecord(positionals[0], record))
        return unreadableSettingFile(positionals[0]);
    if (options.empty())
        std::cout << joined(shownPages(record, plainPage), "\n");
    else
        std::cout << "{\n" << joined(shownPages(record, jsonPage), ",\n") << "\n}\n";
    return kExitOk;
}

int runConfigApply(const CliArgs& args)
{
    std::vector<std::string> options, positionals;
    if (auto error = splitArguments(args, {}, options, positionals))
        return configUsageError(*error, "apply");
    if (positionals.size() < 3)
        return configUsageError("apply takes FILE, PAGE and at least one CONTROL=VALUE", "apply");
    const std::string& path = positionals[0];
    const std::string& pageName = positionals[1];

    const auto page = ZLVSettingPages::create(pageName);
    if (!page)
        return cliFail(kExitUsage, "unknown page '" + pageName + "'; the pages are "
                                       + joined(ZLVSettingPages::names(), ", "));
    // Read, changed and written while no other writer of the file may come between.
    const ZLVFileUpdateLock lock(path);
    if (!lock.error().empty())
        return unwritableFile(path, lock.error());
    _FILEDATA record;
    if (!loadSettingRecord(path, record))
        return unreadableSettingFile(path);

    // The page edits the record in memory only; the file changes once, after every change is taken
    // and the page accepts the input.
    page->setFileData(&record);
    for (auto assignment = positionals.begin() + 2; assignment != positionals.end(); ++assignment) {
        if (const std::optional<Refusal> refusal = applyChange(*page, *assignment))
            return cliFail(refusal->code, refusal->message);
    }
    reportAlerts(*page);
    if (const std::optional<ZLVMessage> message = page->validateUserInput())
        return cliFail(kExitInputError, message->englishText());
    page->populate();
    sealFileData(record);
    std::string reason;
    if (writeSettingFile(record, path, &reason))
        return unwritableFile(path, reason);
    return kExitOk;
}
