/*
 * Follows one seek through a list of the pictures shown before it: a player's entry is emptied
 * when it shows another picture or fails, and the seek settles once no entry holds a value.
 */
#include "ZLVSeekSettling.h"

#include <algorithm>
#include <utility>

quint64 ZLVSeekSettling::start(std::vector<std::optional<quint64>> picturesBefore)
{
    m_waiting = std::move(picturesBefore);
    m_settling = true;
    return ++m_seek;
}

bool ZLVSeekSettling::pictureShown(std::size_t player, quint64 picture)
{
    // An entry already emptied equals no picture, so further pictures from that player pass on to
    // forget() harmlessly.
    if (!m_settling || player >= m_waiting.size() || m_waiting[player] == picture)
        return false;
    return forget(player);
}

bool ZLVSeekSettling::forget(std::size_t player)
{
    if (!m_settling || player >= m_waiting.size())
        return false;
    m_waiting[player].reset();
    const bool allMoved = std::none_of(m_waiting.begin(), m_waiting.end(),
                                       [](const std::optional<quint64>& before) { return before.has_value(); });
    if (allMoved)
        m_settling = false;
    return allMoved;
}

bool ZLVSeekSettling::limitReached(quint64 seek)
{
    return seek == m_seek && stop();
}

bool ZLVSeekSettling::stop()
{
    m_waiting.clear();
    return std::exchange(m_settling, false);
}
