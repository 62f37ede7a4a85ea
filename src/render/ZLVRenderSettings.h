#pragma once

#include <optional>
#include <string>
#include <vector>

// How a drive is rendered into one video: which pictures where, what is drawn over them, how
// large, and whose sound. The command line and the export window choose from the same words.
enum class ZLVRenderLayout { PictureInPicture, SideBySide, Stacked, FrontOnly, RearOnly };
enum class ZLVPipCorner { TopLeft, TopRight, BottomLeft, BottomRight };
enum class ZLVRenderSize { Full1080, Hd720, Source };
enum class ZLVRenderSound { Front, Rear, None };
enum class ZLVOverlay { Time, Speed, GForce, Map, Distance };

struct ZLVRenderSettings {
    ZLVRenderLayout layout = ZLVRenderLayout::PictureInPicture;
    ZLVPipCorner corner = ZLVPipCorner::BottomRight;
    ZLVRenderSize size = ZLVRenderSize::Full1080;
    ZLVRenderSound sound = ZLVRenderSound::Front;
    std::vector<ZLVOverlay> overlays{ZLVOverlay::Time, ZLVOverlay::Speed, ZLVOverlay::GForce, ZLVOverlay::Map,
                                     ZLVOverlay::Distance};

    bool shows(ZLVOverlay overlay) const;

    // The words of the command line ("pip", "tr", "720", "rear", "speed"); nothing for another word.
    static std::optional<ZLVRenderLayout> layoutNamed(const std::string& word);
    static std::optional<ZLVPipCorner> cornerNamed(const std::string& word);
    static std::optional<ZLVRenderSize> sizeNamed(const std::string& word);
    static std::optional<ZLVRenderSound> soundNamed(const std::string& word);
    static std::optional<ZLVOverlay> overlayNamed(const std::string& word);
    // "time,speed,map": each overlay once; nothing when a word is unknown or the list is empty.
    static std::optional<std::vector<ZLVOverlay>> overlaysNamed(const std::string& list);
};
