/*
 * Runs one prepared SQLite statement and turns SQLite's result codes into SqliteError. A caller
 * binds values, calls step() until it returns false, and reads columns of the current row in
 * between; reset() then readies the statement for new values. The readers count columns from 0,
 * and they hold good only after step() has returned true.
 */
#include "SqliteStatement.h"

#include "SqliteError.h"

#include <sqlite3.h>

SqliteStatement::SqliteStatement(sqlite3* database, std::string_view sql) : m_database(database)
{
    const int result = sqlite3_prepare_v2(database, sql.data(), static_cast<int>(sql.size()), &m_statement, nullptr);
    // A constructor that throws gets no destructor call, and none is needed: SQLite leaves the
    // statement null when preparing fails.
    if (result != SQLITE_OK)
        throw SqliteError(sqlite3_extended_errcode(database), sqlite3_errmsg(database));
}

SqliteStatement::~SqliteStatement()
{
    sqlite3_finalize(m_statement);
}

namespace {

void check(sqlite3* database, int result)
{
    if (result != SQLITE_OK)
        throw SqliteError(sqlite3_extended_errcode(database), sqlite3_errmsg(database));
}

} // namespace

SqliteStatement& SqliteStatement::bind(int index, std::int64_t value)
{
    check(m_database, sqlite3_bind_int64(m_statement, index, value));
    return *this;
}

SqliteStatement& SqliteStatement::bind(int index, double value)
{
    check(m_database, sqlite3_bind_double(m_statement, index, value));
    return *this;
}

SqliteStatement& SqliteStatement::bind(int index, const std::string& text)
{
    // SQLITE_TRANSIENT makes SQLite copy the bytes during the call, so the text may be a
    // temporary.
    check(m_database, sqlite3_bind_text(m_statement, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT));
    return *this;
}

SqliteStatement& SqliteStatement::bindBlob(int index, const void* bytes, std::size_t size)
{
    check(m_database, sqlite3_bind_blob64(m_statement, index, bytes, size, SQLITE_TRANSIENT));
    return *this;
}

SqliteStatement& SqliteStatement::bindNull(int index)
{
    check(m_database, sqlite3_bind_null(m_statement, index));
    return *this;
}

bool SqliteStatement::step()
{
    const int result = sqlite3_step(m_statement);
    if (result == SQLITE_ROW)
        return true;
    if (result == SQLITE_DONE)
        return false;
    // Code and message are read before the reset, because a later call on the connection can
    // replace them.
    const int code = sqlite3_extended_errcode(m_database);
    const std::string message = sqlite3_errmsg(m_database);
    sqlite3_reset(m_statement);
    throw SqliteError(code, message);
}

void SqliteStatement::run()
{
    while (step()) {
    }
    // The bindings go too, so each run needs its values bound again.
    reset();
}

void SqliteStatement::reset()
{
    sqlite3_reset(m_statement);
    sqlite3_clear_bindings(m_statement);
}

bool SqliteStatement::isNull(int column) const
{
    return sqlite3_column_type(m_statement, column) == SQLITE_NULL;
}

std::int64_t SqliteStatement::integer(int column) const
{
    return sqlite3_column_int64(m_statement, column);
}

double SqliteStatement::real(int column) const
{
    return sqlite3_column_double(m_statement, column);
}

std::string SqliteStatement::text(int column) const
{
    const unsigned char* text = sqlite3_column_text(m_statement, column);
    return text ? std::string(reinterpret_cast<const char*>(text), sqlite3_column_bytes(m_statement, column))
                : std::string();
}

std::string_view SqliteStatement::blob(int column) const
{
    // The view points into SQLite's own memory and ends with the next step, reset or destruction;
    // copy what must last longer.
    const void* bytes = sqlite3_column_blob(m_statement, column);
    return bytes ? std::string_view(static_cast<const char*>(bytes), sqlite3_column_bytes(m_statement, column))
                 : std::string_view();
}
