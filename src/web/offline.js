// Registers the site's service worker (sw.js), which keeps the whole site for
// playing offline. A newer build's worker, found on an earlier visit, takes
// over at this load, and the page loads again from it: the game never runs on
// files of two builds. The page's registration learns of a waiting worker
// some moments after the load, so it looks a few times, but not past the
// player's first click: then the next load hands over.
if ('serviceWorker' in navigator && window.isSecureContext) {
  const untouched = () => window.ostravel === undefined || /^seed \d+\n$/.test(window.ostravel.script());
  navigator.serviceWorker.register('sw.js').then((registration) => {
    if (!navigator.serviceWorker.controller)
      return;
    let looks = 50;  // every 100 ms
    const look = () => {
      const worker = registration.waiting;
      if (worker && worker.state === 'installed') {
        navigator.serviceWorker.addEventListener('controllerchange', () => location.reload(), { once: true });
        worker.postMessage('take over');
      } else if (--looks > 0 && untouched()) {
        setTimeout(look, 100);
      }
    };
    look();
  }, (error) => console.warn(`Ostravel will not play offline: ${error.message}`));
}
