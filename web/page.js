// The page around the game: loading in parts with a progress bar, the store on IndexedDB,
// the browser's Back as the game's back key, full screen, the offline cache. The game's own output
// lines ("scene MainScreen", "key NAME VALUE", "sound FILE", ...) go to the console as they are.
'use strict';

const pizzaPage = (() => {
  const $ = (id) => document.getElementById(id);
  const loading = $('loading'), fill = $('fill'), message = $('message'), note = $('note');
  const say = (line) => console.log(line);

  // ---- loading ---------------------------------------------------------------------------------
  // The first part comes before the game starts; then the stages' parts stream in one at a time,
  // in stage order, except that the parts a waiting stage needs come first.
  let site = null;      // site.json: the version, the page's files, each set's parts, each stage's parts
  let parts = [];       // this page's set's parts, in streaming order
  const isIn = new Set(); // the names of the parts in the file system
  let loadingPart = null; // the part streaming now
  let waiting = '';       // what the child waits for: "map" or a stage "1" to "8" ('': nothing)
  let waitingFor = [];    // the parts it lacked when its wait began: the bar counts these
  const received = {};    // bytes so far per package

  // The image set: the 2x one where the picture, full screen in landscape (the installed game's
  // way), gets at least 1.5 device pixels a design point, as the engine chooses it.
  function chooseImageSet() {
    const ratio = window.devicePixelRatio || 1;
    const long = Math.max(screen.width, screen.height), short = Math.min(screen.width, screen.height);
    const pixelsPerPoint = Math.min(long / 1024, short / 768) * ratio;
    return pixelsPerPoint >= 1.5 && site.sets['2'] ? '2' : '1';
  }

  const needed = (what) => (site && site.needs[what]) || [];
  const partsIn = (what) => needed(what).every((name) => isIn.has(name));

  function showProgress() {
    const want = waiting ? waitingFor : parts.slice(0, 1);
    const bytes = want.reduce((sum, p) => sum + p.bytes, 0);
    const got = want.reduce((sum, p) => sum + (isIn.has(p.name) ? p.bytes : Math.min(p.bytes, received[p.data] || 0)), 0);
    fill.style.width = bytes ? `${Math.min(100, (100 * got) / bytes)}%` : '0';
    message.textContent = networkFailing ? 'Waiting for the network…' : waiting ? 'Getting the kitchen ready…' : 'Loading…';
  }

  // A part's data comes through fetch (its progress on the bar), and a download that fails is tried
  // again, sooner when the browser says it is back online: a dropped connection only delays the
  // kitchen. The packager's script then takes the data from the page (getPreloadedPackage).
  const downloaded = {}; // data file -> its bytes, until the packager's script takes them
  let networkFailing = false;   // the last download failed
  async function download(part) {
    const response = await fetch(part.data);
    if (!response.ok) throw new Error(`${response.status} ${response.statusText}`.trim());
    if (!response.body) return response.arrayBuffer(); // a browser without streams: no progress
    const reader = response.body.getReader();
    const chunks = [];
    let got = 0;
    for (;;) {
      const { done, value } = await reader.read();
      if (done) break;
      chunks.push(value);
      got += value.length;
      received[part.data] = got;
      showProgress();
    }
    const bytes = new Uint8Array(got);
    chunks.reduce((at, c) => { bytes.set(c, at); return at + c.length; }, 0);
    return bytes.buffer;
  }
  function loadPart(part) {
    return new Promise((resolve) => {
      let wait = 2000;
      const attempt = () => download(part).then((data) => {
        downloaded[part.data] = data;
        return loadScript(part.js);
      }).then(() => {
        if (networkFailing) { networkFailing = false; showProgress(); }
        resolve();
      }, (e) => {
        if (!networkFailing) say(`pizza: assets ${part.name} did not arrive (${e.message}); trying again`);
        networkFailing = true;
        received[part.data] = 0;
        showProgress();
        const again = () => { clearTimeout(timer); window.removeEventListener('online', again); attempt(); };
        const timer = setTimeout(again, wait);
        window.addEventListener('online', again);
        wait = Math.min(2 * wait, 30000);
      });
      attempt();
    });
  }

  function streamNext() {
    if (loadingPart || !window.Module.calledRun) return;
    const missing = parts.filter((p) => !isIn.has(p.name));
    if (!missing.length) { say('assets complete'); return; }
    const part = missing.find((p) => needed(waiting).includes(p.name)) || missing[0];
    loadingPart = part;
    loadPart(part);
    // The packager's script adds the part's files all at once when its data is in.
    const look = setInterval(() => {
      if (!FS.analyzePath(part.probe).exists) return;
      clearInterval(look);
      isIn.add(part.name);
      loadingPart = null;
      say(`assets ${part.name} in`);
      if (waiting && partsIn(waiting)) waitFor('');
      else if (waiting) showProgress();
      streamNext();
    }, 100);
  }

  /// The game opens the map or a stage before its parts are in: the bar shows until they are
  /// ('': no more).
  function waitFor(what) {
    waiting = what;
    waitingFor = parts.filter((p) => needed(what).includes(p.name) && !isIn.has(p.name));
    loading.hidden = !what;
    if (what) {
      showProgress();
      streamNext();
    }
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
  const onLine = (line) => console.log(line);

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
      navigator.serviceWorker.register(`sw.js?v=${site.version}&set=${window.Module.pizzaImageSet}`).catch((e) => say(`pizza: no offline copy (${e})`));
    }
  }

  // ---- start -----------------------------------------------------------------------------------
  window.Module = {
    canvas: $('canvas'),
    print: onLine,
    printErr: (line) => console.warn(line),
    preRun: [mountStore],
    setStatus: () => showProgress(),
    getPreloadedPackage: (name) => {
      const data = downloaded[name];
      delete downloaded[name];
      return data;
    },
    onRuntimeInitialized() {
      isIn.add(parts[0].name);
      loading.hidden = true;
      setUpPlatform();
      streamNext();
    },
  };

  fetch('site.json', { cache: 'no-cache' })
    .then((r) => r.json())
    .then((s) => {
      site = s;
      window.Module.pizzaImageSet = Number(chooseImageSet());
      parts = site.sets[String(window.Module.pizzaImageSet)];
      showProgress();
      return loadPart(parts[0]);
    })
    .then(() => loadScript('pizza.js'))
    .catch((e) => { message.textContent = `The game cannot start: ${e.message}`; say(`pizza: ${e.message}`); });

  return {
    storeCommitted: () => flush('commit'),
    gameEnded: () => location.replace(location.pathname), // nothing to quit: back to the start
    partsIn,
    waitFor,
  };
})();
