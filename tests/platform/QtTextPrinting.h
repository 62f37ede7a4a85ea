#pragma once

#include <QByteArray>
#include <QString>

#include <ostream>

// Failure messages show Qt texts as text, not as lists of code units.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

inline void PrintTo(const QByteArray& bytes, std::ostream* out)
{
    *out << '"' << bytes.toStdString() << '"';
}
