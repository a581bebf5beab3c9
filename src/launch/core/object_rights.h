// Who may change a file or folder that a runtime is taken from, where other users may create
// folders of their own (ProgramData, another drive's root). It must be owned by the system, the
// Administrators group, TrustedInstaller or the user running the launcher, and no entry of its
// access list that applies to it may grant anyone else a right to change it: a runtime that another
// user planted or changed there (a DLL beside java.exe, a java.exe replaced in place) would
// otherwise run with the rights of everyone whose launcher reaches it. Everything here reads the
// bytes Windows keeps: SIDs, access lists and self-relative security descriptors.
#pragma once

#include <stddef.h>
#include <stdint.h>

// The largest SID (SECURITY_MAX_SID_SIZE).
const size_t sidBytesLimit = 68;
// The room for one object's security descriptor, owner and access list; a larger one is not read.
const size_t descriptorBytesLimit = 2048;

// A SID's length from its header, or 0 when `room` bytes cannot hold it.
size_t sidLength(const uint8_t* sid, size_t room);

// Whether `sid` (`length` bytes) is the system's, the administrators', TrustedInstaller's, or the
// user's (`userLength` bytes; 0 when the platform could not tell it).
bool trustedSid(const uint8_t* sid, size_t length, const uint8_t* user, size_t userLength);

// What a descriptor says of who may change its object.
enum RightsVerdict : uint8_t {
    rightsSound,      // only the trusted may change it
    ownerUntrusted,   // `who` owns it
    othersMayChange,  // an entry grants `who` a right to change it
    noAccessList,     // it has no access list, which grants everyone everything
    rightsUnknown,    // it could not be read, or holds an entry that cannot be judged
    outOfPlace,       // (the search's) a home whose final path leads out of its place
};
struct RightsFinding {
    RightsVerdict verdict;
    const uint8_t* who;  // within the descriptor; null where no SID is at fault
};
// Judges a self-relative security descriptor of `length` bytes that holds its owner and access
// list. The owner is judged first: of one that holds no list, ownerUntrusted or rightsUnknown tell
// of the owner, any other verdict that the owner is trusted.
RightsFinding judgeRights(const uint8_t* descriptor, size_t length, const uint8_t* user,
                          size_t userLength);

// A self-relative security descriptor whose access list, kept from the folder's inherited entries,
// lets the user, the system and the administrators alone do anything with the object; its length,
// or 0 when the user is unknown. `buffer` holds at least privateDescriptorBytes.
const size_t privateDescriptorBytes = 20 + 8 + 3 * (8 + sidBytesLimit);
size_t privateDescriptor(uint8_t* buffer, const uint8_t* user, size_t userLength);
