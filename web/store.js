// The save folder's bridge to the page (src/platform/store/WebStorage.h): the page's Module.arrowstormStorage
// (web/page.js) mounts IndexedDB at the save folder and copies it out.
mergeInto(LibraryManager.library, {
  // SDL's audio code calls these two from its inline JavaScript, which names nothing to the linker: they
  // come in with this function, which every build uses.
  arrowstorm_storage_refused__deps: ['$autoResumeAudioContext', '$dynCall'],
  arrowstorm_storage_refused: function () {
    var s = Module['arrowstormStorage'];
    return !s || s.refused ? 1 : 0;
  },
  arrowstorm_storage_failing: function () {
    var s = Module['arrowstormStorage'];
    return s && s.failing ? 1 : 0;
  },
  arrowstorm_storage_persist: function () {
    var s = Module['arrowstormStorage'];
    if (s) s.persist();
  },
});
