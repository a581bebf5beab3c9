// The search for the runtimes that nothing registers, on the real file system.
#pragma once

#include "../core/runtime_list.h"
#include "../core/runtime_places.h"

// The folder search's view of the real file system.
extern const FolderAccess windowsFolders;

// Fills an empty list with them, highest version first (see runtime_places.h). What was judged of
// the homes listed in shared places stays held until the next search, or releaseHeldHomes().
void collectUnregisteredRuntimes(RuntimeList& list);
void releaseHeldHomes();
