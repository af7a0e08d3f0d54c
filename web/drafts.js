// The editor in the page (?edit): the designer's drafts are level files in the player's
// storage, under /data/drafts, kept as every save is. ?edit opens the last draft (or a new
// one), ?edit&draft=NAME that draft, #edit=CODE a new draft from a level link. The DRAFTS
// button lists them: new, open, duplicate, delete.
'use strict';

(function () {
  var Folder = '/data/drafts';
  var LastKey = 'railslide-last-draft';
  var params = new URLSearchParams(location.search);
  var editing = params.has('edit');
  var current = null;

  function safeName(name) {
    return /^[A-Za-z0-9_-]{1,40}$/.test(name || '') ? name : null;
  }

  function remembered() {
    try { return safeName(localStorage.getItem(LastKey)); } catch (e) { return null; }
  }

  function remember(name) {
    try { localStorage.setItem(LastKey, name); } catch (e) { /* the storage is the game's to tell */ }
  }

  // The command line of an editing page; nothing for any other page.
  function addArguments(args) {
    if (!editing) return;
    // The editor lays itself out for the whole screen, the palette beside the board on one
    // wider than tall (page.css).
    document.documentElement.classList.add('editing');
    var link = location.hash.indexOf('#edit=') === 0 ? location.hash.slice(0, 4096) : null;
    if (link) {
      current = 'link-' + link.slice(6, 18).replace(/[^A-Za-z0-9_-]/g, '-');
    } else {
      current = safeName(params.get('draft')) || remembered() || 'draft-1';
    }
    remember(current);
    args.push('--edit', Folder + '/' + current + '.json');
    if (link) args.push('--open', link);
  }

  function names() {
    try {
      return FS.readdir(Folder).filter(function (f) { return /\.json$/.test(f); })
        .map(function (f) { return f.slice(0, -5); }).sort();
    } catch (e) {
      return [];
    }
  }

  function openDraft(name) {
    location.href = location.pathname + '?edit&draft=' + encodeURIComponent(name);
  }

  function freeName(stem) {
    var taken = names();
    for (var n = 1; ; ++n) {
      var name = stem + '-' + n;
      if (taken.indexOf(name) < 0 && name !== current) return name;
    }
  }

  function save() {
    if (window.railslideStorage) window.railslideStorage.save();
  }

  var panel = null;
  function button(text, name, action) {
    var b = document.createElement('button');
    b.type = 'button';
    b.textContent = text;
    b.setAttribute('data-name', name);
    b.addEventListener('click', action);
    return b;
  }

  function render() {
    panel.textContent = '';
    var title = document.createElement('h2');
    title.textContent = 'Drafts';
    panel.appendChild(title);
    var list = document.createElement('ul');
    names().forEach(function (name) {
      var row = document.createElement('li');
      row.className = name === current ? 'current' : '';
      var label = document.createElement('span');
      label.textContent = name;
      row.appendChild(label);
      row.appendChild(button('Open', 'open ' + name, function () { openDraft(name); }));
      row.appendChild(button('Duplicate', 'duplicate ' + name, function () {
        FS.writeFile(Folder + '/' + freeName(name) + '.json', FS.readFile(Folder + '/' + name + '.json'));
        save();
        render();
      }));
      row.appendChild(button('Delete', 'delete ' + name, function () {
        if (!window.confirm('Delete the draft ' + name + '?')) return;
        FS.unlink(Folder + '/' + name + '.json');
        save();
        if (name === current) openDraft(freeName('draft')); else render();
      }));
      list.appendChild(row);
    });
    panel.appendChild(list);
    var foot = document.createElement('div');
    foot.appendChild(button('New draft', 'new', function () { openDraft(freeName('draft')); }));
    foot.appendChild(button('Close', 'close', function () { panel.hidden = true; }));
    panel.appendChild(foot);
  }

  // Once the game runs: the DRAFTS button over the editor's corner.
  function started() {
    if (!editing) return;
    var open = document.createElement('button');
    open.id = 'drafts-button';
    open.type = 'button';
    open.textContent = 'DRAFTS';
    panel = document.createElement('div');
    panel.id = 'drafts';
    panel.setAttribute('role', 'dialog');
    panel.setAttribute('aria-label', 'Drafts');
    panel.hidden = true;
    open.addEventListener('click', function () { render(); panel.hidden = false; });
    // The editor pastes pictures, not progress codes: its own question, on one line.
    Module.railslidePaste = function () {
      setTimeout(function () {
        var text = window.prompt('Paste a level picture (its rows apart by spaces or /):', '');
        Module.ccall('railslide_pasted', null, ['string', 'number'], [text === null ? '' : String(text), text === null ? 0 : 1]);
      }, 0);
    };
    document.body.appendChild(open);
    document.body.appendChild(panel);
  }

  window.railslideDrafts = { addArguments: addArguments, started: started, names: names };
})();
