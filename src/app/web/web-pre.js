// Runs before the game's main(): the save folder is read from IndexedDB first, and persisting
// it later never overlaps itself (a persist asked for while one runs runs again after it).
// Also lets the page resume the audio context on the first tap, as browsers require.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  FS.mkdir('/save');
  FS.mount(IDBFS, {}, '/save');
  addRunDependency('rollworks-save');
  FS.syncfs(true, function (error) {
    // A store that cannot be read leaves an empty folder: the game starts new, and an
    // unreadable save in it would have been kept aside by the game itself.
    if (error) console.error('rollworks: the saved game could not be read from IndexedDB: ' + error);
    removeRunDependency('rollworks-save');
  });
});

(function () {
  var running = false;
  var again = false;
  function persist() {
    if (running) {
      again = true;
      return;
    }
    running = true;
    FS.syncfs(false, function (error) {
      running = false;
      if (error) console.error('rollworks: the save could not be stored in IndexedDB: ' + error);
      Module['rollworksPersisted'] = (Module['rollworksPersisted'] || 0) + 1;
      if (again) {
        again = false;
        persist();
      }
    });
  }
  Module['rollworksPersist'] = persist;
})();

// Web Audio starts suspended until the page is touched: every audio context made from here on
// is resumed on the first tap or key.
(function () {
  var contexts = (window.rollworksAudioContexts = []);
  var Base = window.AudioContext || window.webkitAudioContext;
  if (!Base) return;
  function Tracked(options) {
    var context = new Base(options);
    contexts.push(context);
    return context;
  }
  Tracked.prototype = Base.prototype;
  window.AudioContext = Tracked;
  if (window.webkitAudioContext) window.webkitAudioContext = Tracked;
  function resume() {
    contexts.forEach(function (context) {
      if (context.state !== 'running') context.resume();
    });
  }
  ['touchend', 'pointerup', 'mouseup', 'keydown'].forEach(function (name) {
    window.addEventListener(name, resume, { capture: true, passive: true });
  });
})();

// Leaving the page (a closed tab, a phone dropping it) pauses the game, which saves, and
// persists the save; coming back from the back-forward cache goes on.
window.addEventListener('pagehide', function () {
  if (Module['_rollworks_page_hidden']) Module['_rollworks_page_hidden'](1);
});
window.addEventListener('pageshow', function (event) {
  if (event.persisted && Module['_rollworks_page_hidden']) Module['_rollworks_page_hidden'](0);
});
