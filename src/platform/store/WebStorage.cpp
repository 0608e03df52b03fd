/*
 * Forwards each call to the page's script in an Emscripten build and gives fixed answers in
 * others.
 */
#include "store/WebStorage.h"

#ifdef __EMSCRIPTEN__
// web/store.js
extern "C" int arrowstorm_storage_refused();
extern "C" int arrowstorm_storage_failing();
extern "C" void arrowstorm_storage_persist();

bool WebStorage::Enabled() { return true; }
// Any nonzero int from the script counts as true.
bool WebStorage::Refused() { return arrowstorm_storage_refused() != 0; }
bool WebStorage::Failing() { return arrowstorm_storage_failing() != 0; }
void WebStorage::Persist() { arrowstorm_storage_persist(); }
#else
bool WebStorage::Enabled() { return false; }
// False here, so desktop callers need not test Enabled first.
bool WebStorage::Refused() { return false; }
bool WebStorage::Failing() { return false; }
void WebStorage::Persist() {}
#endif
