/*
 * Turns the arguments into a request, looks the device up among the volumes the system source
 * lists, and hands the match to ZLVCardFormatter, which reports its progress through a callback.
 * The formatter is reached only after the device has matched a listed volume and --yes was given;
 * a failure before that ends the command through cliFail. The closing text is built from the
 * format report and goes to standard output on success, or becomes the failure message otherwise.
 */
#include "CliCommands.h"
#include "CliSupport.h"

#include "maintenance/ZLVCardFormatter.h"
#include "platform/ZLVVolumeSource.h"
#include "settings/ZLVMessage.h"

#include <QCoreApplication>

#include <iostream>
#include <optional>

namespace {

const char kFormatUsage[] = "usage: zelvo format DEVICE [--yes]";

struct FormatRequest {
    std::string device;
    bool confirmed = false;
};

std::optional<FormatRequest> parsedRequest(const CliArgs& args)
{
    FormatRequest request;
    for (const std::string& argument : args) {
        // Each part is accepted once: a second --yes, a second device or an unknown dashed word
        // falls through to the usage error.
        if (argument == "--yes" && !request.confirmed)
            request.confirmed = true;
        else if (argument.rfind("-", 0) != 0 && request.device.empty())
            request.device = argument;
        else
            return std::nullopt;
    }
    if (request.device.empty())
        return std::nullopt;
    return request;
}

QString englishText(const QString& key)
{
    return QString::fromStdString(ZLVMessage{key.toStdString(), {}}.englishText());
}

std::string describe(const TKUSBDiskEntity& volume)
{
    return (volume.deviceFilePath() + QLatin1Char(' ') + volume.displayString() + QStringLiteral(" at ")
            + volume.mountedURL())
        .toStdString();
}

} // namespace

// zelvo format DEVICE [--yes]: erases the listed USB volume DEVICE (its name as `zelvo volumes`
// shows it) for the camera, keeping its config.bin, and prints each step. Without --yes it only
// names the volume it would erase.
int runFormatCommand(const CliArgs& args)
{
    const std::optional<FormatRequest> request = parsedRequest(args);
    if (!request)
        return cliFail(kExitUsage, kFormatUsage);
    const auto application = cliApplicationIfNone();
    const std::unique_ptr<ZLVVolumeSource> source = ZLVVolumeSource::systemSource();
    const ZLVVolumeList list = source->listVolumes();
    // Checked before the lookup, so that a failed listing is not reported as an unknown device.
    if (!list.error.isEmpty())
        return cliFail(kExitInputError, list.error.toStdString());
    const std::optional<TKUSBDiskEntity> volume =
        ZLVCardFormatter::volumeWithDevice(list.volumes, QString::fromStdString(request->device));
    if (!volume)
        return cliFail(kExitInputError, request->device + " is not a listed USB volume (see zelvo volumes)");
    if (!request->confirmed)
        return cliFail(kExitUsage, "would erase " + describe(*volume) + "; add --yes to format it");

    // The callback ends each line with std::endl, whose flush shows a step while the formatting
    // goes on.
    const ZLVCardFormatReport report = ZLVCardFormatter(*source).format(*volume, [](ZLVFormatStep step) {
        std::cout << formatStepText(step).toStdString() << std::endl;
    });
    const std::string alert = (report.alertTitle(englishText) + QLatin1Char('\n') + report.alertText(englishText)).toStdString();
    if (!report.succeeded())
        return cliFail(kExitInputError, alert);
    std::cout << alert << '\n';
    return kExitOk;
}
