// The page around the game: loading in two parts with a progress bar, the store on IndexedDB,
// the browser's Back as the game's back key, full screen, the offline cache. The game's own output
// lines ("scene MainScreen", "key NAME VALUE", "sound FILE", ...) go to the console as they are.
'use strict';

const pizzaPage = (() => {
  const $ = (id) => document.getElementById(id);
  const loading = $('loading'), fill = $('fill'), message = $('message'), note = $('note');
  const say = (line) => console.log(line);

  // ---- loading ---------------------------------------------------------------------------------
  let site = null;           // site.json: the version, the files, each part's bytes
  let restLoaded = false;
  let waitingForRest = false; // a scene past the map came before the rest of the assets
  const received = {};       // bytes so far per package

  function showProgress(text) {
    const total = site ? site.parts.first.bytes + site.parts.rest.bytes : 0;
    const part = waitingForRest || restLoaded ? 'rest' : 'first';
    const want = site ? site.parts[part].bytes : 0;
    const got = received[`assets-${part}.data`] || 0;
    fill.style.width = want ? `${Math.min(100, (100 * got) / want)}%` : '0';
    message.textContent = text || 'Loading…';
    return total;
  }

  function loadScript(src) {
    return new Promise((resolve, reject) => {
      const s = document.createElement('script');
      s.src = src;
      s.async = false;
      s.onload = resolve;
      s.onerror = () => reject(new Error(`cannot load ${src}`));
      document.body.appendChild(s);
    });
  }

  // ---- the store -------------------------------------------------------------------------------
  // The SQLite store's folder lives in memory and is copied to IndexedDB after each commit and
  // when the page is hidden; one tab at a time owns it (a Web Lock), any other plays without saving.
  let storeLasts = true, owner = true, syncing = false, again = false;

  function flush(why) {
    if (!storeLasts || !owner || !window.Module.calledRun) return;
    if (syncing) { again = true; return; }
    syncing = true;
    FS.syncfs(false, (err) => {
      syncing = false;
      if (err) say(`store not saved (${why}): ${err}`);
      else say(`store saved (${why})`);
      if (again) { again = false; flush(why); }
    });
  }

  function ownStore() {
    if (!navigator.locks) return Promise.resolve(true);
    return new Promise((resolve) => {
      navigator.locks.request('pizza-kitchen-store', { ifAvailable: true }, (lock) => {
        resolve(!!lock);
        return lock ? new Promise(() => {}) : undefined; // held for the page's life
      });
    });
  }

  function mountStore() {
    FS.mkdir('/store');
    FS.mount(IDBFS, {}, '/store');
    addRunDependency('store');
    ownStore().then((mine) => {
      owner = mine;
      if (!mine) {
        say('pizza: the game is open in another tab; progress made in this tab is not saved');
        note.textContent = 'Open in another tab: progress here is not saved';
      }
      const done = (err) => {
        if (err) {
          storeLasts = false;
          say(`pizza: the browser keeps no storage here (${err.message || err}); progress lives in memory only`);
        }
        removeRunDependency('store');
      };
      try {
        FS.syncfs(true, done);
      } catch (e) { // no IndexedDB at all (blocked, or a browser without it)
        done(e);
      }
    });
  }

  // ---- the game's lines ------------------------------------------------------------------------
  const kFirstScenes = new Set(['MainScreen']);
  function onLine(line) {
    console.log(line);
    const scene = /^scene (\S+)/.exec(line);
    // Past the main screen the stages' images are needed: the map waits for them, with the bar.
    if (scene && !restLoaded && !kFirstScenes.has(scene[1])) {
      waitingForRest = true;
      loading.hidden = false;
      showProgress('Getting the kitchen ready…');
    }
  }

  // ---- the platform ----------------------------------------------------------------------------
  function sendKey(type) {
    window.dispatchEvent(new KeyboardEvent(type, { key: 'Escape', code: 'Escape', keyCode: 27, which: 27 }));
  }
  function backKey() { sendKey('keydown'); setTimeout(() => sendKey('keyup'), 30); }

  function setUpPlatform() {
    // The browser's Back: one entry of history stays ahead of the game, and going back to it is
    // the game's back key (the game decides whether that leaves anything).
    history.pushState({ pizza: true }, '');
    window.addEventListener('popstate', () => { history.pushState({ pizza: true }, ''); backKey(); });
    $('fullscreen').addEventListener('click', () => {
      const el = document.documentElement;
      if (document.fullscreenElement) document.exitFullscreen();
      else if (el.requestFullscreen) el.requestFullscreen({ navigationUI: 'hide' }).catch(() => {});
      $('canvas').focus();
    });
    document.addEventListener('visibilitychange', () => { if (document.hidden) flush('hidden'); });
    window.addEventListener('pagehide', () => flush('pagehide'));
    if ('serviceWorker' in navigator && site && location.protocol !== 'file:') {
      navigator.serviceWorker.register(`sw.js?v=${site.version}`).catch((e) => say(`pizza: no offline copy (${e})`));
    }
  }

  // ---- start -----------------------------------------------------------------------------------
  window.Module = {
    canvas: $('canvas'),
    print: onLine,
    printErr: (line) => console.warn(line),
    preRun: [mountStore],
    // The packages' downloads report through this (emscripten's file packager).
    setStatus: () => {
      for (const [url, progress] of Object.entries(window.Module.dataFileDownloads || {}))
        received[url.split('/').pop()] = progress.loaded;
      showProgress(message.textContent);
    },
    onRuntimeInitialized() {
      if (!waitingForRest) loading.hidden = true;
      setUpPlatform();
      // The rest streams in behind the main screen.
      loadScript('assets-rest.js').catch((e) => say(`pizza: ${e.message}`));
    },
  };
  // The second package arrives after the game has started: it tells the page when it is in.
  const notice = setInterval(() => {
    if (!restLoaded && window.Module.calledRun && FS.analyzePath('/assets/manifest.txt').exists &&
        site && FS.readdir('/assets').length - 2 >= site.parts.first.files + site.parts.rest.files) {
      restLoaded = true;
      clearInterval(notice);
      say('assets complete');
      if (waitingForRest) { waitingForRest = false; loading.hidden = true; }
    }
  }, 100);

  fetch('site.json', { cache: 'no-cache' })
    .then((r) => r.json())
    .then((s) => { site = s; showProgress(); })
    .catch(() => {})
    .then(() => loadScript('assets-first.js'))
    .then(() => loadScript('pizza.js'))
    .catch((e) => { message.textContent = `The game cannot start: ${e.message}`; say(`pizza: ${e.message}`); });

  return {
    storeCommitted: () => flush('commit'),
    gameEnded: () => location.replace(location.pathname), // nothing to quit: back to the start
  };
})();
