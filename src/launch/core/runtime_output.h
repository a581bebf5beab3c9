// What a runtime wrote to its error output during one start, as the log keeps it: all of it up to
// 8 KiB; beyond that its first 4 KiB and its last 4 KiB, and how many bytes lay between them.
#pragma once

#include <stddef.h>
#include <stdint.h>

const size_t runtimeOutputPart = 4096;  // the first and the last part kept

// Zero-initialised it holds nothing; so does it after clear().
struct RuntimeOutput {
    char kept[2 * runtimeOutputPart];  // the first part, then the last one (a ring until arranged)
    uint32_t total;                    // bytes written in all (up to 4 GiB)

    void clear() { total = 0; }
    void add(const char* bytes, size_t count);
    // Puts the last part in order behind the first, once, when the writing is over: kept then
    // holds the first min(total, 8 KiB) bytes in order, or when more were written, the first
    // 4 KiB and then the last 4 KiB.
    void arrange();
    uint32_t leftOut() const { return total > sizeof kept ? total - sizeof kept : 0; }
};

// Where more was written than kept, the first part ends after its last line end where one lies
// within `lineNear` bytes of its end, and the last part begins after its first line end within as
// many bytes of its start; else each is cut next to its nearest byte below 0x40 (a blank, a digit,
// a sign). Whatever the code page the runtime wrote in, that byte is a letter of its own: in the
// double-byte code pages a letter's second byte may look like anything from 0x40 up, and in UTF-8
// every byte of a letter beyond ASCII is 0x80 or more. Neither part then begins or ends in half a
// letter.
const size_t lineNear = 256;
// Of a part of runtimeOutputPart bytes.
size_t keptHeadLength(const char* head);
size_t keptTailStart(const char* tail);
