// Splitting of the command-line tail into the -javahome override and the application's arguments.
#pragma once

// What a command-line tail holds, pointing into it: the -javahome override's value, from its start
// to its end, where its delimiter (or the tail's NUL) stands (null without the option; it may be
// empty), and the application's arguments to the tail's end (null for none, never empty).
template <typename Char>
struct CommandLineParts {
    Char* javaHome;
    Char* javaHomeEnd;
    Char* arguments;
};

// For wchar_t, the launcher's, and char.
template <typename Char>
CommandLineParts<Char> splitCommandLine(Char* text);

// The command line without the program's own name and the blanks after it, as the platform's
// GUI entry receives it: the name ends at the first character at or below the blank that stands
// outside quotes (each quote toggles), and every such character after it is skipped.
template <typename Char>
Char* commandLineTail(Char* commandLine);
