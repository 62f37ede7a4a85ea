/*
 * Keeps a recording's label, serial and import time in a small text note beside it and reads them
 * back. Writing escapes the two texts so that each stays on its own line; reading splits the note
 * at its line breaks first and undoes the escapes only afterwards. The recording is filled in
 * last, once all three keys are found and the time has parsed.
 */
#include "LibraryOrigin.h"

#include "library/RecordingName.h"
#include "platform/AtomicFileWrite.h"

#include <cstdlib>
#include <fstream>
#include <map>

namespace {

// Far more than a label, a serial and a time take; a longer file is no note of ours.
constexpr std::streamsize kLongestNote = 4096;

// Doubling the backslashes keeps a backslash followed by n in a value distinct from a line break,
// which becomes a single backslash and n.
std::string escaped(const std::string& value)
{
    std::string text;
    for (const char c : value) {
        if (c == '\\')
            text += "\\\\";
        else if (c == '\n')
            text += "\\n";
        else
            text += c;
    }
    return text;
}

std::string unescaped(const std::string& text)
{
    std::string value;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A lone backslash at the very end has no partner and is kept as it stands.
        if (text[i] == '\\' && i + 1 < text.size()) {
            ++i;
            value += text[i] == 'n' ? '\n' : text[i];
        } else {
            value += text[i];
        }
    }
    return value;
}

} // namespace

std::string LibraryOrigin::pathOf(const std::string& recordingPath)
{
    return std::string(RecordingName::parentPath(recordingPath)) + "/."
        + std::string(RecordingName::lastComponent(recordingPath)) + ".origin";
}

std::string LibraryOrigin::write(const std::string& recordingPath, const LibraryRecording& recording)
{
    return writeFileAtomically(pathOf(recordingPath), "label=" + escaped(recording.sourceLabel) + "\nserial="
                                                          + escaped(recording.sourceSerial) + "\nimported="
                                                          + std::to_string(recording.importedAt) + "\n");
}

bool LibraryOrigin::read(const std::string& recordingPath, LibraryRecording& recording)
{
    std::ifstream file(pathOf(recordingPath), std::ios::binary);
    if (!file)
        return false;
    // One byte over the limit is asked for, so a note of 4096 bytes passes and one of 4097 is
    // refused instead of being cut short.
    std::string text(static_cast<std::size_t>(kLongestNote) + 1, '\0');
    file.read(text.data(), kLongestNote + 1);
    if (file.gcount() > kLongestNote)
        return false;
    text.resize(static_cast<std::size_t>(file.gcount()));

    std::map<std::string, std::string> values;
    for (std::size_t from = 0; from < text.size();) {
        std::size_t end = text.find('\n', from);
        if (end == std::string::npos)
            end = text.size();
        const std::string line = text.substr(from, end - from);
        // Only the first equals sign splits the line, so a label may contain more of them.
        if (const std::size_t equals = line.find('='); equals != std::string::npos)
            values[line.substr(0, equals)] = line.substr(equals + 1);
        from = end + 1;
    }
    // An empty time is refused here because strtoll would turn it into 0 and still stop at the
    // terminator, passing the check below.
    const auto imported = values.find("imported");
    if (imported == values.end() || imported->second.empty())
        return false;
    char* end = nullptr;
    const long long seconds = std::strtoll(imported->second.c_str(), &end, 10);
    if (*end != '\0' || !values.count("label") || !values.count("serial"))
        return false;
    recording.sourceLabel = unescaped(values["label"]);
    recording.sourceSerial = unescaped(values["serial"]);
    recording.importedAt = seconds;
    return true;
}
