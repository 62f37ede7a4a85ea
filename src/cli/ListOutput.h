#pragma once

#include <cstddef>
#include <string>

// A long list written to standard output through one buffer of fixed size, written whenever
// it fills: a list built whole before writing would touch a fresh page of memory for every few
// dozen lines, and a process that lists once pays for every page it touches.
class ListOutput {
public:
    ListOutput();
    // The text not yet written; append one line at a time and call lineDone after each.
    std::string& text() { return m_pending; }
    void lineDone();
    // Writes the rest. The system's error number when a part of the list could not be
    // written, else 0.
    int finish();

private:
    void flush();

    std::string m_pending;
    int m_error = 0;
};
