// The page around the WebAssembly build: checks that the browser can run it, shows the loading bar while
// the program and its data download, keeps the save folder in the browser's lasting storage (IndexedDB),
// turns the phone's back gesture into the game's back key, starts sound on the first touch and registers
// the service worker that lets the game play offline.
'use strict';

(function () {
  const SAVE_FOLDER = '/saves';  // src/platform/store/WebStorage.h
  const cover = document.getElementById('cover');
  const fill = document.getElementById('fill');
  const status = document.getElementById('status');
  const canvas = document.getElementById('canvas');
  const opened = performance.now();

  // What the tests and the measurements read (web/tests).
  const page = (window.arrowstorm = { opened, firstFrameMs: null, storage: null, errors: [], frames: [], frameStart: 0 });

  function say(text, progress) {
    status.textContent = text;
    if (progress !== undefined) fill.style.width = Math.round(progress * 100) + '%';
  }
  function fail(text) {
    cover.classList.remove('hidden');
    document.getElementById('bar').style.display = 'none';
    say(text);
    page.errors.push(text);
  }

  // --- What the browser must have -----------------------------------------------------------------------
  function hasWasm() {
    try {
      return typeof WebAssembly === 'object' && typeof WebAssembly.instantiate === 'function' &&
        new WebAssembly.Module(Uint8Array.of(0, 97, 115, 109, 1, 0, 0, 0)) instanceof WebAssembly.Module;
    } catch (e) {
      return false;
    }
  }
  function hasWebGL() {
    try {
      const probe = document.createElement('canvas');  // not the game's canvas: its context is SDL's to make
      return !!(window.WebGLRenderingContext && (probe.getContext('webgl2') || probe.getContext('webgl')));
    } catch (e) {
      return false;
    }
  }
  if (!hasWasm()) {
    fail('이 브라우저는 WebAssembly를 지원하지 않아 게임을 실행할 수 없습니다. 최신 크롬, 사파리, 파이어폭스 등으로 열어 주세요.');
    return;
  }
  if (!hasWebGL()) {
    fail('이 브라우저에서는 WebGL을 쓸 수 없어 게임 화면을 그릴 수 없습니다. 브라우저의 하드웨어 가속을 켜거나 다른 브라우저로 열어 주세요.');
    return;
  }

  // --- Lasting storage for the save folder ---------------------------------------------------------------
  // The folder lives in the page's memory file system; IndexedDB keeps a copy of each of its files. The
  // copy is read back before the program starts. Every write the store makes asks for a copy (persist):
  // the changed files are read and handed to one IndexedDB transaction at once, in the same task as the
  // commit, and that transaction is committed explicitly, so the browser holds the change even when the tab
  // closes right after. Transactions on the one store complete in order: the last state wins.
  const DB_NAME = 'arrowstorm';
  const STORE = 'files';
  const storage = (page.storage = {
    refused: false,
    failing: false,
    copies: 0,
    pending: 0,
    lastError: null,
    db: null,
    stamps: new Map(),  // file -> the modification time of the copy last handed over
    persist() {
      if (storage.refused || !storage.db) return;
      const FS = Module.FS;
      const names = FS.readdir(SAVE_FOLDER).filter((n) => n !== '.' && n !== '..');
      let tx;
      try {
        tx = storage.db.transaction(STORE, 'readwrite');
      } catch (e) {
        storage.failing = true;
        storage.lastError = String(e && (e.name || e));
        return;
      }
      const files = tx.objectStore(STORE);
      const seen = new Set();
      for (const name of names) {
        const path = SAVE_FOLDER + '/' + name;
        const st = FS.stat(path);
        if (!FS.isFile(st.mode)) continue;
        seen.add(name);
        const stamp = st.mtime.getTime() + ':' + st.size;
        if (storage.stamps.get(name) === stamp && !storage.failing) continue;
        files.put(FS.readFile(path), name);
        storage.stamps.set(name, stamp);
      }
      for (const name of Array.from(storage.stamps.keys()))
        if (!seen.has(name)) {
          files.delete(name);
          storage.stamps.delete(name);
          }
      storage.pending++;
      tx.oncomplete = () => {
        storage.pending--;
        storage.copies++;
        storage.failing = false;
      };
      tx.onabort = tx.onerror = (event) => {
        storage.pending--;
        const err = tx.error || (event && event.target && event.target.error);
        storage.failing = true;  // the next persist sends every file again
        storage.lastError = String(err && (err.name || err.message || err));
      };
      // Handed to the browser now, not when this task ends: the tab may be gone by then.
      if (tx.commit) tx.commit();
    },
  });

  function openStore(done) {
    let idb = null;
    try {
      idb = window.indexedDB;  // reading it throws where storage is blocked
    } catch (e) {
      idb = null;
    }
    if (!idb) return done('indexedDB is not available');
    let req;
    try {
      req = idb.open(DB_NAME, 1);
    } catch (e) {
      return done(String(e && (e.name || e)));
    }
    req.onupgradeneeded = () => req.result.createObjectStore(STORE);
    req.onerror = () => done(String(req.error && (req.error.name || req.error)));
    req.onblocked = () => done('blocked');
    req.onsuccess = () => {
      const db = req.result;
      let tx;
      try {
        tx = db.transaction(STORE, 'readonly');
      } catch (e) {
        return done(String(e && (e.name || e)));
      }
      const files = tx.objectStore(STORE);
      const keys = files.getAllKeys();
      const values = files.getAll();
      tx.oncomplete = () => done(null, db, keys.result, values.result);
      tx.onerror = tx.onabort = () => done(String(tx.error && (tx.error.name || tx.error)));
    };
  }

  function mountSaves() {
    const FS = Module.FS;
    FS.mkdir(SAVE_FOLDER);
    Module.addRunDependency('saves');
    openStore((err, db, names, contents) => {
      if (err) {
        // A private window or a blocked store: the folder stays in memory for this tab.
        storage.refused = true;
        storage.lastError = err;
      } else {
        storage.db = db;
        names.forEach((name, i) => {
          if (typeof name !== 'string' || name.includes('/') || name.startsWith('.')) return;
          const path = SAVE_FOLDER + '/' + name;
          FS.writeFile(path, contents[i]);
          const st = FS.stat(path);
          storage.stamps.set(name, st.mtime.getTime() + ':' + st.size);
        });
        db.onversionchange = () => db.close();
      }
      Module.removeRunDependency('saves');
    });
    // Ask the browser not to clear the progress under storage pressure (granted or not, the game goes on).
    if (navigator.storage && navigator.storage.persist) navigator.storage.persist().catch(() => {});
  }

  // --- Options from the address, for tests and measurements (only these; the program checks the values) --
  function argumentsFromAddress() {
    const q = new URLSearchParams(location.search);
    const args = [];
    for (const name of ['seed', 'screen', 'crowd', 'dungeon', 'from', 'speed']) {
      const v = q.get(name);
      if (v !== null && /^[A-Za-z0-9._-]{1,32}$/.test(v)) args.push('--' + name, v);
    }
    for (const flag of ['autopilot', 'god']) if (q.has(flag)) args.push('--' + flag);
    return args;
  }

  // --- The program ----------------------------------------------------------------------------------------
  window.Module = {
    canvas,
    arguments: argumentsFromAddress(),
    arrowstormStorage: storage,
    preRun: [mountSaves],
    postRun: [() => {
      // The main loop's callback was asked for first: this one runs right after the first frame.
      requestAnimationFrame(() => {
        page.firstFrameMs = performance.now() - opened;
        cover.classList.add('hidden');
        canvas.focus();
      });
    }],
    // The cost of each frame of the program (its main loop's callback), for the measurements (web/tests/bench.js).
    preMainLoop() {
      page.frameStart = performance.now();
    },
    postMainLoop() {
      page.frames.push(performance.now() - page.frameStart);
      if (page.frames.length > 4000) page.frames.splice(0, 2000);
    },
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
    setStatus(text) {
      // Emscripten's own progress text: "Downloading data... (loaded/total)".
      const m = /\((\d+(?:\.\d+)?)\/(\d+(?:\.\d+)?)\)/.exec(text || '');
      if (m && Number(m[2]) > 0) {
        const part = Number(m[1]) / Number(m[2]);
        say('게임을 불러오는 중입니다… ' + Math.floor(part * 100) + '%', 0.1 + 0.85 * part);
      } else if (text === '') {
        say('게임을 준비하는 중입니다…', 1);
      }
    },
    monitorRunDependencies(left) {
      if (left === 0) say('게임을 준비하는 중입니다…', 1);
    },
    onAbort(what) {
      fail('게임을 실행하는 중 문제가 생겼습니다. 페이지를 새로 고쳐 주세요. (' + String(what).slice(0, 120) + ')');
    },
  };
  say('게임을 불러오는 중입니다… 0%', 0.05);

  // --- Sound starts with the first touch or key (browsers allow no sound before) --------------------------
  function wakeSound() {
    const ctx = Module.SDL2 && Module.SDL2.audioContext;
    if (ctx && ctx.state === 'suspended') ctx.resume().catch(() => {});
  }
  for (const type of ['pointerdown', 'touchend', 'keydown']) window.addEventListener(type, wakeSound, true);

  // --- The phone's back gesture is the game's back key (Escape) --------------------------------------------
  function sendBack() {
    for (const type of ['keydown', 'keyup'])
      window.dispatchEvent(new KeyboardEvent(type, { key: 'Escape', code: 'Escape', keyCode: 27, bubbles: true }));
  }
  history.replaceState({ arrowstorm: 'base' }, '');
  history.pushState({ arrowstorm: 'game' }, '');
  window.addEventListener('popstate', () => {
    sendBack();
    history.pushState({ arrowstorm: 'game' }, '');  // stay on the page: the next back is the game's again
  });

  // --- Leaving the page: the last copy goes out at once (the game itself pauses on the hidden window) ------
  document.addEventListener('visibilitychange', () => {
    if (document.visibilityState === 'hidden' && Module.FS) storage.persist();
  });
  window.addEventListener('pagehide', () => {
    if (Module.FS) storage.persist();
  });

  // --- Offline play after the first visit ----------------------------------------------------------------
  if ('serviceWorker' in navigator && location.protocol !== 'file:')
    navigator.serviceWorker.register('sw.js').catch(() => {});

  const script = document.createElement('script');
  script.src = 'arrowstorm.js';
  script.onerror = () => fail('게임 파일을 받지 못했습니다. 인터넷 연결을 확인하고 다시 열어 주세요.');
  document.body.appendChild(script);
})();
