// Only the space counts as a blank here: a tab belongs to the word it stands in.
#include "command_line.h"

namespace {

template <typename Char>
Char* skipBlanks(Char* at) {
    while (*at == ' ') ++at;
    return at;
}

// Whether the text starts with the option, letter for letter; the comparison ends at the text's
// NUL, so a short line is never read past its end.
template <typename Char>
bool startsWithOption(const Char* at) {
    for (const char* option = "-javahome"; *option != '\0'; ++option, ++at) {
        if (*at != static_cast<unsigned char>(*option)) return false;
    }
    return true;
}

// Blanks, tabs and the control characters all end a program name, as the platform's own start-up
// code decides.
template <typename Char>
bool endsProgramName(Char c) {
    return static_cast<unsigned>(c) <= ' ';  // a char from 0x80 up is negative: far above
}

}  // namespace

template <typename Char>
CommandLineParts<Char> splitCommandLine(Char* text) {
    CommandLineParts<Char> parts = {nullptr, nullptr, nullptr};
    if (text == nullptr) return parts;
    Char* at = skipBlanks(text);
    if (startsWithOption(at)) {
        at = skipBlanks(at + 9);  // the option's letters
        Char delimiter = ' ';
        if (*at == '"') {
            delimiter = '"';
            ++at;
        }
        parts.javaHome = at;
        while (*at != '\0' && *at != delimiter) ++at;
        parts.javaHomeEnd = at;
        // An unclosed quote lets the value run to the end of the line, leaving no arguments.
        if (*at == delimiter) at = skipBlanks(at + 1);
    }
    if (*at != '\0') parts.arguments = at;
    return parts;
}

template <typename Char>
Char* commandLineTail(Char* commandLine) {
    if (commandLine == nullptr) return nullptr;
    Char* at = commandLine;
    // Quotes may stand anywhere in the name (C:\"My Disc"\launcher.exe) and each one toggles.
    for (bool quoted = false; *at != '\0' && (quoted || !endsProgramName(*at)); ++at) {
        if (*at == '"') quoted = !quoted;
    }
    while (*at != '\0' && endsProgramName(*at)) ++at;
    return at;
}

template CommandLineParts<char> splitCommandLine(char*);
template CommandLineParts<wchar_t> splitCommandLine(wchar_t*);
template char* commandLineTail(char*);
template wchar_t* commandLineTail(wchar_t*);
