#include "object_rights.h"

#include <string.h>

namespace {

// SYSTEM, the Administrators group and TrustedInstaller: S-1-5-18, S-1-5-32-544 and
// S-1-5-80-956008885-3418522649-1831038044-1853292631-2271478464, each led by its length. A SID is
// its revision 1, the count of its sub-authorities, its authority in six bytes (most significant
// first), then each sub-authority in four (least significant first). A private descriptor grants
// the first two beside the user.
// clang-format off
const uint8_t trustedSids[] = {
    12, 1, 1, 0, 0, 0, 0, 0, 5, 18, 0, 0, 0,
    16, 1, 2, 0, 0, 0, 0, 0, 5, 32, 0, 0, 0, 0x20, 0x02, 0, 0,
    32, 1, 6, 0, 0, 0, 0, 0, 5, 80, 0, 0, 0, 0xB5, 0x89, 0xFB, 0x38, 0x19, 0x84, 0xC2, 0xCB,
    0x5C, 0x6C, 0x23, 0x6D, 0x57, 0x00, 0x77, 0x6E, 0xC0, 0x02, 0x64, 0x87,
    0};
// clang-format on

// Windows keeps its numbers least significant byte first, as the machines the core runs on do.
uint32_t load32(const uint8_t* at) {
    uint32_t value;
    memcpy(&value, at, sizeof value);
    return value;
}
uint16_t load16(const uint8_t* at) {
    uint16_t value;
    memcpy(&value, at, sizeof value);
    return value;
}

bool sameSid(const uint8_t* a, size_t aLength, const uint8_t* b, size_t bLength) {
    return aLength > 0 && aLength == bLength && memcmp(a, b, aLength) == 0;
}

// FILE_WRITE_DATA (add a file), FILE_APPEND_DATA (add a folder), FILE_WRITE_EA, FILE_DELETE_CHILD,
// FILE_WRITE_ATTRIBUTES, DELETE, WRITE_DAC, WRITE_OWNER, GENERIC_ALL and GENERIC_WRITE.
const uint32_t changeRights =
    0x2 | 0x4 | 0x10 | 0x40 | 0x100 | 0x10000 | 0x40000 | 0x80000 | 0x10000000 | 0x40000000;
const uint8_t inheritOnly = 0x08;  // INHERIT_ONLY_ACE: for what is made inside, not for the object

}  // namespace

size_t sidLength(const uint8_t* sid, size_t room) {
    const size_t length = room >= 8 && sid[0] == 1 ? 8 + 4 * size_t{sid[1]} : 0;
    return length <= room && length <= sidBytesLimit ? length : 0;
}

bool trustedSid(const uint8_t* sid, size_t length, const uint8_t* user, size_t userLength) {
    for (const uint8_t* trusted = trustedSids; trusted[0] != 0; trusted += 1 + trusted[0]) {
        if (sameSid(sid, length, trusted + 1, trusted[0])) return true;
    }
    return sameSid(sid, length, user, userLength);
}

// SECURITY_DESCRIPTOR_RELATIVE: revision 1, a byte, the control flags (SE_SELF_RELATIVE among
// them), then the offsets of the owner, group, system and access lists. ACL: revision, a byte, its
// size, the count of its entries, two bytes. Each entry: its type, flags and size, then for those
// that allow or deny, the mask and the SID.
RightsFinding judgeRights(const uint8_t* d, size_t length, const uint8_t* user, size_t userLength) {
    if (length < 20 || d[0] != 1 || (d[3] & 0x80) == 0) return {rightsUnknown, nullptr};
    const uint32_t ownerAt = load32(d + 4), listAt = load32(d + 16);
    const size_t ownerLength = ownerAt < length ? sidLength(d + ownerAt, length - ownerAt) : 0;
    if (ownerLength == 0) return {rightsUnknown, nullptr};
    if (!trustedSid(d + ownerAt, ownerLength, user, userLength))
        return {ownerUntrusted, d + ownerAt};
    // SE_DACL_PRESENT, and a list: without either, everyone may do everything.
    if ((d[2] & 0x4) == 0 || listAt == 0) return {noAccessList, nullptr};
    if (listAt > length - 8 || load16(d + listAt + 2) > length - listAt) {
        return {rightsUnknown, nullptr};
    }
    const uint8_t* ace = d + listAt + 8;
    const uint8_t* end = d + listAt + load16(d + listAt + 2);
    for (unsigned count = load16(d + listAt + 4); count > 0; --count) {
        const size_t size = end - ace >= 4 ? load16(ace + 2) : 0;
        if (size < 8 || size > static_cast<size_t>(end - ace)) return {rightsUnknown, nullptr};
        // The entries that deny (ACCESS_DENIED_ACE_TYPE and its object and callback forms), and
        // those for what is made inside alone (INHERIT_ONLY_ACE), grant the object nothing.
        const bool denies = ace[0] == 1 || ace[0] == 6 || ace[0] == 0xA || ace[0] == 0xC;
        if (!denies && (ace[1] & inheritOnly) == 0 && (load32(ace + 4) & changeRights) != 0) {
            // Only ACCESS_ALLOWED_ACE_TYPE and its callback form keep their SID right after the
            // mask; the object forms are for the directory's objects, not for files.
            const size_t who = ace[0] == 0 || ace[0] == 9 ? sidLength(ace + 8, size - 8) : 0;
            if (who == 0) return {rightsUnknown, nullptr};
            if (!trustedSid(ace + 8, who, user, userLength)) return {othersMayChange, ace + 8};
        }
        ace += size;
    }
    return {rightsSound, nullptr};
}

size_t privateDescriptor(uint8_t* buffer, const uint8_t* user, size_t userLength) {
    if (userLength == 0 || sidLength(user, userLength) != userLength) return 0;
    // Self-relative, its access list present and protected from inheritance, right behind it:
    // revision 2, three entries, each ACCESS_ALLOWED_ACE_TYPE for the object alone with
    // FILE_ALL_ACCESS: the user's, SYSTEM's and the administrators'.
    memset(buffer, 0, 28);
    buffer[0] = 1;
    buffer[2] = 0x04;  // SE_DACL_PRESENT
    buffer[3] = 0x90;  // SE_SELF_RELATIVE, SE_DACL_PROTECTED
    buffer[16] = 20;
    buffer[20] = 2;
    buffer[24] = 3;
    size_t at = 28;
    const uint8_t* sid = user;
    size_t length = userLength;
    const uint8_t* next = trustedSids;  // SYSTEM, then the administrators
    for (int entries = 0; entries < 3; ++entries) {
        const uint8_t entry[8] = {0, 0, static_cast<uint8_t>(8 + length), 0, 0xFF, 0x01, 0x1F, 0};
        memcpy(buffer + at, entry, 8);
        memcpy(buffer + at + 8, sid, length);
        at += 8 + length;
        sid = next + 1;
        length = next[0];
        next = sid + length;
    }
    buffer[22] = static_cast<uint8_t>(at - 20);
    return at;
}
