// Any command line, of any length and content, is split without reading outside its buffer, and
// what it yields points inside that buffer.
#include <stdint.h>

#include <initializer_list>
#include <stdlib.h>
#include <string.h>

#include "startup/core/command_line.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // An exactly sized heap copy, so that ASan catches a read one byte past the NUL.
    char* text = static_cast<char*>(malloc(size + 1));
    memcpy(text, data, size);
    text[size] = '\0';
    const size_t length = strlen(text);
    const CommandLineParts<char> parts = splitCommandLine(text);
    for (char* p : {parts.javaHome, parts.javaHomeEnd, parts.arguments}) {
        if (p != nullptr && (p < text || p > text + length)) abort();
    }
    if ((parts.javaHome == nullptr) != (parts.javaHomeEnd == nullptr) ||
        parts.javaHomeEnd < parts.javaHome) {
        abort();
    }
    if (parts.arguments != nullptr && (parts.arguments[0] == '\0' || parts.arguments[0] == ' ')) {
        abort();
    }
    free(text);
    return 0;
}
