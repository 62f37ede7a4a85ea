#pragma once

#include <stdexcept>
#include <string>

// A failure of the library's index, with SQLite's result code: a busy or damaged index is told
// apart from other failures by it.
class SqliteError : public std::runtime_error {
public:
    SqliteError(int code, const std::string& message) : std::runtime_error(message), m_code(code) {}
    int code() const { return m_code; }
    // The primary result code: SQLITE_BUSY, SQLITE_CORRUPT, SQLITE_NOTADB...
    int primaryCode() const { return m_code & 0xff; }

private:
    int m_code;
};
