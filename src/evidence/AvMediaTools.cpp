#include "AvMediaTools.h"

#include "evidence/ClipCopier.h"
#include "evidence/StillGrabber.h"

extern "C" {
#include <libavutil/log.h>
}

ZLVClipResult AvMediaTools::copyClip(const std::string& source, const std::string& target, double fromSeconds,
                                     double toSeconds, const std::function<void(double)>& progress,
                                     const std::function<bool()>& cancelled) const
{
    return ClipCopier(progress, cancelled).copy(source, target, fromSeconds, toSeconds);
}

ZLVStill AvMediaTools::stillAt(const std::string& source, double seconds) const
{
    return StillGrabber::stillAt(source, seconds);
}

ZLVMediaTools* zelvoCreateMediaTools()
{
    // Damaged input is reported through the results; the libraries' own messages would only
    // fill the terminal.
    av_log_set_level(AV_LOG_FATAL);
    return new AvMediaTools;
}
