// The game for those who do not see the canvas: a real button over each element a finger can
// press, named as its caption reads, in reading order, pressing it through the page's own
// touch path; a live region saying what happened; the board in words on request. Everything
// comes from the interface the game exports when it changes (Module.railslideInterface).
(function () {
  'use strict';

  var layer = document.getElementById('a11y');
  var buttons = document.getElementById('a11y-buttons');
  var live = document.getElementById('a11y-live');
  var describe = document.getElementById('describe-board');
  var boardWords = document.getElementById('board-words');

  // Elements that show an icon rather than a caption.
  var IconNames = {
    storeButton: 'Skins', settingsButton: 'Settings', menuButton: 'Menu', reloadButton: 'Reload',
    undoButton: 'Undo', redoButton: 'Redo', nextMoveButton: 'Hint', hintButton: 'Help', shareButton: 'Share', skipButton: 'Skip level',
    closeStoreButton: 'Close', closeSettingsButton: 'Close', backButton: 'Back',
    soundToggle: 'Sound', vibrationToggle: 'Vibration', menuPanel: 'Tap to play',
    openLinkButton: 'Open link', hideDevPanelButton: 'Hide', cancelButton: 'Not now',
  };
  var Cells = {
    '.': 'gap', 'o': 'plain tile', '=': 'road', '#': 'fixed tile', 'G': 'road with gold',
    'M': 'road with a mine', 'g': 'plain tile with gold', 'm': 'plain tile with a mine', '@': 'gap with a mine',
  };

  function sentence(text) {
    var t = String(text || '').trim().replace(/\s+/g, ' ');
    if (!t) return '';
    return t.charAt(0).toUpperCase() + t.slice(1).toLowerCase();
  }

  function nameOf(element) {
    var level = /^level (\d+)$/.exec(element.name);
    if (level) return 'Level ' + level[1] + (element.disabled ? ', locked' : '');
    var star = /^star (\d)$/.exec(element.name);
    if (star) return star[1] + (star[1] === '1' ? ' star' : ' stars');
    // Icons, and panels whose box holds other texts than their own.
    if (IconNames[element.name]) return IconNames[element.name];
    var caption = sentence(element.caption);
    if (caption) return caption;
    return sentence(element.name.replace(/(Button|Toggle|Panel)$/, '').replace(/([a-z])([A-Z])/g, '$1 $2'));
  }

  // Rows a few pixels apart are one row; within a row, left to right.
  function readingOrder(a, b) {
    var ay = a.y + a.h / 2;
    var by = b.y + b.h / 2;
    if (Math.abs(ay - by) > Math.min(a.h, b.h) / 2) return ay - by;
    return a.x - b.x;
  }

  // Each message is a line of its own added to the region, so one said right after another
  // (the road, then the level complete) does not take its place unheard; the oldest go.
  function say(text) {
    if (!text) return;
    var line = document.createElement('p');
    line.textContent = text;
    live.appendChild(line);
    while (live.childNodes.length > 4) live.removeChild(live.firstChild);
  }

  var shown = {};
  var last = null;

  function place(button, element) {
    button.style.left = element.x + 'px';
    button.style.top = element.y + 'px';
    button.style.width = element.w + 'px';
    button.style.height = element.h + 'px';
  }

  function press(event) {
    var button = event.currentTarget;
    if (button.getAttribute('aria-disabled') === 'true') return;
    var x = Number(button.dataset.cx);
    var y = Number(button.dataset.cy);
    if (window.Module && Module._railslide_press) Module._railslide_press(x, y);
  }

  function update(view) {
    var elements = (view.elements || []).filter(function (e) { return e.w > 0 && e.h > 0; });
    elements.sort(readingOrder);
    var keep = {};
    var previous = null;
    elements.forEach(function (element) {
      var button = shown[element.name];
      if (!button) {
        button = document.createElement('button');
        button.type = 'button';
        button.className = 'a11y-button';
        button.addEventListener('click', press);
        shown[element.name] = button;
      }
      keep[element.name] = true;
      button.setAttribute('aria-label', nameOf(element));
      button.setAttribute('aria-disabled', element.disabled || !element.tappable ? 'true' : 'false');
      button.dataset.name = element.name;
      button.dataset.cx = String(element.x + element.w / 2);
      button.dataset.cy = String(element.y + element.h / 2);
      place(button, element);
      var at = previous ? previous.nextSibling : buttons.firstChild;
      if (at !== button) buttons.insertBefore(button, at);
      previous = button;
    });
    Object.keys(shown).forEach(function (name) {
      if (keep[name]) return;
      var gone = shown[name];
      var hadFocus = document.activeElement === gone;
      gone.remove();
      delete shown[name];
      if (hadFocus && buttons.firstChild) buttons.firstChild.focus();
    });

    var board = view.board;
    describe.hidden = !board;
    if (!board) boardWords.textContent = '';
    announce(view);
    last = view;
  }

  function hasText(view, text) {
    return (view.texts || []).some(function (t) { return t.text.toUpperCase() === text; });
  }

  function swipes(view) {
    var line = view.moves + (view.moves === 1 ? ' swipe' : ' swipes');
    if (view.fewest !== null && view.fewest !== undefined) line += ', fewest ' + view.fewest;
    return line;
  }

  function announce(view) {
    var was = last || {};
    var words = [];
    if (view.level !== null && view.level !== was.level) {
      words.push('Level ' + view.level + (view.fewest ? ', fewest swipes ' + view.fewest : ''));
    } else if (view.level !== null && view.moves !== was.moves && view.moves > 0) {
      words.push(swipes(view));
    }
    if (view.complete && !was.complete) words.push('Road complete');
    var panel = hasText(view, 'LEVEL COMPLETE');
    if (panel && !(last && hasText(last, 'LEVEL COMPLETE'))) words.push('Level complete, ' + swipes(view));
    if (view.hint && view.hint !== was.hint) words.push('Hint: slide ' + view.hint);
    if (view.scene !== was.scene && view.scene === 'Menu') words.push('Railslide');
    if (words.length) say(words.join('. '));
  }

  describe.addEventListener('click', function () {
    if (!last || !last.board) return;
    var rows = last.board;
    var lines = rows.map(function (row, i) {
      var cells = row.split('').map(function (c) { return Cells[c] || 'unknown'; });
      return 'Row ' + (i + 1) + (i === 0 ? ', top' : i === rows.length - 1 ? ', bottom' : '') + ': ' + cells.join(', ') + '.';
    });
    var text = 'The board, ' + rows[0].length + ' columns by ' + rows.length + ' rows. ' + lines.join(' ');
    boardWords.textContent = text;
    say(text);
  });

  // Enter and Space on one of these buttons press that button; the game's own keys (the
  // button the screen is about) must not hear them as well. This runs before the game's
  // listeners on the window, being added first.
  window.addEventListener('keydown', function (event) {
    if (event.key !== 'Enter' && event.key !== ' ') return;
    var target = event.target;
    if (target && target.closest && target.closest('#a11y') && target.tagName === 'BUTTON') event.stopImmediatePropagation();
  }, true);

  window.railslideA11y = { update: update };
  layer.hidden = false;
})();
