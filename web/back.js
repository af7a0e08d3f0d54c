// The phone's Back steps back through the game as Escape does: each step away from the menu
// (the level page, the store, the settings, a level, a prompt over it) is an entry in the
// page's history, and going back past it presses the game's Back. On the menu there is no
// entry left, so Back leaves the page, as a phone's apps do.
(function () {
  'use strict';

  var entries = 0;
  // Entries taken back by the page itself, when the game stepped back on its own.
  var ownPops = 0;

  function has(view, names) {
    return (view.elements || []).some(function (e) { return names.indexOf(e.name) >= 0; });
  }

  function depth(view) {
    if (view.scene === 'Menu') {
      return has(view, ['closeSettingsButton', 'closeStoreButton', 'backButton', 'quitNoButton']) ? 1 : 0;
    }
    if (view.scene === 'Game') return has(view, ['submitButton', 'cancelButton']) ? 2 : 1;
    return 0;
  }

  var latest = null;

  function update(view) {
    latest = view;
    // While the page's own step back is under way, a new entry would be taken back instead.
    if (ownPops > 0) return;
    // Between scenes nothing takes a press: the step it is at is not known yet.
    if (!view.elements || view.elements.length === 0) return;
    var wanted = depth(view);
    while (entries < wanted) {
      history.pushState({ railslideStep: entries + 1 }, '');
      entries += 1;
    }
    if (entries > wanted) {
      ownPops += entries - wanted;
      history.go(wanted - entries);
      entries = wanted;
    }
  }

  window.addEventListener('popstate', function () {
    if (ownPops > 0) {
      ownPops -= 1;
      if (ownPops === 0 && latest) update(latest);
      return;
    }
    if (entries <= 0) return;
    entries -= 1;
    if (window.Module && Module._railslide_back) Module._railslide_back();
  });

  window.railslideBack = { update: update };
})();
