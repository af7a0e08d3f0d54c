// Starts Railslide in the page: checks for WebGL 2, shows the download, mounts the player's
// storage, and offers testers window.railslide.ready and window.railslide.script(text).
(function () {
  'use strict';

  var loading = document.getElementById('loading');
  var progress = document.getElementById('progress');
  var loadingText = document.getElementById('loading-text');
  var errorPage = document.getElementById('error');
  var errorText = document.getElementById('error-text');
  var started = false;
  var failed = false;

  var resolveReady, rejectReady;
  var ready = new Promise(function (resolve, reject) { resolveReady = resolve; rejectReady = reject; });
  // Nobody may be waiting on it yet; its failure is shown on the page all the same.
  ready.catch(function () {});

  function fail(message) {
    if (failed) return;
    failed = true;
    loading.classList.add('done');
    errorText.textContent = message;
    errorPage.hidden = false;
    rejectReady(new Error(message));
  }
  document.getElementById('retry').addEventListener('click', function () { location.reload(); });

  var NoWebGL = 'This browser cannot show the game: it has no WebGL 2. A current Chrome, Safari, Firefox or Edge has it; ' +
                'where it is switched off, turn hardware acceleration on.';
  // Making a context only to look costs the page as long as the game's own: a browser without
  // WebGL 2 at all is told here, one that has it switched off when the game asks for its context.
  if (typeof WebGL2RenderingContext !== 'function') {
    fail(NoWebGL);
    return;
  }

  // The game is built with WebAssembly tail calls (Safari has them from 18.2): a module that
  // makes one must validate.
  var TailCall = new Uint8Array([0, 97, 115, 109, 1, 0, 0, 0, 1, 4, 1, 96, 0, 0, 3, 2, 1, 0, 10, 6, 1, 4, 0, 18, 0, 11]);
  var wasm = typeof WebAssembly === 'object' && typeof WebAssembly.validate === 'function';
  if (!wasm || !WebAssembly.validate(TailCall)) {
    fail('This browser cannot run the game: its WebAssembly ' + (wasm ? 'has no tail calls' : 'is missing') +
         '. A current Chrome, Firefox or Edge, or Safari 18.2 or later, has them.');
    return;
  }

  var params = new URLSearchParams(location.search);
  var args = ['--data-dir', '/data', '--assets', '/assets'];
  if (/^[0-9]{1,20}$/.test(params.get('seed') || '')) args.push('--seed', params.get('seed'));
  // ?level=N opens level N past the menu, as the program's --level does.
  if (/^[0-9]{1,6}$/.test(params.get('level') || '')) args.push('--level', params.get('level'));
  // How the world is drawn, where the device would otherwise choose by its first frames.
  var worldSamples = /^[0-8]$/.test(params.get('samples') || '') ? Number(params.get('samples')) : undefined;
  var worldScale = /^(0(\.[0-9]+)?|1(\.0+)?)$/.test(params.get('scale') || '') ? Number(params.get('scale')) : undefined;
  // A level link (#level=CODE) plays that level as a pack of its own; the game judges the code.
  if (location.hash.indexOf('#level=') === 0) args.push('--open', location.hash.slice(0, 4096));
  // Going back from a linked level (or following another) starts the game on the new address.
  window.addEventListener('hashchange', function () { location.reload(); });
  // The editor's page (?edit) opens a draft of the player's storage (drafts.js).
  if (window.railslideDrafts) window.railslideDrafts.addArguments(args);
  // Only a day that exists: a mistyped ?date= leaves the system's date rather than no game.
  var date = params.get('date') || '';
  if (/^[0-9]{4}-[0-9]{2}-[0-9]{2}$/.test(date) && date >= '2000' &&
      !isNaN(Date.parse(date + 'T00:00:00Z')) && new Date(date + 'T00:00:00Z').toISOString().slice(0, 10) === date) {
    args.push('--date', date);
  }

  // The player's storage: copies to the browser's, refusals told, other tabs heard (storage.js).
  var storage = window.railslideStorage;

  function showProgress(fraction, text) {
    progress.style.width = Math.round(Math.max(0, Math.min(1, fraction)) * 100) + '%';
    if (text) loadingText.textContent = text;
  }

  var canvas = document.getElementById('canvas');
  window.Module = {
    canvas: canvas,
    arguments: args,
    // A tester's page (?held) moves the game only by scripts, as the desktop program does.
    railslideHeld: params.has('held'),
    railslideWorldSamples: worldSamples,
    railslideWorldScale: worldScale,
    preRun: [function () { storage.mount(); }],
    setStatus: function (text) {
      var m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text || '');
      if (m) showProgress(Number(m[1]) / Number(m[2]), 'Loading…');
    },
    print: function (text) { console.log(text); },
    // The game's log lines are news, not warnings; what goes wrong shows on the page.
    printErr: function (text) { console.log(text); },
    onAbort: function (what) { fail('The game stopped: ' + what + '. Reload the page to try again.'); },
    railslideSync: storage.save,
    // The game's interface, each time it changed: mirrored for screen readers, the steps the
    // phone's Back can take, and the buttons the storage note keeps off.
    railslideInterface: function (text) {
      var view;
      try {
        view = JSON.parse(text);
      } catch (e) {
        return;
      }
      [window.railslideA11y, window.railslideBack, storage].forEach(function (listener) { if (listener) listener.update(view); });
    },
    railslideReady: function () {
      started = true;
      showProgress(1);
      loading.classList.add('done');
      // The game draws its first frame in the next animation frame.
      requestAnimationFrame(function () { window.railslide.firstFrameMs = performance.now(); });
      storage.started();
      if (window.railslideDrafts) window.railslideDrafts.started();
      resolveReady();
      if (window.railslideSound) window.railslideSound.started();
    },
    railslideFailed: function (message) { fail(/WebGL 2 context/.test(message) ? NoWebGL : message); },
  };

  window.addEventListener('error', function (event) {
    if (started) return;
    var what = event && event.message ? event.message : 'a file did not arrive';
    fail('The game files could not be loaded (' + what + '). Check the connection and try again.');
  });

  function nextFrame() {
    return new Promise(function (resolve) { requestAnimationFrame(function () { resolve(); }); });
  }

  // Scripts run one after another, one command per animation frame, so the page draws between
  // them. The promise gives the script's output, or fails with its first bad line.
  var queue = Promise.resolve();
  function script(text) {
    var run = queue.then(function () { return ready; }).then(function () {
      var output = '';
      var index = 0;
      function step() {
        var answer = JSON.parse(Module.ccall('railslide_run_script_command', 'string', ['string', 'number'],
                                             [String(text), index]));
        output += answer.output;
        if (!answer.ok) {
          var error = new Error(answer.error);
          error.output = output;
          throw error;
        }
        if (answer.done) return output;
        index += 1;
        return nextFrame().then(step);
      }
      return step();
    });
    queue = run.catch(function () {});
    return run;
  }
  window.railslide = { ready: ready, script: script };

  // No long-press menu and no double-tap zoom; two fingers may zoom the page.
  ['contextmenu', 'dblclick'].forEach(function (type) {
    document.addEventListener(type, function (event) { event.preventDefault(); });
  });

  // The game's files load through the offline worker once it is there, so that it keeps them
  // as they come instead of fetching them all again; a worker slow to start is not waited for.
  function whenKept() {
    if (!('serviceWorker' in navigator) || location.protocol === 'file:') return Promise.resolve();
    var registered = navigator.serviceWorker.register('sw.js').catch(function (err) {
      console.warn('Railslide: offline play is not available:', err);
      return null;
    });
    if (navigator.serviceWorker.controller) return Promise.resolve();
    return new Promise(function (resolve) {
      navigator.serviceWorker.addEventListener('controllerchange', function () { resolve(); }, { once: true });
      registered.then(function (registration) { if (!registration) resolve(); });
      setTimeout(resolve, 3000);
    });
  }

  whenKept().then(function () {
    var game = document.createElement('script');
    game.src = 'railslide.js';
    game.onerror = function () {
      fail('The game files could not be loaded. Check the connection and try again.');
    };
    document.body.appendChild(game);
  });
})();
