// The game's data folder in the browser's lasting storage. Before the program starts, the folder named by
// Module.gleamDataDir is mounted on IndexedDB (IDBFS) and what was saved there is read in; after that each
// finished save asks for a flush (LastingStorage::Flush), which writes the folder back. A flush asked for
// while one runs is joined into one more after it. Without IndexedDB (a private window that refuses it)
// the game still plays, with a clear message that nothing will be kept.
Module.gleamStorage = {
  dir: Module.gleamDataDir || '/data',
  ready: false,     // read in (or given up) before main
  lasting: false,   // the folder reaches IndexedDB
  busy: false,
  again: false,
  flushes: 0,       // finished writes to IndexedDB
  lastError: '',

  flush: function () {
    var s = Module.gleamStorage;
    if (!s.lasting) return;
    if (s.busy) { s.again = true; return; }
    s.busy = true;
    FS.syncfs(false, function (error) {
      s.busy = false;
      if (error) {
        s.lastError = String(error);
        err('gleam: the saved data could not be written to the browser\'s storage (' + s.dir + '): ' + error);
      } else {
        s.flushes++;
      }
      if (s.again) { s.again = false; s.flush(); }
    });
  },

  // True when no write is running or waiting (for a page about to close, and for tests).
  idle: function () { return !Module.gleamStorage.busy && !Module.gleamStorage.again; },

  // A file of the data folder as text, or null (for tests and for looking at a save in the console).
  read: function (name) {
    try { return FS.readFile(Module.gleamStorage.dir + '/' + name, { encoding: 'utf8' }); } catch (e) { return null; }
  },
};

Module.preRun = [].concat(Module.preRun || [], function () {
  var s = Module.gleamStorage;
  FS.mkdirTree(s.dir);
  try {
    FS.mount(IDBFS, {}, s.dir);
  } catch (e) {
    err('gleam: the browser\'s storage cannot hold the saved data (' + e + '); progress will not be kept.');
    s.ready = true;
    return;
  }
  addRunDependency('gleam-storage');
  FS.syncfs(true, function (error) {
    if (error) {
      // What the browser holds could not be read: play on without writing over it.
      s.lastError = String(error);
      err('gleam: the saved data in the browser\'s storage could not be read (' + error +
          '); this session\'s progress will not be kept.');
    } else {
      s.lasting = true;
    }
    s.ready = true;
    removeRunDependency('gleam-storage');
  });
});
