// The player's storage in the browser. The game keeps its files in memory under /data and
// copies them to the browser's IndexedDB after every save. Here:
// - one copy at a time, and one that errors or does not answer within a few seconds is
//   given up, told to the player once (as the desktop's "Progress cannot be saved: REASON")
//   and tried again at the next save, so nothing stays queued for the rest of the visit;
// - every other tab of the game hears of a save at once, copies the storage in and lets the
//   game take in what that tab stored, by the same rules as two desktop runs on one folder;
// - the browser is asked to keep the storage, and the page says when it will not.
(function () {
  'use strict';

  var SyncTimeoutMs = 4000;
  var ChannelName = 'railslide-storage';
  var NoteSeconds = 10;

  var tab = Math.random().toString(36).slice(2) + Date.now().toString(36);
  var ready = false;
  var syncing = false;
  var saveAgain = false;
  var pullAgain = false;
  var untold = null;
  // For testers: the last refusal, and what the browser said about keeping the storage.
  var status = { problem: null, refusals: 0, saves: 0, pulls: 0, persisted: null, note: null };

  function reasonOf(err) {
    if (err === 'timeout') return 'the browser\'s storage did not answer';
    var name = err && (err.name || (err.target && err.target.error && err.target.error.name)) || '';
    var text = String(err && err.message || err || '');
    if (name === 'QuotaExceededError' || /quota/i.test(name + ' ' + text)) return 'the browser\'s storage is full';
    if (name === 'SecurityError' || name === 'InvalidStateError') return 'the browser\'s storage is blocked';
    return 'the browser\'s storage refused it' + (name ? ' (' + name + ')' : '');
  }

  function refuse(err) {
    var reason = reasonOf(err);
    status.problem = reason;
    status.refusals += 1;
    console.warn('Railslide: progress could not be written to the browser storage: ' + reason, err);
    tell(reason);
  }

  function tell(reason) {
    if (!ready) { untold = untold || reason; return; }
    try {
      Module.ccall('railslide_storage_refused', null, ['string'], [reason]);
    } catch (e) {
      console.warn('Railslide: the game could not be told:', e);
    }
  }

  // FS.syncfs with a limit: a storage that never calls back counts as one that failed, and a
  // late answer is ignored.
  function sync(populate, done) {
    var finished = false;
    var timer = setTimeout(function () { finish('timeout'); }, SyncTimeoutMs);
    function finish(err) {
      if (finished) return;
      finished = true;
      clearTimeout(timer);
      done(err);
    }
    try {
      FS.syncfs(populate, finish);
    } catch (e) {
      finish(e);
    }
  }

  var channel = null;
  function announce() {
    var message = { from: tab, at: Date.now() };
    if (channel) {
      channel.postMessage(message);
    } else {
      try { localStorage.setItem(ChannelName, JSON.stringify(message)); } catch (e) { /* no way to tell */ }
    }
  }

  function next() {
    if (saveAgain) { saveAgain = false; save(); } else if (pullAgain) { pullAgain = false; pull(); }
  }

  function save() {
    if (syncing) { saveAgain = true; return; }
    syncing = true;
    sync(false, function (err) {
      syncing = false;
      if (err) {
        refuse(err);
      } else {
        status.saves += 1;
        announce();
      }
      next();
    });
  }

  // Copies in what another tab saved. A save of this tab's own goes first: copying in would
  // put the stored files over ones not yet copied out.
  function pull() {
    if (!ready || syncing || saveAgain) { pullAgain = true; return; }
    syncing = true;
    sync(true, function (err) {
      syncing = false;
      if (err) {
        console.warn('Railslide: another tab\'s progress could not be read:', err);
      } else {
        status.pulls += 1;
        Module.ccall('railslide_storage_changed', null, [], []);
      }
      next();
    });
  }

  function heard(message) {
    if (!message || message.from === tab) return;
    pull();
  }

  // The note, while it shows, and the game's buttons it must keep off (as the interface last
  // told the page, in CSS pixels): a button under it would look gone, though a touch goes
  // through.
  var note = null;
  var buttons = [];
  var NoteEdge = 8;
  var MinNoteWidth = 120;

  function overlaps(r, e) {
    return r.left < e.x + e.w && e.x < r.right && r.top < e.y + e.h && e.y < r.bottom;
  }

  function noteClear() {
    var r = note.getBoundingClientRect();
    return !buttons.some(function (e) { return overlaps(r, e); });
  }

  function putNote(top, left, right) {
    note.style.top = top ? NoteEdge + 'px' : 'auto';
    note.style.bottom = top ? 'auto' : NoteEdge + 'px';
    note.style.left = left + 'px';
    note.style.right = right + 'px';
  }

  // The gaps between the buttons within `band` pixels of one edge of the screen, widest first.
  function gapsNear(top, band, width, height) {
    var near = buttons.filter(function (e) {
      return top ? e.y < NoteEdge + band : e.y + e.h > height - NoteEdge - band;
    }).sort(function (a, b) { return a.x - b.x; });
    var gaps = [];
    var from = NoteEdge;
    near.forEach(function (e) {
      if (e.x - NoteEdge > from) gaps.push({ left: from, right: width - (e.x - NoteEdge) });
      from = Math.max(from, e.x + e.w + NoteEdge);
    });
    if (width - NoteEdge > from) gaps.push({ left: from, right: NoteEdge });
    return gaps.sort(function (a, b) { return (a.left + a.right) - (b.left + b.right); });
  }

  // Across the top or across the bottom, else in the widest gap between the buttons along
  // either edge (a narrower note is a taller one, so the gaps are sought again for its
  // height); across the top when nothing keeps clear.
  function placeNote() {
    if (!note) return;
    var width = window.innerWidth;
    var height = window.innerHeight;
    var sides = [true, false];
    for (var s = 0; s < sides.length; ++s) {
      var top = sides[s];
      putNote(top, NoteEdge, NoteEdge);
      if (noteClear()) return;
      var band = note.getBoundingClientRect().height;
      for (var round = 0; round < 3; ++round) {
        var tallest = band;
        var gaps = gapsNear(top, band, width, height);
        for (var i = 0; i < gaps.length; ++i) {
          if (width - gaps[i].left - gaps[i].right < MinNoteWidth) continue;
          putNote(top, gaps[i].left, gaps[i].right);
          if (noteClear()) return;
          tallest = Math.max(tallest, note.getBoundingClientRect().height);
        }
        if (tallest <= band) break;
        band = tallest;
      }
    }
    putNote(true, NoteEdge, NoteEdge);
  }

  function update(view) {
    var width = window.innerWidth;
    var height = window.innerHeight;
    // An element over most of the screen (a tap-anywhere overlay) is no button to keep off.
    buttons = (view.elements || []).filter(function (e) {
      return e.w > 0 && e.h > 0 && !(e.w >= width * 0.9 && e.h >= height * 0.5);
    });
    placeNote();
  }

  function showNote(text) {
    var shown = document.createElement('div');
    shown.id = 'storage-note';
    shown.setAttribute('role', 'status');
    shown.textContent = text;
    // Over the game, taking no touches, where no button of the game's lies.
    shown.style.cssText = 'position:fixed;padding:8px 12px;border-radius:8px;box-sizing:border-box;' +
      'background:rgba(20,20,26,0.92);color:#fff;font:14px/1.35 sans-serif;text-align:center;' +
      'pointer-events:none;z-index:10';
    document.body.appendChild(shown);
    note = shown;
    placeNote();
    status.note = text;
    setTimeout(function () {
      if (shown.parentNode) shown.parentNode.removeChild(shown);
      if (note === shown) note = null;
    }, NoteSeconds * 1000);
  }

  function askToKeep() {
    var storage = navigator.storage;
    if (!storage || !storage.persist) return;
    var asked = storage.persisted ? storage.persisted() : Promise.resolve(false);
    asked.then(function (kept) { return kept || storage.persist(); }).then(function (kept) {
      status.persisted = kept;
      var installed = window.matchMedia && window.matchMedia('(display-mode: standalone)').matches ||
                      navigator.standalone === true;
      if (!kept && !installed) {
        showNote('This browser may clear your progress when it needs space. ' +
                 'Add Railslide to the home screen to keep it.');
      }
    }).catch(function () {});
  }

  // Before the game starts: the storage is copied in, and the game waits for it. A storage
  // that cannot be read is played without, like a damaged preferences file, and said so.
  function mount() {
    FS.mkdir('/data');
    try {
      FS.mount(IDBFS, {}, '/data');
    } catch (e) {
      refuse(e);
      return;
    }
    Module.addRunDependency('player-storage');
    sync(true, function (err) {
      if (err) {
        console.warn('Railslide: the saved progress could not be read; starting fresh:', err);
        refuse(err);
      }
      Module.removeRunDependency('player-storage');
    });
  }

  // The game runs: a refusal from before is told now, and other tabs are heard from now on.
  function started() {
    ready = true;
    if (untold) {
      tell(untold);
      untold = null;
    }
    if (typeof BroadcastChannel === 'function') {
      channel = new BroadcastChannel(ChannelName);
      channel.onmessage = function (event) { heard(event.data); };
    } else {
      window.addEventListener('storage', function (event) {
        if (event.key !== ChannelName || !event.newValue) return;
        try { heard(JSON.parse(event.newValue)); } catch (e) { /* not ours */ }
      });
    }
    // A progress code from another device: the page may not read the clipboard unasked, so
    // the player pastes it into a question.
    Module.railslidePaste = function () {
      setTimeout(function () {
        var text = window.prompt('Paste your progress code:', '');
        Module.ccall('railslide_pasted', null, ['string', 'number'], [text === null ? '' : String(text), text === null ? 0 : 1]);
      }, 0);
    };
    askToKeep();
    if (pullAgain) { pullAgain = false; pull(); }
  }

  window.railslideStorage = { mount: mount, save: save, started: started, status: status, update: update };
})();
