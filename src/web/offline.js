// Registers the site's service worker (sw.js), which keeps the site for
// playing offline, and tells it which picture files the page shows (the
// loader's 'ostravel-pictures'), so that it keeps those and no others.
//
// On a first visit the worker is registered only once the page has loaded
// what it needs and the game has started: it then fills its cache from what
// the page loaded, and never competes with the page for the network.
//
// A page that a worker serves registers at once. A newer build's worker,
// found on an earlier visit, takes over at this load, and the page loads
// again from it, so that the game never runs on files of two builds. It is
// asked to once the page has all its files from the old build's worker, and
// that worker is told nothing meanwhile, so that it is idle and can go. The
// page's registration learns of a waiting worker some moments after the
// load, so it looks a few times, but not past the player's first click: then
// the next load hands over, and a handover that comes later still does not
// reload a game being played.
if ('serviceWorker' in navigator && window.isSecureContext) {
  const untouched = () => window.ostravel === undefined || /^seed \d+\n$/.test(window.ostravel.script());
  let pictures = null;
  let registered = null;
  const loaded = new Promise((resolve) => window.addEventListener('ostravel-pictures', resolve, { once: true }));

  const tell = () => {
    if (pictures !== null)
      navigator.serviceWorker.ready.then((registration) => registration.active?.postMessage({ pictures }));
  };

  const takeOver = (worker) => {
    let handedOver = false;
    navigator.serviceWorker.addEventListener('controllerchange', () => {
      handedOver = true;
      if (untouched())
        location.reload();
    }, { once: true });
    // Asked again now and then: each ask makes the old worker go as soon as
    // it is idle, should an ask have come while it was busy.
    let asks = 20;  // every 250 ms
    const ask = () => {
      if (handedOver || --asks < 0 || !untouched())
        return;
      worker.postMessage('take over');
      setTimeout(ask, 250);
    };
    ask();
  };

  const register = () => navigator.serviceWorker.register('sw.js').then(async (registration) => {
    if (!navigator.serviceWorker.controller) {
      tell();
      return;
    }
    // A worker that installs while this page loads waits for the next load:
    // asked to take over just then, Chromium may leave it waiting for half
    // a minute, or for minutes when the page is being debugged.
    let foundHere = registration.installing;
    registration.addEventListener('updatefound', () => {
      foundHere = registration.installing;
    });
    await loaded;
    let looks = 50;  // every 100 ms
    const look = () => {
      const worker = registration.waiting;
      if (worker && worker !== foundHere && worker.state === 'installed' && untouched())
        takeOver(worker);
      else if (--looks > 0 && untouched())
        setTimeout(look, 100);
      else
        tell();
    };
    look();
  }, (error) => console.warn(`Ostravel will not play offline: ${error.message}`));

  window.addEventListener('ostravel-pictures', (event) => {
    const first = pictures === null;
    pictures = event.detail;
    if (registered === null)
      registered = register();
    else if (!first)
      tell();
  });
  if (navigator.serviceWorker.controller)
    registered = register();
}
