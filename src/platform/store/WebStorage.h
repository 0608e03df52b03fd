#pragma once
// The browser's lasting storage behind the save folder, in the web build. The page mounts Emscripten's
// IndexedDB file system at kFolder and reads it back before the program starts (web/page.js); after every
// write that the store or the device settings make, Persist copies what changed to IndexedDB. The copy is
// asynchronous; copies asked for while one runs are folded into one more after it, so the last state always
// goes out. On desktop every call is a no-op and Enabled is false.
//
// Storage the browser refuses (a private window, storage turned off) leaves the save folder in memory: the
// game plays, nothing outlives the tab, and Refused says so. A copy that fails (the quota is full) is
// Failing until a later copy succeeds.

namespace WebStorage {
inline constexpr const char* kFolder = "/saves";

bool Enabled();
bool Refused();
bool Failing();
// Starts a copy of the save folder to lasting storage (or marks one wanted after the copy in flight).
void Persist();
}  // namespace WebStorage
