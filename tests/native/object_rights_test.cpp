#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "descriptor_bytes.h"
#include "launch/core/object_rights.h"

namespace {

RightsFinding judged(const Bytes& d) {
    return judgeRights(d.data(), d.size(), userSid.data(), userSid.size());
}

const uint8_t inheritOnly = 0x08, inherited = 0x13;  // with OBJECT_INHERIT, CONTAINER_INHERIT

// Program Files as Windows sets it up, and the rights another user may hold: each right to change
// a file or folder, given to anyone but the trusted, refuses it; reading, entries for what is made
// inside alone and entries that deny do not.
TEST(ObjectRights, EveryRightToChangeGivenToAnyoneElseRefuses) {
    const std::vector<Ace> programFiles = {
        {0, 0, allAccess, trustedInstaller},
        {0, inherited, 0x1301BF, systemSid},
        {0, inherited, 0x1301BF, administrators},
        {0, inherited, readAndRun, users},
        {0, inheritOnly | 3, 0x10000000, {1, 1, 0, 0, 0, 0, 0, 3, 0, 0, 0, 0}}};
    EXPECT_EQ(judged(descriptor(trustedInstaller, programFiles)).verdict, rightsSound);
    const struct {
        const char* right;
        uint32_t mask;
    } rights[] = {{"write data, add a file", 0x2},     {"append data, add a folder", 0x4},
                  {"write extended attributes", 0x10}, {"delete children", 0x40},
                  {"write attributes", 0x100},         {"delete", 0x10000},
                  {"change the access list", 0x40000}, {"change the owner", 0x80000},
                  {"all rights", 0x10000000},          {"generic write", 0x40000000}};
    for (const auto& r : rights) {
        for (const Bytes* who : {&everyone, &users, &otherUser}) {
            std::vector<Ace> aces = programFiles;
            aces.push_back({0, inherited, readAndRun | r.mask, *who});
            const Bytes d = descriptor(systemSid, aces);
            const RightsFinding found = judged(d);
            EXPECT_EQ(found.verdict, othersMayChange) << r.right;
            EXPECT_EQ(sidText(found.who), sidText(who->data())) << r.right;
            // The same right for what is made inside alone, or denied, refuses nothing; given to
            // the user (an allowed callback entry), neither.
            aces.back().flags = inheritOnly | 3;
            EXPECT_EQ(judged(descriptor(systemSid, aces)).verdict, rightsSound) << r.right;
            aces.back() = {1, 0, r.mask, *who};
            EXPECT_EQ(judged(descriptor(systemSid, aces)).verdict, rightsSound) << r.right;
            aces.back() = {9, 0, r.mask, userSid};
            EXPECT_EQ(judged(descriptor(systemSid, aces)).verdict, rightsSound) << r.right;
        }
    }
}

// Whose a file may be, and descriptors that cannot be judged.
TEST(ObjectRights, OwnersListsAndDescriptorsThatCannotBeRead) {
    const std::vector<Ace> own = {{0, 0, allAccess, userSid}, {0, 0, readAndRun, everyone}};
    const Bytes sound = descriptor(userSid, own);
    const struct {
        const char* what;
        Bytes d;
        RightsVerdict verdict;
        std::string who;
    } cases[] = {
        {"the user's", sound, rightsSound, "none"},
        {"the system's", descriptor(systemSid, own), rightsSound, "none"},
        {"the administrators'", descriptor(administrators, own), rightsSound, "none"},
        {"TrustedInstaller's", descriptor(trustedInstaller, own), rightsSound, "none"},
        {"another user's", descriptor(otherUser, own), ownerUntrusted, "S-1-5-21-0-0-0-1001"},
        {"anonymous's (Wine's stranger)", descriptor(anonymous, own), ownerUntrusted, "S-1-5-7"},
        {"no access list", descriptor(userSid, {}, false), noAccessList, "none"},
        {"a null access list", descriptor(userSid, {}, true, true), noAccessList, "none"},
        {"an empty access list", descriptor(userSid, {}), rightsSound, "none"},
        {"an object entry that allows a change", descriptor(userSid, {{5, 0, 0x2, everyone}}),
         rightsUnknown, "none"},
        {"a compound entry", descriptor(userSid, {{4, 0, 0x2, everyone}}), rightsUnknown, "none"},
        {"cut short", Bytes(sound.begin(), sound.end() - 4), rightsUnknown, "none"},
        {"its owner cut short", Bytes(sound.begin(), sound.begin() + 30), rightsUnknown, "none"},
        {"too short for a header", Bytes(sound.begin(), sound.begin() + 19), rightsUnknown, "none"},
    };
    for (const auto& c : cases) {
        // Each held in exactly its length, so that a reading past the end is caught.
        const RightsFinding found = judged(c.d);
        EXPECT_EQ(found.verdict, c.verdict) << c.what;
        EXPECT_EQ(sidText(found.who), c.who) << c.what;
    }
    Bytes absolute = sound;
    absolute[3] = 0;  // not self-relative: its offsets would be addresses
    EXPECT_EQ(judged(absolute).verdict, rightsUnknown);
    Bytes counted = sound;
    counted[20 + userSid.size() + 4] = 9;  // more entries counted than the list holds
    EXPECT_EQ(judged(counted).verdict, rightsUnknown);
    EXPECT_FALSE(trustedSid(userSid.data(), userSid.size(), nullptr, 0)) << "no user told";
    EXPECT_FALSE(trustedSid(trustedInstaller.data(), 28, nullptr, 0)) << "a SID cut short";
}

// A log file made new: the user, the system and the administrators alone may do anything with
// it, and nothing of the folder's entries is inherited.
TEST(ObjectRights, APrivateDescriptorGrantsTheUserTheSystemAndTheAdministratorsAlone) {
    uint8_t room[privateDescriptorBytes];
    EXPECT_EQ(privateDescriptor(room, userSid.data(), 0), 0u);
    const size_t length = privateDescriptor(room, userSid.data(), userSid.size());
    ASSERT_GT(length, 20u);
    ASSERT_LE(length, sizeof room);
    Bytes d(room, room + length);
    EXPECT_EQ(d[2] & 0x04, 0x04) << "SE_DACL_PRESENT";
    EXPECT_EQ(d[3], 0x90) << "SE_SELF_RELATIVE, SE_DACL_PROTECTED";
    // With an owner put in, it is judged sound; for another user, the user's entry refuses it.
    Bytes owned = d;
    owned.insert(owned.end(), systemSid.begin(), systemSid.end());
    put32(owned, 4, static_cast<uint32_t>(length));
    EXPECT_EQ(judged(owned).verdict, rightsSound);
    EXPECT_EQ(judgeRights(owned.data(), owned.size(), otherUser.data(), otherUser.size()).verdict,
              othersMayChange);
    const size_t list = d[16];
    ASSERT_EQ(d[list + 4], 3) << "three entries";
    std::vector<std::string> granted;
    for (size_t at = list + 8; at < list + d[list + 2]; at += d[at + 2]) {
        EXPECT_EQ(d[at], 0) << "allowed";
        EXPECT_EQ(d[at + 1], 0) << "for the file alone";
        EXPECT_EQ(d[at + 4] | d[at + 5] << 8 | d[at + 6] << 16 | d[at + 7] << 24, 0x1F01FF);
        granted.push_back(sidText(&d[at + 8]));
    }
    EXPECT_EQ(granted,
              (std::vector<std::string>{"S-1-5-21-0-0-0-1000", "S-1-5-18", "S-1-5-32-544"}));
}

}  // namespace
