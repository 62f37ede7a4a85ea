/*
 * Turns the command line's words into render settings and tells whether an overlay is switched on.
 * Each setting has its own table of words, and one lookup template serves them all, so a new word
 * needs only a table entry. Because the tables are separate, the same word can stand in several of
 * them: "front" is a layout in one and a sound in another.
 */
#include "ZLVRenderSettings.h"

#include <algorithm>
#include <sstream>
#include <utility>

namespace {

// A plain scan that compares the whole word, case included: "pip" is found, "PIP" and "pi" are
// not. The array's length is part of the parameter type, so tables of different lengths fit
// without passing a count.
template <typename Value, std::size_t Count>
std::optional<Value> named(const std::pair<const char*, Value> (&table)[Count], const std::string& word)
{
    for (const auto& [name, value] : table) {
        if (word == name)
            return value;
    }
    return std::nullopt;
}

constexpr std::pair<const char*, ZLVRenderLayout> kLayouts[] = {
    {"pip", ZLVRenderLayout::PictureInPicture}, {"side", ZLVRenderLayout::SideBySide},
    {"stack", ZLVRenderLayout::Stacked},        {"front", ZLVRenderLayout::FrontOnly},
    {"rear", ZLVRenderLayout::RearOnly},
};
constexpr std::pair<const char*, ZLVPipCorner> kCorners[] = {
    {"tl", ZLVPipCorner::TopLeft}, {"tr", ZLVPipCorner::TopRight},
    {"bl", ZLVPipCorner::BottomLeft}, {"br", ZLVPipCorner::BottomRight},
};
constexpr std::pair<const char*, ZLVRenderSize> kSizes[] = {
    {"1080", ZLVRenderSize::Full1080}, {"720", ZLVRenderSize::Hd720}, {"source", ZLVRenderSize::Source},
};
constexpr std::pair<const char*, ZLVRenderSound> kSounds[] = {
    {"front", ZLVRenderSound::Front}, {"rear", ZLVRenderSound::Rear}, {"none", ZLVRenderSound::None},
};
constexpr std::pair<const char*, ZLVOverlay> kOverlays[] = {
    {"time", ZLVOverlay::Time}, {"speed", ZLVOverlay::Speed}, {"g", ZLVOverlay::GForce},
    {"map", ZLVOverlay::Map},   {"distance", ZLVOverlay::Distance},
};

} // namespace

bool ZLVRenderSettings::shows(ZLVOverlay overlay) const
{
    return std::find(overlays.begin(), overlays.end(), overlay) != overlays.end();
}

std::optional<ZLVRenderLayout> ZLVRenderSettings::layoutNamed(const std::string& word)
{
    return named(kLayouts, word);
}

std::optional<ZLVPipCorner> ZLVRenderSettings::cornerNamed(const std::string& word)
{
    return named(kCorners, word);
}

std::optional<ZLVRenderSize> ZLVRenderSettings::sizeNamed(const std::string& word)
{
    return named(kSizes, word);
}

std::optional<ZLVRenderSound> ZLVRenderSettings::soundNamed(const std::string& word)
{
    return named(kSounds, word);
}

std::optional<ZLVOverlay> ZLVRenderSettings::overlayNamed(const std::string& word)
{
    return named(kOverlays, word);
}

std::optional<std::vector<ZLVOverlay>> ZLVRenderSettings::overlaysNamed(const std::string& list)
{
    std::vector<ZLVOverlay> overlays;
    std::istringstream words(list);
    // Splitting at commas leaves an empty word between two adjacent ones, so "time,,map" is
    // refused. A comma at the very end yields no further word, so "time," gives just the time.
    for (std::string word; std::getline(words, word, ',');) {
        const std::optional<ZLVOverlay> overlay = overlayNamed(word);
        if (!overlay)
            return std::nullopt;
        // A repeat is dropped and the first place kept: "time,speed,time" gives time, speed.
        if (std::find(overlays.begin(), overlays.end(), *overlay) == overlays.end())
            overlays.push_back(*overlay);
    }
    if (overlays.empty())
        return std::nullopt;
    return overlays;
}
