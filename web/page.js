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

  var probe = document.createElement('canvas').getContext('webgl2');
  if (!probe) {
    fail('This browser cannot show the game: it has no WebGL 2. A current Chrome, Safari, Firefox or Edge has it; ' +
         'where it is switched off, turn hardware acceleration on.');
    return;
  }

  var params = new URLSearchParams(location.search);
  var args = ['--data-dir', '/data', '--assets', '/assets'];
  if (/^[0-9]{1,20}$/.test(params.get('seed') || '')) args.push('--seed', params.get('seed'));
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
    preRun: [function () { storage.mount(); }],
    setStatus: function (text) {
      var m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text || '');
      if (m) showProgress(Number(m[1]) / Number(m[2]), 'Loading…');
    },
    print: function (text) { console.log(text); },
    printErr: function (text) { console.warn(text); },
    onAbort: function (what) { fail('The game stopped: ' + what + '. Reload the page to try again.'); },
    railslideSync: storage.save,
    railslideReady: function () {
      started = true;
      showProgress(1);
      loading.classList.add('done');
      // The game draws its first frame in the next animation frame.
      requestAnimationFrame(function () { window.railslide.firstFrameMs = performance.now(); });
      storage.started();
      resolveReady();
    },
    railslideFailed: function (message) { fail(message); },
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

  // Sound may start only from a touch or a key; it follows the mixer from then on.
  var audio = null;
  function startAudio() {
    if (audio || !window.AudioContext && !window.webkitAudioContext) return;
    if (!started) return;
    var Context = window.AudioContext || window.webkitAudioContext;
    try {
      audio = new Context();
    } catch (e) {
      return;
    }
    var node = audio.createScriptProcessor(1024, 0, 2);
    node.onaudioprocess = function (event) {
      var out = event.outputBuffer;
      var left = out.getChannelData(0);
      var right = out.getChannelData(1);
      var frames = out.length;
      var at = Module._railslide_audio_mix(frames, audio.sampleRate);
      if (!at) { left.fill(0); right.fill(0); return; }
      var heap = Module.HEAPF32;
      var base = at >> 2;
      for (var i = 0; i < frames; ++i) {
        left[i] = heap[base + 2 * i];
        right[i] = heap[base + 2 * i + 1];
      }
    };
    node.connect(audio.destination);
    if (audio.state === 'suspended') audio.resume();
  }
  ['touchend', 'mouseup', 'keydown'].forEach(function (type) {
    window.addEventListener(type, startAudio, { passive: true });
  });
  document.addEventListener('visibilitychange', function () {
    if (!audio) return;
    if (document.hidden) audio.suspend(); else audio.resume();
  });

  // No long-press menu, no double-tap zoom, no pinch.
  ['contextmenu', 'gesturestart', 'dblclick'].forEach(function (type) {
    document.addEventListener(type, function (event) { event.preventDefault(); });
  });

  if ('serviceWorker' in navigator && location.protocol !== 'file:') {
    navigator.serviceWorker.register('sw.js').catch(function (err) {
      console.warn('Railslide: offline play is not available:', err);
    });
  }

  var game = document.createElement('script');
  game.src = 'railslide.js';
  game.onerror = function () {
    fail('The game files could not be loaded. Check the connection and try again.');
  };
  document.body.appendChild(game);
})();
