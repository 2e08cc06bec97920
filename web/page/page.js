// The page around the game: the command line from the address, the data folder in IndexedDB, the
// browser's back button, sound on the first tap, and what the run says for the page's tests.
//
//   index.html                          plays, with the saved game kept in the browser
//   index.html?lang=ja                  in Japanese (en, ja, ko)
//   index.html?replay=room1_walk.txt    runs a shipped replay headless, as the desktop's tests do
//   ...&data=1                          that replay with a data folder of its own (empty each load)
//
// window.khRun tells the tests how the run went: exitCode once it has ended, the lines it wrote
// (stdout and stderr), and firstFrameMs, the first frame's time from the start of navigation.
(function () {
  'use strict';
  const DATA_DIR = '/data';          // the saved game's folder, kept in IndexedDB
  const REPLAY_DATA_DIR = '/run-data';  // a replay's own folder, in memory only
  const query = new URLSearchParams(location.search);
  const replay = query.get('replay');
  const keepsData = !replay;

  const run = window.khRun = { exitCode: null, out: [], err: [], firstFrameMs: null, dataKept: 0 };
  const status = document.getElementById('status');
  const say = (text) => { status.textContent = text; status.style.display = text ? '' : 'none'; };

  const args = ['--content', '/content'];
  if (query.get('lang')) args.push('--lang', query.get('lang'));
  if (replay) {
    args.push('--headless', '--replay', '/content/replays/' + replay);
    if (query.get('data')) args.push('--data-dir', REPLAY_DATA_DIR);
  } else {
    args.push('--data-dir', DATA_DIR);
  }

  // Copies of the data folder to IndexedDB run one after another, each after every write before it.
  let keeping = Promise.resolve();
  function keepData() {
    keeping = keeping.then(() => new Promise((done) => {
      Module.FS.syncfs(false, (error) => {
        if (error) console.error('keyhole-hours: the saved game could not be kept in the browser: ' + error);
        else run.dataKept += 1;
        done();
      });
    }));
    return keeping;
  }

  const Module = window.Module = {
    arguments: args,
    canvas: document.getElementById('canvas'),
    print: (line) => { run.out.push(line); console.log(line); },
    printErr: (line) => { run.err.push(line); console.error(line); },
    preRun: [function () {
      if (!keepsData) return;
      // The saved game is read from IndexedDB before main starts.
      Module.FS.mkdir(DATA_DIR);
      Module.FS.mount(Module.FS.filesystems.IDBFS, {}, DATA_DIR);
      Module.addRunDependency('saved-data');
      Module.FS.syncfs(true, (error) => {
        if (error) console.error('keyhole-hours: the saved game could not be read from the browser: ' + error);
        Module.removeRunDependency('saved-data');
      });
    }],
    // `done` may end the run, which ends by throwing the runtime's ExitStatus: that is no error.
    khKeepSavedData: (done) => {
      (keepsData ? keepData() : Promise.resolve()).then(() => {
        try { done(); } catch (e) { if (!e || e.name !== 'ExitStatus') throw e; }
      });
    },
    khFirstFrameDrawn: () => { run.firstFrameMs = performance.now(); say(''); },
    khRunEnded: (code) => {
      run.exitCode = code;
      const last = run.err.length ? run.err[run.err.length - 1] : '';
      say(code === 0 ? 'The game has closed.' : 'The game stopped (exit code ' + code + ').\n' + last);
    },
    onAbort: (what) => { run.exitCode = 'abort'; say('The game stopped: ' + what); },
  };

  // The page's leaving (a tab closed, the app sent to the background) keeps the data once more.
  document.addEventListener('visibilitychange', () => { if (document.visibilityState === 'hidden' && keepsData && Module.FS) keepData(); });
  window.addEventListener('pagehide', () => { if (keepsData && Module.FS) keepData(); });

  // The browser's back is the game's back key: one history entry stands between the game and
  // leaving the page, put back after each press. It is made on the player's first touch, as
  // browsers pass over entries a page made before anyone touched it.
  let backArmed = false;
  function armBack() {
    if (backArmed) return;
    backArmed = true;
    history.replaceState({ keyholeHours: 'base' }, '');
    history.pushState({ keyholeHours: 'game' }, '');
  }
  window.addEventListener('popstate', () => {
    history.pushState({ keyholeHours: 'game' }, '');
    if (Module._kh_back_pressed) Module._kh_back_pressed();
  });

  // Browsers hold sound back until the player touches the page; SDL's own resume listens for the
  // press, which some phones do not count, so the release resumes it too (and arms the back).
  function resumeSound() {
    armBack();
    const context = Module.SDL2 && Module.SDL2.audioContext;
    if (context && context.state === 'suspended') context.resume();
  }
  for (const type of ['pointerup', 'touchend', 'click', 'keydown']) document.addEventListener(type, resumeSound, true);
  // No scrolling, pinching or double-tap zoom of the page itself.
  for (const type of ['touchmove', 'gesturestart', 'dblclick']) document.addEventListener(type, (e) => e.preventDefault(), { passive: false });

  // The offline copy is for play; a replay (the tests' own runs) goes without.
  if (!replay && 'serviceWorker' in navigator && (location.protocol === 'https:' || location.hostname === '127.0.0.1' || location.hostname === 'localhost'))
    navigator.serviceWorker.register('service-worker.js').catch((e) => console.warn('keyhole-hours: no offline copy: ' + e));

  // The game's files first (they hold the run back until they are in), then the game.
  for (const src of ['keyhole-hours-files.js', 'keyhole-hours.js']) {
    const script = document.createElement('script');
    script.src = src;
    script.async = false;
    script.onerror = () => say('The game could not be loaded (' + src + ').');
    document.body.appendChild(script);
  }
})();
