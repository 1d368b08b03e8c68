// Run inside the game's module before it starts (emcc --pre-js), in a browser only: the saved
// progress. The data folder ($XDG_DATA_HOME/paintball, XDG_DATA_HOME being /save) lives in
// the module's memory and is copied to and from the browser's IndexedDB (IDBFS): loaded
// before the game's first scene, copied again soon after each commit of the store
// (platform/store/browser_save.h) and at once, the store's file made whole first, when the
// page is hidden or closed. Where the
// browser keeps nothing (private browsing, storage refused or full) the game plays on with the
// progress of this visit, and paintballSave.notice says so on screen.
if (typeof window == 'object' && typeof document == 'object') {
  var paintballSave = {
    folder: '/save',
    notice: '',
    ready: false,  // the folder was loaded from the browser's storage
    busy: false,   // a copy is under way
    again: false,  // ... and another was asked for meanwhile
    timer: 0,
    delay: 400,    // milliseconds from a commit to its copy
    saved: 0,      // copies made, for the page's tests
  };
  paintballSave.refused = function (what, err) {
    var why = (err && (err.message || err.name)) || String(err);
    paintballSave.notice = 'Progress is kept for this visit only: the browser does not let the game ' + what +
                           ' (' + why + ')';
    console.warn('save: ' + paintballSave.notice);
  };
  paintballSave.flush = function () {
    if (paintballSave.timer) clearTimeout(paintballSave.timer);
    paintballSave.timer = 0;
    if (!paintballSave.ready) return;
    if (paintballSave.busy) {
      paintballSave.again = true;
      return;
    }
    paintballSave.busy = true;
    FS.syncfs(false, function (err) {
      paintballSave.busy = false;
      if (err) {
        paintballSave.refused('store it', err);
      } else {
        if (paintballSave.notice) console.log('save: progress is stored in the browser again');
        paintballSave.notice = '';
        paintballSave.saved++;
      }
      if (paintballSave.again) {
        paintballSave.again = false;
        paintballSave.flush();
      }
    });
  };
  // The copy when the page goes: IDBFS's own (flush) first lists what the browser holds and
  // only writes in a later callback, which a page that is going away never reaches. This one
  // hands every file of the folder to one IndexedDB transaction before it returns; the browser
  // finishes a transaction it was given. Files removed since are left to the next full copy.
  // False when there is no storage to write to yet.
  paintballSave.copyNow = function () {
    var db = IDBFS.dbs[paintballSave.folder];
    if (!paintballSave.ready || !db) return false;
    if (paintballSave.timer) clearTimeout(paintballSave.timer);
    paintballSave.timer = 0;
    try {
      var transaction = db.transaction([IDBFS.DB_STORE_NAME], 'readwrite');
      var store = transaction.objectStore(IDBFS.DB_STORE_NAME);
      var failed = function () {
        paintballSave.refused('store it', transaction.error || 'the copy was abandoned');
      };
      transaction.addEventListener('error', failed);
      transaction.addEventListener('abort', failed);
      transaction.addEventListener('complete', function () { paintballSave.saved++; });
      IDBFS.getLocalSet(FS.lookupPath(paintballSave.folder).node.mount, function (err, local) {
        if (err) throw err;
        Object.keys(local.entries).sort().forEach(function (path) {
          IDBFS.loadLocalEntry(path, function (e, entry) {
            if (e) throw e;
            store.put(entry, path);
          });
        });
      });
    } catch (e) {
      paintballSave.refused('store it', e);
      return false;
    }
    return true;
  };
  // A page that is reloaded or closed is gone before IndexedDB finishes even a transaction it
  // was given as it went; only the synchronous localStorage is sure to keep what it is handed
  // then. The folder's files (a few tens of kilobytes) are left there as the page goes and
  // put back over the IndexedDB copy when the page next starts (`lastWords`).
  paintballSave.lastWordsKey = 'paintball-save-last-words';
  paintballSave.leaveLastWords = function () {
    if (!paintballSave.ready || typeof localStorage != 'object' || !localStorage) return;
    try {
      var files = {};
      IDBFS.getLocalSet(FS.lookupPath(paintballSave.folder).node.mount, function (err, local) {
        if (err) throw err;
        Object.keys(local.entries).forEach(function (path) {
          if (!FS.isFile(FS.stat(path).mode)) return;
          var bytes = FS.readFile(path), text = '';
          for (var i = 0; i < bytes.length; i += 0x8000) text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
          files[path] = btoa(text);
        });
      });
      localStorage.setItem(paintballSave.lastWordsKey, JSON.stringify(files));
    } catch (e) {
      // No room, or no localStorage: the IndexedDB copies made so far stand.
    }
  };
  paintballSave.takeLastWords = function () {
    var kept = null;
    try {
      kept = typeof localStorage == 'object' && localStorage && localStorage.getItem(paintballSave.lastWordsKey);
    } catch (e) {
      return;
    }
    if (!kept) return;
    try {
      var files = JSON.parse(kept);
      Object.keys(files).forEach(function (path) {
        if (path.indexOf(paintballSave.folder + '/') != 0) return;
        var text = atob(files[path]), bytes = new Uint8Array(text.length);
        for (var i = 0; i < text.length; ++i) bytes[i] = text.charCodeAt(i);
        FS.mkdirTree(PATH.dirname(path));
        FS.writeFile(path, bytes);
      });
      console.log('save: the progress left as the page last went is back');
    } catch (e) {
      console.warn('save: the progress left as the page last went cannot be read (' + e + ')');
    }
    localStorage.removeItem(paintballSave.lastWordsKey);
    paintballSave.soon();  // and into IndexedDB with it
  };
  paintballSave.soon = function () {
    if (!paintballSave.timer) paintballSave.timer = setTimeout(paintballSave.flush, paintballSave.delay);
  };
  // Emscripten's IDBFS (3.1.6) never answers a copy whose IndexedDB transaction the browser
  // aborts - its answer to a full quota - and takes a failed write that it was told about for
  // a success: the game would wait for that copy for ever, each later one skipped, the player
  // told nothing. Every copy is answered here, failures as failures.
  paintballSave.answerEveryCopy = function () {
    var reconcile = IDBFS.reconcile;
    IDBFS.reconcile = function (src, dst, callback) {
      var db = src.type === 'remote' ? src.db : dst.db;
      var answered = false;
      var answer = function (err) {
        if (answered) return;
        answered = true;
        callback(err);
      };
      var begin = db.transaction;
      db.transaction = function () {
        db.transaction = begin;
        var transaction = begin.apply(db, arguments);
        var failed = function (e) {
          var err = transaction.error || (e && e.target && e.target.error);
          answer(err || new Error('the browser abandoned the copy'));
        };
        transaction.addEventListener('error', failed);
        transaction.addEventListener('abort', failed);
        return transaction;
      };
      try {
        reconcile(src, dst, answer);
      } finally {
        db.transaction = begin;
      }
    };
  };
  Module['preRun'] = [].concat(Module['preRun'] || []);
  Module['preRun'].push(function () {
    paintballSave.answerEveryCopy();
    ENV['XDG_DATA_HOME'] = paintballSave.folder;
    FS.mkdir(paintballSave.folder);
    if (typeof indexedDB != 'object' || !indexedDB) {
      paintballSave.refused('keep anything', 'no IndexedDB');
      return;
    }
    try {
      FS.mount(IDBFS, {}, paintballSave.folder);
    } catch (e) {
      paintballSave.refused('keep anything', e);
      return;
    }
    addRunDependency('paintball-save');
    FS.syncfs(true, function (err) {
      if (err) {
        paintballSave.refused('read its storage', err);
      } else {
        paintballSave.ready = true;
        paintballSave.takeLastWords();
      }
      removeRunDependency('paintball-save');
    });
  });
  // The stack the game's main function had when it left for the browser's frames holds the
  // game's objects (app/window_run.cpp): every call from the browser from then on (frames,
  // input events) runs below it.
  var keepStack = function () {
    var kept = Module['paintballKeptStack'];
    if (kept && stackSave() > kept) stackRestore(kept);
  };
  Module['postRun'] = [].concat(Module['postRun'] || []);
  Module['postRun'].push(keepStack);
  Module['preMainLoop'] = keepStack;
  // The page goes out of sight or away: the store writes everything into its database file
  // (app/window_run.cpp), and the folder is copied at once - a closed tab gives no second
  // chance, and a phone may end a hidden page without a word.
  paintballSave.now = function () {
    if (typeof Module['_paintball_save_now'] == 'function') {
      try {
        Module['_paintball_save_now']();
      } catch (e) {
        console.warn('save: the store could not write everything before the page went (' + e + ')');
      }
    }
    if (!paintballSave.copyNow()) paintballSave.flush();
  };
  window.addEventListener('pagehide', paintballSave.leaveLastWords);
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState == 'hidden') paintballSave.now();
  });
  window.addEventListener('pagehide', paintballSave.now);
}
