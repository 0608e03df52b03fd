#pragma once
// The browser's lasting storage behind the save folder, in the web build. The save folder is in the page's
// memory; the page (web/page.js) keeps a copy of its files in IndexedDB, read back before the program
// starts. After every write that the store or the device settings make, Persist copies the folder, in the
// same task as the write, to one IndexedDB transaction committed at once and to a numbered snapshot in
// localStorage (taken synchronously): a tab closed right after still keeps the change. On desktop every
// call is a no-op and Enabled is false.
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
