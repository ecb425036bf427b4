// Runs inside knockabout.js before the game starts: the player's saved files, the page's view of
// the loading, and window.knockabout for scripts (tests, benchmarks) that drive the game.

// The player's data folder (SDL's preference path in a browser) lives in IndexedDB. It is read
// before main runs, and written back after each save, one sync at a time.
Module['preRun'] = (Module['preRun'] || []).concat(function () {
  FS.mkdir('/libsdl');
  FS.mount(IDBFS, {}, '/libsdl');
  addRunDependency('saved-files');
  FS.syncfs(true, function (error) {
    if (error) console.warn('knockabout: saved settings cannot be read:', error);
    removeRunDependency('saved-files');
  });
});

(function () {
  var syncing = false;
  var again = false;
  var waiters = [];
  function sync() {
    syncing = true;
    again = false;
    var done = waiters;
    waiters = [];
    FS.syncfs(false, function (error) {
      if (error) console.warn('knockabout: settings cannot be stored:', error);
      done.forEach(function (resolve) { resolve(); });
      if (again) sync();
      else syncing = false;
    });
  }
  function request() {
    if (syncing) again = true;
    else sync();
  }
  Module['syncPersistentFiles'] = request;
  // Resolves once everything saved so far is in IndexedDB.
  Module['persisted'] = function () {
    return new Promise(function (resolve) {
      waiters.push(resolve);
      request();
    });
  };
})();

(function () {
  function call(name, args) {
    var types = args.map(function () { return 'string'; });
    return Module.ccall(name, 'string', types, args);
  }
  var resolveReady;
  var page = {
    // Resolves when the first frame has been drawn.
    ready: new Promise(function (resolve) { resolveReady = resolve; }),
    firstFrameAt: null,
    // The scene's state as the dump step writes it (JSON text).
    dump: function () { return call('ka_dump', []); },
    // An interface element's rectangle in CSS pixels of the page, or null when it is not shown.
    elementRect: function (path) {
      var rect = JSON.parse(call('ka_element_rect', [path]));
      if (!rect) return null;
      var canvas = Module['canvas'].getBoundingClientRect();
      return { x: rect.x + canvas.left, y: rect.y + canvas.top, width: rect.width, height: rect.height };
    },
    // Runs a scenario (an object or its JSON text) in a fresh game: {ok, error}.
    runScenario: function (scenario) {
      var text = typeof scenario === 'string' ? scenario : JSON.stringify(scenario);
      return JSON.parse(call('ka_run_scenario', [text]));
    },
    // Main-thread milliseconds of the latest frames, oldest first.
    frameTimes: function () { return JSON.parse(call('ka_frame_times', [])); },
    persisted: function () { return Module['persisted'](); }
  };
  Module['onFirstFrame'] = function () {
    page.firstFrameAt = performance.now();
    if (Module['onShown']) Module['onShown']();
    resolveReady();
  };
  window['knockabout'] = page;
})();
