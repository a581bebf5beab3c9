// The user the launcher runs as.
#pragma once

#include <stddef.h>
#include <stdint.h>

// The user's SID, from the launcher's token, into `sid` (sidBytesLimit bytes); its length, or 0
// where it cannot be told.
size_t launcherUser(uint8_t* sid);
