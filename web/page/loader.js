// Starts Quib in the page: checks what the browser offers, shows the splash at once, starts the
// game with its small boot package, fetches the rest of the files behind the game's loading
// screen, and registers the service worker that keeps the game for offline play.
(function () {
  'use strict';
  var times = window.quibTimes = { start: performance.now() };
  var $ = function (id) { return document.getElementById(id); };

  // A page that says what is missing instead of a blank canvas.
  function problem(title, why) {
    $('splash').style.display = 'none';
    var p = $('problem');
    p.querySelector('h1').textContent = title;
    var box = p.querySelector('.why');
    box.textContent = '';
    why.forEach(function (line) {
      var e = document.createElement('p');
      e.textContent = line;
      box.appendChild(e);
    });
    p.style.display = 'flex';
    $('canvas').style.display = 'none';
    window.quibProblem = title;
  }

  function notice(text) {
    var n = $('notice');
    n.textContent = text || '';
    n.style.display = text ? 'block' : 'none';
  }

  // The game's code throws and catches C++ exceptions with WebAssembly's own instructions: this
  // module of one function holding a try block tells whether the browser has them.
  var tryBlock = [0, 0x61, 0x73, 0x6d, 1, 0, 0, 0, 1, 4, 1, 0x60, 0, 0, 3, 2, 1, 0,
    0x0d, 3, 1, 0, 0, 0x0a, 7, 1, 5, 0, 6, 0x40, 0x0b, 0x0b];
  var missing = [];
  if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') {
    missing.push('WebAssembly, which runs the game');
  } else if (!WebAssembly.validate(new Uint8Array(tryBlock))) {
    missing.push('WebAssembly exception handling, which the game\'s code needs');
  }
  var gl = null;
  try { gl = document.createElement('canvas').getContext('webgl2'); } catch (e) { gl = null; }
  if (!gl) missing.push('WebGL 2, which draws it');
  if (missing.length) {
    problem('This browser cannot play Quib', ['It lacks ' + missing.join(' and ') + '.',
      'Please open this page in a current browser (Chrome, Firefox, Safari or Edge), ' +
      'with hardware acceleration turned on.']);
    return;
  }
  if (gl.getExtension('WEBGL_lose_context')) gl.getExtension('WEBGL_lose_context').loseContext();

  // The game's code: fetched and compiled from the page's start, while quib.js and the boot
  // package arrive (quib.js alone would start it only once it has run). A server without the
  // WebAssembly type gets the slower way through the bytes.
  var code = (function () {
    var bytes = function () {
      return fetch('quib.wasm').then(function (r) {
        if (!r.ok) throw new Error('quib.wasm: HTTP ' + r.status);
        return r.arrayBuffer();
      }).then(function (b) { return WebAssembly.compile(b); });
    };
    var compiled = WebAssembly.compileStreaming
      ? WebAssembly.compileStreaming(fetch('quib.wasm')).catch(bytes) : bytes();
    return compiled.then(function (m) { times.codeCompiled = performance.now(); return m; });
  })();

  // The saved data's database, opened while the code arrives: the game's storage (IDBFS under
  // /persist, web_storage.cpp) takes this connection when it mounts. The schema is IDBFS's
  // own (version 21, one FILE_DATA store indexed by timestamp); the game checks it before it
  // takes the connection, and opens its own when it differs or this one failed.
  window.quibStoreOpening = new Promise(function (resolve) {
    var req;
    try {
      if (typeof indexedDB === 'undefined' || !indexedDB) { resolve(null); return; }
      req = indexedDB.open('/persist', 21);
    } catch (e) { resolve(null); return; }
    req.onupgradeneeded = function (e) {
      var db = e.target.result, tx = e.target.transaction;
      var store = db.objectStoreNames.contains('FILE_DATA') ? tx.objectStore('FILE_DATA')
        : db.createObjectStore('FILE_DATA');
      if (!store.indexNames.contains('timestamp')) store.createIndex('timestamp', 'timestamp', { unique: false });
    };
    var given = false;  // answered already: a connection that comes later is closed
    var answer = function (db) { given = true; resolve(db); };
    req.onsuccess = function () {
      if (given) { req.result.close(); return; }
      times.storeOpen = performance.now();
      answer(req.result);
    };
    req.onerror = function (e) { e.preventDefault(); answer(null); };
    req.onblocked = function () { answer(null); };
  });

  // The rest of the game's files: fetched once the code is in, and handed to the game's file
  // system once it runs.
  var rest = { buffer: null, loaded: 0, total: 0, done: false, started: false };
  function arrived(fraction) {
    Module.quibArrived = fraction;
    if (Module.calledRun && Module._quib_content_arrived) Module._quib_content_arrived(fraction);
  }
  function fetchRest(attempt) {
    fetch('rest.data', { priority: 'low' }).then(function (r) {
      if (!r.ok) throw new Error('HTTP ' + r.status);
      rest.total = window.QUIB_REST_SIZE || 0;  // the bytes of the package itself, whatever the transfer
      if (!r.body || !r.body.getReader || !rest.total) return r.arrayBuffer();
      var reader = r.body.getReader(), chunks = [], got = 0;
      var pump = function () {
        return reader.read().then(function (step) {
          if (step.done) {
            var all = new Uint8Array(got), at = 0;
            chunks.forEach(function (c) { all.set(c, at); at += c.length; });
            return all.buffer;
          }
          chunks.push(step.value);
          got += step.value.length;
          arrived(Math.min(got / rest.total, 1) * 0.99);
          return pump();
        });
      };
      return pump();
    }).then(function (buffer) {
      rest.buffer = buffer;
      notice('');
      times.restFetched = performance.now();
      mountRest();
    }).catch(function (e) {
      console.warn('Quib: fetching the game files failed (' + e.message + '); trying again');
      notice(navigator.onLine === false
        ? 'Quib needs the internet once, to fetch the rest of the game. Waiting for a connection…'
        : 'Fetching the rest of the game failed; trying again…');
      setTimeout(function () { fetchRest(attempt + 1); }, Math.min(1000 * Math.pow(2, attempt), 15000));
    });
  }
  // Runs the rest package's loader, which writes the files into the game's file system.
  // Only after the first frame: mounting takes the main thread for a while (tens of ms), and
  // the loading screen comes first.
  function mountRest() {
    // The game reads the sound it kept before the recipes arrive (web_sound_store.cpp).
    if (!rest.buffer || !Module.calledRun || !times.firstFrame || rest.started) return;
    if (Module._quib_sounds_opened && !Module.quibSoundsSettled) return;
    rest.started = true;
    Module.getPreloadedPackage = function (name) {
      if (name.indexOf('rest.data') < 0) return null;
      var b = rest.buffer;
      rest.buffer = null;
      return b;
    };
    var s = document.createElement('script');
    s.src = 'rest.js';
    s.onload = function () {
      rest.done = true;
      times.restMounted = performance.now();
      arrived(1);
    };
    s.onerror = function () {
      rest.started = false;
      setTimeout(mountRest, 1000);
    };
    document.body.appendChild(s);
  }

  var splashBar = document.querySelector('#splash .bar i');
  window.Module = {
    canvas: $('canvas'),
    instantiateWasm: function (imports, receive) {
      code.then(function (m) {
        return WebAssembly.instantiate(m, imports).then(function (instance) { receive(instance, m); });
      }).catch(function (e) {
        problem('Quib could not load', ['Its code did not start (' + e.message + ').',
          navigator.onLine === false ? 'You seem to be offline: Quib needs the internet on its first visit.'
            : 'Please reload the page.']);
      });
      return {};  // the exports come through receive
    },
    quibArrived: 0,
    quibSoundsReady: function () { mountRest(); },
    print: function (t) { console.log(t); },
    printErr: function (t) {
      if (/^\[warning\]/.test(t)) console.warn(t);
      else if (/^\[error\]/.test(t)) console.error(t);
      else console.log(t);
    },
    setStatus: function (t) {
      var m = /\((\d+)\/(\d+)\)/.exec(t || '');
      if (m && splashBar) splashBar.style.width = Math.max(8, 100 * m[1] / m[2]) + '%';
    },
    monitorRunDependencies: function (left) { if (!left) times.filesReady = performance.now(); },
    postRun: [function () {
      times.running = performance.now();
      arrived(Module.quibArrived); mountRest(); exposeTestHook();
    }],
    quibFirstFrame: function () {
      times.firstFrame = performance.now();
      setTimeout(mountRest, 0);
      $('splash').classList.add('gone');
      setTimeout(function () { $('splash').style.display = 'none'; }, 300);
    },
    quibFail: function (text) {
      problem('Quib could not start', [text]);
    },
    onAbort: function (what) {
      problem('Quib stopped', ['Something went wrong while running the game (' + what + ').',
        'Reloading the page usually helps.']);
    }
  };

  // The test build's hook: the driver's view of the game, for the browser tests.
  function exposeTestHook() {
    if (!Module._quib_test_state) return;
    var json = function (ptr) { return JSON.parse(Module.UTF8ToString(ptr)); };
    window.quibTest = {
      state: function () { return json(Module._quib_test_state()); },
      find: function (name) {
        var p = Module.stringToNewUTF8(name);
        try { return json(Module._quib_test_find(p)); } finally { Module._free(p); }
      },
      pref: function (command) {
        var p = Module.stringToNewUTF8(JSON.stringify(command));
        try { return json(Module._quib_test_pref(p)); } finally { Module._free(p); }
      },
      frames: function (reset) { return json(Module._quib_test_frames(reset ? 1 : 0)); },
      sound: function (path) {
        var p = Module.stringToNewUTF8(path);
        try { return json(Module._quib_test_sound(p)); } finally { Module._free(p); }
      },
      micStart: function (rate) { Module._quib_test_mic_start(rate || 16000); },
      micHeard: function () { return json(Module._quib_test_mic_heard()); },
      times: times
    };
  }

  function load(src, then) {
    var s = document.createElement('script');
    s.src = src;
    s.async = false;
    if (then) s.onload = then;
    s.onerror = function () {
      problem('Quib could not load', ['The file ' + src + ' did not arrive.',
        navigator.onLine === false ? 'You seem to be offline: Quib needs the internet on its first visit.'
          : 'Please reload the page.']);
    };
    document.body.appendChild(s);
  }
  // The game starts here: its files, then the code (which opens the saved data).
  var started = false;
  function startGame() {
    if (started) return;
    started = true;
    // The rest waits for the code: on a phone's connection the two would share it, and the
    // code comes first (the loading screen shows as soon as it runs).
    code.then(function () { fetchRest(0); }, function () { fetchRest(0); });
    load('boot.js');
    load('quib.js', function () { times.codeLoaded = performance.now(); });
  }

  // One tab holds the game: two tabs on one saved profile would write over each other's coins.
  // The first tab takes the lock and plays; another shows a panel with a button that moves the
  // game to it: the holder saves, stops, shows the same panel and lets go; then this one starts
  // (a tab whose game was stopped starts it again by loading the page afresh).
  var oneTab = (function () {
    var name = 'quib-game';
    var channel = typeof BroadcastChannel === 'function' ? new BroadcastChannel(name) : null;
    var letGo = null;  // ends this tab's hold
    var holding = false;
    var panel = $('elsewhere');
    function showPanel() {
      panel.style.display = 'flex';
      window.quibElsewhere = true;
    }
    // This tab gives the game to another: saved, stopped, then the hold ends once the saved
    // data is in the browser's storage (at most a few seconds).
    function handOver() {
      if (!holding) return;
      holding = false;
      showPanel();
      var free = function () {
        if (channel) channel.postMessage({ type: 'released' });
        var go = letGo;
        letGo = null;
        if (go) go();
      };
      if (!Module.calledRun || !Module._quib_hand_over) { free(); return; }
      Module._quib_hand_over();
      var until = performance.now() + 5000;
      (function wait() {
        if (!Module._quib_storage_busy() || performance.now() > until) free();
        else setTimeout(wait, 50);
      })();
    }
    function hold(release) {
      holding = true;
      letGo = release;
      panel.style.display = 'none';
      window.quibElsewhere = false;
      if (started) location.reload();  // this tab's game was stopped: start it afresh
      else startGame();
    }
    if (channel) {
      channel.onmessage = function (e) {
        var m = e.data || {};
        if (m.type === 'take') handOver();
        else if (m.type === 'who' && holding) channel.postMessage({ type: 'held' });
        else if (m.type === 'released' && waitingForRelease) waitingForRelease();
      };
    }
    var waitingForRelease = null;
    // Without Web Locks: whoever answers a question on the channel holds the game.
    function askAround(then) {
      if (!channel) { then(false); return; }
      var answered = false;
      var listen = function (e) { if (e.data && e.data.type === 'held') answered = true; };
      channel.addEventListener('message', listen);
      channel.postMessage({ type: 'who' });
      setTimeout(function () { channel.removeEventListener('message', listen); then(answered); }, 300);
    }
    return {
      // Takes the game if no other tab has it; else shows the panel.
      start: function () {
        if (navigator.locks && navigator.locks.request) {
          navigator.locks.request(name, { ifAvailable: true }, function (lock) {
            if (!lock) { showPanel(); return null; }
            return new Promise(function (release) { hold(release); });
          });
        } else {
          askAround(function (held) {
            if (held) showPanel(); else hold(function () {});
          });
        }
      },
      // The panel's button: the other tab lets go, then this one holds the game.
      take: function () {
        $('elsewhere-play').disabled = true;
        if (navigator.locks && navigator.locks.request) {
          navigator.locks.request(name, function () {
            return new Promise(function (release) { hold(release); });
          });
          if (channel) channel.postMessage({ type: 'take' });
        } else {
          waitingForRelease = function () { waitingForRelease = null; hold(function () {}); };
          if (channel) channel.postMessage({ type: 'take' });
          setTimeout(function () { if (waitingForRelease) waitingForRelease(); }, 6000);
        }
      }
    };
  })();
  $('elsewhere-play').addEventListener('click', oneTab.take);
  oneTab.start();

  // The service worker keeps every file of this version for offline play; a new version is
  // taken when one is served (on the next visit).
  if ('serviceWorker' in navigator && window.isSecureContext) {
    window.addEventListener('load', function () {
      navigator.serviceWorker.register('sw.js', { updateViaCache: 'none' }).then(function (reg) {
        return reg.update();  // look for a new version on every visit
      }).catch(function (e) {
        if (navigator.onLine !== false) console.warn('Quib: no offline play (' + e.message + ')');
      });
    });
  }
})();
