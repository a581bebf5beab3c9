// Security descriptors as Windows hands them out, built for the native tests: SIDs, access lists
// and self-relative descriptors.
#pragma once

#include <stdint.h>

#include <string>
#include <vector>

typedef std::vector<uint8_t> Bytes;

// S-1-5-21-0-0-0-1000, the user, as Wine names its user; S-1-5-21-0-0-0-1001, another user;
// Everyone, S-1-1-0; Users, S-1-5-32-545; anonymous, S-1-5-7 (a stranger's file under Wine);
// SYSTEM; Administrators; TrustedInstaller.
// clang-format off
const Bytes userSid = {1, 5, 0, 0, 0, 0, 0, 5, 21, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xE8, 3, 0, 0};
const Bytes otherUser = {1, 5, 0, 0, 0, 0, 0, 5, 21, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xE9, 3, 0, 0};
const Bytes everyone = {1, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0};
const Bytes users = {1, 2, 0, 0, 0, 0, 0, 5, 32, 0, 0, 0, 0x21, 2, 0, 0};
const Bytes anonymous = {1, 1, 0, 0, 0, 0, 0, 5, 7, 0, 0, 0};
const Bytes systemSid = {1, 1, 0, 0, 0, 0, 0, 5, 18, 0, 0, 0};
const Bytes administrators = {1, 2, 0, 0, 0, 0, 0, 5, 32, 0, 0, 0, 0x20, 2, 0, 0};
const Bytes trustedInstaller = {1, 6, 0, 0, 0, 0, 0, 5, 80, 0, 0, 0, 0xB5, 0x89, 0xFB, 0x38,
                                0x19, 0x84, 0xC2, 0xCB, 0x5C, 0x6C, 0x23, 0x6D, 0x57, 0x00,
                                0x77, 0x6E, 0xC0, 0x02, 0x64, 0x87};
// clang-format on

const uint32_t readAndRun = 0x1200A9;  // FILE_GENERIC_READ | FILE_GENERIC_EXECUTE
const uint32_t allAccess = 0x1F01FF;   // FILE_ALL_ACCESS

struct Ace {
    uint8_t type, flags;
    uint32_t mask;
    Bytes sid;
};

inline void put32(Bytes& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

// A self-relative descriptor: header, owner, then the access list; without SE_DACL_PRESENT where
// `present` is false, or with a null list.
inline Bytes descriptor(const Bytes& owner, const std::vector<Ace>& aces, bool present = true,
                        bool nullList = false) {
    Bytes d(20, 0);
    d[0] = 1;
    d[2] = present ? 0x04 : 0;
    d[3] = 0x80;
    put32(d, 4, 20);
    d.insert(d.end(), owner.begin(), owner.end());
    if (present && !nullList) {
        const size_t list = d.size();
        put32(d, 16, static_cast<uint32_t>(list));
        d.resize(list + 8, 0);
        d[list] = 2;
        d[list + 4] = static_cast<uint8_t>(aces.size());
        for (const Ace& a : aces) {
            const size_t at = d.size();
            d.resize(at + 8, 0);
            d[at] = a.type;
            d[at + 1] = a.flags;
            d[at + 2] = static_cast<uint8_t>(8 + a.sid.size());
            put32(d, at + 4, a.mask);
            d.insert(d.end(), a.sid.begin(), a.sid.end());
        }
        d[list + 2] = static_cast<uint8_t>(d.size() - list);
    }
    return d;
}

// A folder or file that only its owner, the user, may change; everyone may read it.
inline Bytes ownedByUser() {
    return descriptor(userSid, {{0, 0x13, allAccess, userSid}, {0, 0x13, readAndRun, everyone}});
}

// A folder or file of a stranger's, as Wine tells one that another Unix user owns.
inline Bytes strangersOwn() {
    return descriptor(anonymous, {{0, 0x13, allAccess, anonymous}});
}

// S-1-5-21-0-0-0-1000.
inline std::string sidText(const uint8_t* sid) {
    if (sid == nullptr) return "none";
    std::string text = "S-1-" + std::to_string(sid[7]);
    for (int i = 0; i < sid[1]; ++i) {
        text += "-" + std::to_string(sid[8 + 4 * i] | sid[9 + 4 * i] << 8 | sid[10 + 4 * i] << 16 |
                                     static_cast<uint32_t>(sid[11 + 4 * i]) << 24);
    }
    return text;
}
