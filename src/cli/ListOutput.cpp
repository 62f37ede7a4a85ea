#include "ListOutput.h"

#include <cerrno>
#include <cstdio>

namespace {

constexpr std::size_t kChunk = 64 * 1024;

} // namespace

ListOutput::ListOutput()
{
    // Room for the line that crosses the chunk's end.
    m_pending.reserve(kChunk + kChunk / 4);
}

void ListOutput::lineDone()
{
    if (m_pending.size() >= kChunk)
        flush();
}

int ListOutput::finish()
{
    flush();
    if (m_error == 0 && std::fflush(stdout) != 0)
        m_error = errno;
    return m_error;
}

void ListOutput::flush()
{
    // After a failed write the rest is not tried: the list is lost either way.
    if (m_error == 0 && std::fwrite(m_pending.data(), 1, m_pending.size(), stdout) != m_pending.size())
        m_error = errno;
    m_pending.clear();
}
