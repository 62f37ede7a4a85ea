/*
 * Writes a clock text to the file named on the command line and echoes the same text to stdout.
 * The arguments become a request, the request becomes the text, and the file is written only once
 * both have succeeded, so a usage fault returns before the output path is touched.
 */
#include "CliCommands.h"
#include "CliSupport.h"

#include "maintenance/TimesetFile.h"

#include <QDateTime>
#include <QFile>

#include <iostream>
#include <optional>

namespace {

struct TimesetRequest {
    std::string outputPath;
    std::optional<std::string> typedMoment; // none: now
};

// The request, or none after reporting a usage fault.
std::optional<TimesetRequest> parsedRequest(const CliArgs& args)
{
    TimesetRequest request;
    for (std::size_t i = 0; i < args.size(); ++i) {
        // An --at that comes last or a second time fails this test, and its leading dash fails the
        // next one, so it ends as a usage fault. The ++i below consumes the value, which is
        // therefore not read as the output path.
        if (args[i] == "--at" && i + 1 < args.size() && !request.typedMoment)
            request.typedMoment = args[++i];
        else if (args[i].rfind("-", 0) != 0 && request.outputPath.empty())
            request.outputPath = args[i];
        else
            return std::nullopt;
    }
    if (request.outputPath.empty())
        return std::nullopt;
    return request;
}

std::optional<std::string> clockText(const TimesetRequest& request)
{
    if (request.typedMoment)
        return parsedTimesetText(*request.typedMoment);
    // The clock is read once, so date and time belong to the same instant even around midnight.
    const QDateTime now = QDateTime::currentDateTime();
    return timesetText(now.date(), now.time());
}

} // namespace

// zelvo timeset OUT [--at "YYYY/MM/DD HH:MM:SS"]: writes the camera's clock file, by default
// with the computer's local time now.
int runTimesetCommand(const CliArgs& args)
{
    const std::optional<TimesetRequest> request = parsedRequest(args);
    if (!request)
        return cliFail(kExitUsage, "usage: zelvo timeset OUT [--at \"YYYY/MM/DD HH:MM:SS\"]");
    const std::optional<std::string> text = clockText(*request);
    if (!text)
        return cliFail(kExitUsage, "not a moment in the form YYYY/MM/DD HH:MM:SS: " + request->typedMoment.value_or("now"));
    const QString error = writeTimesetFile(QFile::decodeName(request->outputPath.c_str()), *text);
    if (!error.isEmpty())
        return cliFail(kExitInputError, error.toStdString());
    std::cout << *text << '\n';
    return kExitOk;
}
