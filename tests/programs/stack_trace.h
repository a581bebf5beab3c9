// The stack trace a stand-in runtime writes to its error output for stderr-bytes=N, which the
// tests compare the launcher's log with, line for line.
#pragma once

#include <stddef.h>

#include <string>

// Lines of a stack trace's length, cut at exactly `bytes`.
inline std::string standInTrace(size_t bytes) {
    std::string text;
    for (int line = 0; text.size() < bytes; ++line) {
        text += "\tat com.quarvel.browser.Frame" + std::to_string(line) +
                ".open(Frame.java:" + std::to_string(100 + line % 900) + ")\r\n";
    }
    text.resize(bytes);
    return text;
}
