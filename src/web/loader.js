// The page's loader, inside index.html (SitePage.cmake puts it there), run
// as the page is read, before ostravel.js has come: it fetches the
// WebAssembly and the five pictures side by side, asking again a few times
// while the network fails, shows on the page's loading bar how many of their
// bytes have come, decodes the pictures at the density the screen needs, and
// only then lets the game start, so that its first window shows whole and
// its clock starts with it. Where the page cannot play it says so in words:
// opened from a file, or a file that does not arrive however often it is
// asked for. Module, which ostravel.js takes up, holds the game's hooks.
//
// For dom.js, Module.ostravelPictures:
//   fit(width, height, fitWidth, fitHeight)   the surface's zoom (see dom.js)
//   densityFor(devicePixels)                  the density a zoom times the
//                                             device pixel ratio needs
//   shown(name)        { url, file, density } of a picture as it is shown now
//   density()          the one density of every picture shown, or 0
//   use(density)       a promise: that density's pictures fetched and decoded
//                      and shown from then on (true), or already (false)
// and the page hears of the picture files in use ('ostravel-pictures',
// detail: their paths), at the start and after each change of density.

var Module = {};

(function () {
  'use strict';

  // The C++ core's numbers that the loader needs before the game runs
  // (site_numbers.cpp), which the build writes in for this string:
  // {layoutExtent: {width, height}, largestDensity, densitySlack}.
  var core = '@SITE_CORE@';

  var bar = document.querySelector('.loading');
  var fill = bar ? bar.querySelector('.loading-done') : null;

  // Says in words why the game cannot start, where the bar was.
  function say(text) {
    if (bar)
      bar.hidden = true;
    var line = document.createElement('p');
    line.className = 'ended';
    line.setAttribute('role', 'alert');
    line.textContent = text;
    document.body.append(line);
  }

  // A browser opened from a file refuses the page the WebAssembly and the
  // worker: nothing is fetched, and the game never starts.
  if (location.protocol === 'file:') {
    say('Ostravel cannot start from a file: it needs a web server. Run scripts/play-web in the game\'s ' +
      'source folder, or serve this folder with any static web server over http(s), and open the address ' +
      'it gives.');
    Module.instantiateWasm = function () {
      return {};
    };
    return;
  }

  // Every file the page may fetch before the game starts, with its size in
  // bytes, as the build wrote them on the bar: "path bytes,path bytes,...".
  var sizes = {};
  (bar ? bar.dataset.files : '').split(',').forEach(function (entry) {
    var parts = entry.trim().split(' ');
    if (parts.length === 2 && Number(parts[1]) >= 0)
      sizes[parts[0]] = Number(parts[1]);
  });

  // The pictures by name, each with the files it has: [density][format].
  var pictures = {};
  var largest = 1;
  Object.keys(sizes).forEach(function (path) {
    var found = /^pictures\/([a-z0-9-]+?)(?:@([2-9])x)?\.(png|webp)$/.exec(path);
    if (!found)
      return;
    var density = Number(found[2] || 1);
    var files = pictures[found[1]] || (pictures[found[1]] = {});
    (files[density] || (files[density] = {}))[found[3]] = path;
    largest = Math.max(largest, density);
  });

  // The zoom of the surface that holds the game's windows: the largest whole
  // factor at which `fitWidth` x `fitHeight` pixels fit the viewport, or below
  // 1 the exact one.
  function fit(width, height, fitWidth, fitHeight) {
    var factor = Math.min(width / fitWidth, height / fitHeight);
    return factor >= 1 ? Math.floor(factor) : factor;
  }

  // As artwork::densityFor: the least density with a pixel for each device
  // pixel but the slack, the largest there is beyond that.
  function densityFor(devicePixels) {
    var density = 1;
    while (density < core.largestDensity && density + core.densitySlack < devicePixels)
      ++density;
    return density;
  }

  // What WebFrontEnd asks to fit (frontend::kLayoutExtent): needed here
  // before the game runs. dom.js checks that the game asks the same.
  var surface = { width: core.layoutExtent.width, height: core.layoutExtent.height };
  // The bar: bytes come in from many files at once, and it is drawn at
  // most once a frame. It never goes back, though a file that starts late
  // (or is asked for again) adds to what is still to come.
  var transfers = [];
  var drawing = 0;
  var shownDone = 0;
  function draw() {
    drawing = 0;
    var expected = 0;
    var received = 0;
    transfers.forEach(function (transfer) {
      expected += Math.max(transfer.expected, transfer.received);
      received += transfer.received;
    });
    var done = shownDone = Math.max(shownDone, expected > 0 ? received / expected : 0);
    bar.setAttribute('aria-valuenow', String(Math.floor(done * 100)));
    fill.style.transform = 'scaleX(' + done + ')';
  }
  function moved() {
    if (bar && fill && !drawing)
      drawing = requestAnimationFrame(draw);
  }

  function wait(ms) {
    return new Promise(function (resolve) {
      setTimeout(resolve, ms);
    });
  }

  // A failure worth asking again for: the network, or a server that is busy
  // or broken for now. A file the server does not have stays missing.
  function HttpError(path, status) {
    this.message = path + ': HTTP ' + status;
    this.lasting = status === 404 || status === 410 || (status >= 400 && status < 500 && status !== 408 && status !== 429);
  }

  // How often a file is asked for before the page gives up, and the pause
  // before asking again.
  var rounds = 3;
  function pauseBefore(round) {
    return wait(500 * (round - 1) * (round - 1));
  }

  // Counts a response's bytes onto the bar as they come (`transfer`),
  // reading `body`; its chunks, or its failure (off the bar: whatever comes
  // instead brings its own bytes).
  async function counted(response, body, transfer) {
    try {
      if (!transfer.expected && !response.headers.get('Content-Encoding'))
        transfer.expected = Number(response.headers.get('Content-Length')) || 0;
      if (!body)
        return [await response.arrayBuffer()];
      var reader = body.getReader();
      var chunks = [];
      for (;;) {
        var read = await reader.read();
        if (read.done)
          break;
        chunks.push(read.value);
        transfer.received += read.value.length;
        moved();
      }
      return chunks;
    } catch (error) {
      transfer.expected = transfer.received = 0;
      moved();
      throw error;
    }
  }

  // A file's response, once its status says it comes, and what it is on the
  // bar when `shown`.
  async function fetchOk(path, shown) {
    var transfer = { expected: sizes[path] || 0, received: 0 };
    if (shown)
      transfers.push(transfer);
    var response;
    try {
      response = await fetch(path);
    } catch (error) {
      transfer.expected = 0;
      throw error;
    }
    if (!response.ok) {
      transfer.expected = 0;
      throw new HttpError(path, response.status);
    }
    return { response: response, transfer: transfer };
  }

  // The bytes of one file, as the chunks they came in, counted onto the bar
  // as they come when `shown`.
  async function fetchBytes(path, shown) {
    var fetched = await fetchOk(path, shown);
    return counted(fetched.response, fetched.response.body, fetched.transfer);
  }

  // The WebAssembly, compiled as it streams in, off the page's thread, while
  // a copy of the stream is counted onto the bar. A server that does not
  // call it WebAssembly has it compiled once it is in.
  async function compileWasm(path) {
    var fetched = await fetchOk(path, true);
    var response = fetched.response;
    var type = response.headers.get('Content-Type') || '';
    if (!WebAssembly.compileStreaming || !/^application\/wasm\b/.test(type) || !response.body) {
      var chunks = await counted(response, response.body, fetched.transfer);
      return WebAssembly.compile(await new Blob(chunks).arrayBuffer());
    }
    var copy = response.clone();
    var bytes = counted(copy, copy.body, fetched.transfer);
    var results = await Promise.all([WebAssembly.compileStreaming(response), bytes]);
    return results[0];
  }

  // The first of `candidates` that `get` brings, each tried in turn, the lot
  // again after a pause while the network or the server fails; a file the
  // server does not have is not asked for again.
  async function firstOf(candidates, get) {
    var failure = null;
    var left = candidates.slice();
    for (var round = 1; round <= rounds && left.length > 0; ++round) {
      if (round > 1)
        await pauseBefore(round);
      for (var i = 0; i < left.length; ++i) {
        try {
          return await get(left[i]);
        } catch (error) {
          failure = failure || error;
          if (error.lasting)
            left.splice(i--, 1);
        }
      }
    }
    throw failure;
  }

  // The files to try for a picture wanted at `density`, best first: that
  // density, WebP before PNG (a browser that does not read WebP fails to
  // decode it and takes the PNG, where a probe would cost every browser time
  // before its first request), then the nearest other densities (so that a
  // page opened offline at another zoom still shows the ones its worker
  // kept), denser before coarser.
  function candidates(name, density, formats) {
    var files = pictures[name];
    var order = [density];
    for (var step = 1; step < largest; ++step)
      order.push(density + step, density - step);
    var found = [];
    order.forEach(function (d) {
      formats.forEach(function (format) {
        if (files[d] && files[d][format])
          found.push({ file: files[d][format], density: d, format: format });
      });
    });
    return found;
  }

  // One picture fetched and decoded: the first of its candidates that
  // arrives and decodes. Its pixels stay in an object URL, which the page's
  // elements show with no further request, and the image is kept, decoded.
  // (A box that shows a picture by its file's address may paint its own
  // colour for some frames while the browser decodes that file again.)
  async function loadPicture(name, density, shown) {
    return firstOf(candidates(name, density, ['webp', 'png']), async function (candidate) {
      var chunks = await fetchBytes(candidate.file, shown);
      var url = URL.createObjectURL(new Blob(chunks, { type: 'image/' + candidate.format }));
      var image = new Image();
      image.src = url;
      try {
        await image.decode();
      } catch {
        URL.revokeObjectURL(url);
        var broken = new Error(candidate.file + ' does not decode');
        broken.lasting = true;
        throw broken;
      }
      return { name: name, url: url, file: candidate.file, density: candidate.density, image: image };
    });
  }

  var inUse = {};       // name: the picture shown now, as loadPicture gives it
  var density = 0;      // the density asked for last (use)
  var switching = null; // the density being loaded, and its promise

  function announce() {
    window.dispatchEvent(new CustomEvent('ostravel-pictures', {
      detail: Object.keys(inUse).map(function (name) {
        return inUse[name].file;
      }),
    }));
  }

  async function loadAll(wanted, shown) {
    var names = Object.keys(pictures);
    var loaded = await Promise.all(names.map(function (name) {
      return loadPicture(name, wanted, shown);
    }));
    var before = inUse;
    inUse = {};
    loaded.forEach(function (picture) {
      inUse[picture.name] = picture;
    });
    // The pictures shown before stay drawn until their elements change.
    setTimeout(function () {
      Object.keys(before).forEach(function (name) {
        if (inUse[name].url !== before[name].url)
          URL.revokeObjectURL(before[name].url);
      });
    }, 1000);
    density = wanted;
  }

  Module.ostravelPictures = {
    surface: surface,
    fit: fit,
    densityFor: densityFor,
    shown: function (name) {
      return inUse[name] || null;
    },
    // The one density of every picture shown, or 0 where a fallback mixed them.
    density: function () {
      var all = Object.keys(inUse).map(function (name) {
        return inUse[name].density;
      });
      return all.every(function (d) {
        return d === all[0];
      }) ? all[0] || 0 : 0;
    },
    use: function (wanted) {
      if (wanted === density)
        return Promise.resolve(false);
      if (switching && switching.density === wanted)
        return switching.promise;
      var promise = loadAll(wanted, false).then(function () {
        announce();
        return true;
      });
      switching = { density: wanted, promise: promise };
      return promise.finally(function () {
        if (switching && switching.promise === promise)
          switching = null;
      });
    },
  };

  function failed(error) {
    say('Ostravel could not load all of its files (' + error.message + '). Check the connection and ' +
      'reload the page.');
  }

  // The WebAssembly is asked for at once (index.html preloads it) and
  // compiled as it comes, the pictures beside it; the game is handed its
  // instance once both are in.
  var wasm = firstOf(['ostravel.wasm'], compileWasm);
  // The density the screen needs comes from the viewport's size, which asks
  // for a layout of the page: in a task of its own, apart from reading it.
  var picturesLoaded = wait(0).then(function () {
    var root = document.documentElement;
    var devicePixels = fit(root.clientWidth, root.clientHeight, surface.width, surface.height) *
      (window.devicePixelRatio || 1);
    return loadAll(densityFor(devicePixels), true);
  });
  Module.instantiateWasm = function (imports, receive) {
    Promise.all([
      wasm.then(function (module) {
        return WebAssembly.instantiate(module, imports).then(function (instance) {
          return { instance: instance, module: module };
        });
      }),
      picturesLoaded,
    ]).then(function (results) {
      // Full, whatever frame its last bytes were waiting for.
      if (bar && fill) {
        cancelAnimationFrame(drawing);
        draw();
      }
      // main() in a task of its own, apart from the instance's making.
      setTimeout(function () {
        receive(results[0].instance, results[0].module);
      }, 0);
    }, failed);
    return {};
  };

  // main() has shown the title: the bar goes in the same task, so that the
  // first frame with the game in it has no bar.
  // The worker hears of it in a task of its own: the game's first is long
  // enough.
  Module.postRun = [function () {
    if (bar)
      bar.remove();
    setTimeout(announce, 0);
  }];
})();
