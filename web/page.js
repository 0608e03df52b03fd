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
  // The folder lives in the page's memory file system; IndexedDB keeps a copy of its files, read back before
  // the program starts. Every write the store makes asks for a copy (persist), in the same task as the
  // commit: the folder's files go to one IndexedDB transaction, committed at once, and, because a tab that
  // closes may still abort a transaction in flight, a snapshot of the folder goes to localStorage as well,
  // which the browser takes synchronously. The snapshot is dropped once IndexedDB holds that state (or a
  // later one); at start a snapshot newer than IndexedDB's copy wins. Each copy carries a number, so the
  // newest state is known whichever store has it.
  const DB_NAME = 'arrowstorm';
  const STORE = 'files';
  const SEQ_KEY = '.seq';  // in the IndexedDB store beside the files (no file name starts with a dot)
  const SNAPSHOT = 'arrowstorm.saves';  // the localStorage key
  const toBase64 = (bytes) => {
    let text = '';
    for (let i = 0; i < bytes.length; i += 0x8000) text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    return btoa(text);
  };
  const fromBase64 = (text) => Uint8Array.from(atob(text), (c) => c.charCodeAt(0));
  const storage = (page.storage = {
    refused: false,
    failing: false,
    copies: 0,
    pending: 0,
    seq: 0,
    snapshots: 0,
    lastError: null,
    db: null,
    persist() {
      if (storage.refused || !storage.db) return;
      const FS = Module.FS;
      const seq = ++storage.seq;
      const folder = {};
      for (const name of FS.readdir(SAVE_FOLDER)) {
        if (name.startsWith('.')) continue;
        const path = SAVE_FOLDER + '/' + name;
        if (FS.isFile(FS.stat(path).mode)) folder[name] = FS.readFile(path);
      }
      try {
        const files = {};
        for (const name in folder) files[name] = toBase64(folder[name]);
        localStorage.setItem(SNAPSHOT, JSON.stringify({ seq, files }));
        storage.snapshots++;
      } catch (e) {
        // No room there (or none at all): IndexedDB alone keeps it.
      }
      let tx;
      try {
        tx = storage.db.transaction(STORE, 'readwrite');
      } catch (e) {
        storage.failing = true;
        storage.lastError = String(e && (e.name || e));
        return;
      }
      const store = tx.objectStore(STORE);
      const keys = store.getAllKeys();
      keys.onsuccess = () => {
        for (const key of keys.result) if (key !== SEQ_KEY && !(key in folder)) store.delete(key);
      };
      for (const name in folder) store.put(folder[name], name);
      store.put(seq, SEQ_KEY);
      storage.pending++;
      tx.oncomplete = () => {
        storage.pending--;
        storage.copies++;
        storage.failing = false;
        try {
          const snap = JSON.parse(localStorage.getItem(SNAPSHOT) || 'null');
          if (snap && snap.seq <= seq) localStorage.removeItem(SNAPSHOT);
        } catch (e) {
          // a snapshot that cannot be read is replaced by the next one
        }
      };
      tx.onabort = tx.onerror = (event) => {
        storage.pending--;
        const err = tx.error || (event && event.target && event.target.error);
        storage.failing = true;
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
        const files = new Map();
        let seq = 0;
        names.forEach((name, i) => {
          if (name === SEQ_KEY) seq = Number(contents[i]) || 0;
          else if (typeof name === 'string' && !name.includes('/') && !name.startsWith('.')) files.set(name, contents[i]);
        });
        let snap = null;
        try {
          snap = JSON.parse(localStorage.getItem(SNAPSHOT) || 'null');
        } catch (e) {
          snap = null;
        }
        const newer = snap && snap.files && snap.seq > seq;
        if (newer) {
          // The tab closed before IndexedDB finished: the snapshot is the last state.
          files.clear();
          for (const name in snap.files)
            if (!name.includes('/') && !name.startsWith('.')) files.set(name, fromBase64(snap.files[name]));
          seq = snap.seq;
        }
        for (const [name, bytes] of files) FS.writeFile(SAVE_FOLDER + '/' + name, bytes);
        storage.seq = seq;
        if (newer) storage.persist();  // IndexedDB catches up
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

  // --- One tab at a time ------------------------------------------------------------------------------------
  // Two tabs of the game would each keep their own copy of the save folder and write it over the other's. The
  // tab that holds the lock plays; another one waits (and says why) and starts by itself once that tab closes.
  // Without the Web Locks API (an old browser, or a page not served securely) the game just starts.
  function start() {
    const script = document.createElement('script');
    script.src = 'arrowstorm.js';
    script.onerror = () => fail('게임 파일을 받지 못했습니다. 인터넷 연결을 확인하고 다시 열어 주세요.');
    document.body.appendChild(script);
  }
  if (navigator.locks && typeof navigator.locks.request === 'function') {
    let held = false;
    const notice = setTimeout(() => {
      if (held) return;
      page.waitingForOtherTab = true;
      say('게임이 다른 탭에서 열려 있습니다. 그 탭을 닫으면 여기서 이어서 시작합니다.');
    }, 800);
    navigator.locks.request('arrowstorm-saves', () => {
      held = true;
      page.waitingForOtherTab = false;
      clearTimeout(notice);
      say('게임을 불러오는 중입니다… 0%', 0.05);
      start();
      return new Promise(() => {});  // held for as long as the page lives
    }).catch(() => { if (!held) start(); });
  } else {
    start();
  }
})();
