// The page's side of the web front end (Dom.h): the elements that show the
// game's windows and controls, the display's frames, and the player's clicks.
// Elements are known to C++ by number. Nothing here decides anything about
// the game: it only does what the front end asks, and reports back.

var LibraryOstravelDom = {
  $ostravelDom: {
    owner: 0,         // the WebFrontEnd, 0 once the game has ended
    elements: [],
    frame: 0,         // pending requestAnimationFrame
    timeout: 0,       // pending setTimeout before a frame
    thinking: 0,      // pending setTimeout for the demo's thinking
    layer: 0,         // z-index of the window raised last
    listening: false,
    title: '',        // the page's own title, shown again at the end
    measure: null,    // a 2D context that measures text
    measureFont: '',
    surface: null,    // the element that holds the windows' layers, zoomed as one
    devicePixels: 1,  // device pixels to a picture's pixel: the zoom times the pixel ratio
    hint: null,       // the full-page hint to turn the device
    fitWidth: 0,      // what of the windows must fit the viewport, in pixels
    fitHeight: 0,
    buttonSide: 0,
    touchSide: 24,    // CSS pixels: the least a finger can hit reliably
    wakeAfterHint: false,
    kinds: ['box', 'button', 'label'],
    alignments: ['left', 'right', 'center'],

    text: function (pointer, length) {
      return length > 0 ? UTF8ToString(pointer, length) : '';
    },

    woken: function () {
      ostravelDom.frame = 0;
      // Behind the hint the game stands still, as in a hidden tab: the wake
      // is kept for when the hint goes.
      if (ostravelDom.hinted()) {
        ostravelDom.wakeAfterHint = true;
        return;
      }
      if (ostravelDom.owner)
        _ostravel_web_woken(ostravelDom.owner);
    },

    hinted: function () {
      return ostravelDom.hint !== null && !ostravelDom.hint.hidden;
    },

    reportHidden: function () {
      if (ostravelDom.owner)
        _ostravel_web_hidden(ostravelDom.owner, document.hidden || ostravelDom.hinted());
    },

    // The windows' layers, made once, in front of which the hint lies.
    host: function () {
      if (ostravelDom.surface === null) {
        ostravelDom.surface = document.createElement('div');
        ostravelDom.surface.className = 'surface';
        // A long press opens no menu over the game.
        ostravelDom.surface.oncontextmenu = function (event) {
          event.preventDefault();
        };
        document.body.append(ostravelDom.surface);
      }
      return ostravelDom.surface;
    },

    // One factor for the whole surface: the largest whole one at which the
    // windows' extent fits the viewport, or below 1 the exact one (the
    // loader's fit, which it uses before the game runs). The surface is
    // sized so that, zoomed, it covers the viewport, as a maximised window
    // covers the screen: the game's geometry inside stays.
    fit: function () {
      var surface = ostravelDom.host();
      var root = document.documentElement;
      var width = root.clientWidth;
      var height = root.clientHeight;
      if (width <= 0 || height <= 0 || ostravelDom.fitWidth <= 0)
        return;
      var factor = Module.ostravelPictures.fit(width, height, ostravelDom.fitWidth, ostravelDom.fitHeight);
      ostravelDom.sharpen(factor * (window.devicePixelRatio || 1));
      var zoomed = factor !== 1;
      surface.style.width = zoomed ? width / factor + 'px' : '';
      surface.style.height = zoomed ? height / factor + 'px' : '';
      surface.style.transform = zoomed ? 'scale(' + factor + ')' : '';
      // Small buttons take touches over this much of the surface's pixels.
      surface.style.setProperty('--touch-side', ostravelDom.touchSide / factor + 'px');
      surface.dataset.fit = factor;

      var hint = ostravelDom.owner !== 0 && height > width && factor * ostravelDom.buttonSide < ostravelDom.touchSide;
      if (ostravelDom.hint.hidden === hint) {
        ostravelDom.hint.hidden = !hint;
        ostravelDom.reportHidden();
        if (!hint && ostravelDom.wakeAfterHint && !ostravelDom.frame && !ostravelDom.timeout) {
          ostravelDom.wakeAfterHint = false;
          ostravelDom.frame = requestAnimationFrame(ostravelDom.woken);
        }
      }
    },

    // The pictures at the density that `devicePixels` (device pixels to a
    // picture's pixel) needs: drawn pixel for pixel where they match it, and
    // smoothly reduced where they are denser. A new density is fetched and
    // decoded first; the elements change to it all at once.
    sharpen: function (devicePixels) {
      var pictures = Module.ostravelPictures;
      ostravelDom.devicePixels = devicePixels;
      var shown = pictures.density();
      ostravelDom.host().style.imageRendering = Math.abs(shown - devicePixels) < 1 / 64 ? 'pixelated' : 'auto';
      pictures.use(pictures.densityFor(devicePixels)).then(function (changed) {
        if (!changed || ostravelDom.owner === 0)
          return;
        ostravelDom.elements.forEach(ostravelDom.paint);
        ostravelDom.sharpen(ostravelDom.devicePixels);
      }, function (error) {
        console.warn('Ostravel keeps its pictures at the density they have: ' + error.message);
      });
    },

    // An element's picture as the loader holds it now, at its natural size.
    paint: function (element) {
      var picture = element.ostravelPicture;
      var shown = picture ? Module.ostravelPictures.shown(picture.name) : null;
      if (!shown) {
        delete element.dataset.picture;
        element.style.removeProperty('--picture');
        element.style.backgroundSize = '';
        return;
      }
      element.dataset.picture = shown.file;
      element.style.setProperty('--picture', 'url("' + shown.url + '")');
      element.style.backgroundSize = picture.width + 'px ' + picture.height + 'px';
    },

    // A change of the device pixel ratio alone (a window moved to another
    // screen) resizes nothing, so it is watched for by itself.
    watchRatio: function () {
      var query = matchMedia('(resolution: ' + (window.devicePixelRatio || 1) + 'dppx)');
      query.addEventListener('change', function () {
        ostravelDom.fit();
        ostravelDom.watchRatio();
      }, { once: true });
    },

    cancel: function () {
      if (ostravelDom.frame)
        cancelAnimationFrame(ostravelDom.frame);
      if (ostravelDom.timeout)
        clearTimeout(ostravelDom.timeout);
      ostravelDom.frame = ostravelDom.timeout = 0;
      ostravelDom.wakeAfterHint = false;
    },

    width: function (font, text) {
      var context = ostravelDom.measure || (ostravelDom.measure = document.createElement('canvas').getContext('2d'));
      if (ostravelDom.measureFont !== font)
        context.font = ostravelDom.measureFont = font;
      return context.measureText(text).width;
    },
  },

  ostravel_dom_listen: function (owner) {
    if (!ostravelDom.listening) {
      ostravelDom.listening = true;
      ostravelDom.title = document.title;
      document.addEventListener('visibilitychange', ostravelDom.reportHidden);
    }
    ostravelDom.owner = owner;
    ostravelDom.reportHidden();
  },

  ostravel_dom_surface: function (width, height, buttonSide) {
    ostravelDom.fitWidth = width;
    ostravelDom.fitHeight = height;
    ostravelDom.buttonSide = buttonSide;
    // The loader chose the pictures' density for its own copy of this extent.
    var loaded = Module.ostravelPictures.surface;
    if (loaded.width !== width || loaded.height !== height)
      console.error('The loader fits ' + loaded.width + 'x' + loaded.height + ', the game ' + width + 'x' + height);
    if (ostravelDom.hint === null) {
      ostravelDom.host();
      var hint = document.createElement('div');
      hint.className = 'hint';
      hint.dataset.hint = 'rotate';
      hint.hidden = true;
      hint.textContent = 'Turn your device sideways to play';
      document.body.append(hint);
      ostravelDom.hint = hint;
      window.addEventListener('resize', ostravelDom.fit);
      window.addEventListener('orientationchange', ostravelDom.fit);
      ostravelDom.watchRatio();
    }
    ostravelDom.fit();
  },

  ostravel_dom_window: function (name, nameLength) {
    var element = document.createElement('section');
    element.className = 'window';
    element.dataset.window = ostravelDom.text(name, nameLength);
    element.hidden = true;
    ostravelDom.host().append(element);
    return ostravelDom.elements.push(element) - 1;
  },

  ostravel_dom_control: function (parent, kind, name, nameLength) {
    var button = kind === 1;
    var element = document.createElement(button ? 'button' : 'div');
    var number = ostravelDom.elements.length;
    element.className = ostravelDom.kinds[kind];
    element.dataset.control = ostravelDom.text(name, nameLength);
    if (button) {
      element.type = 'button';
      // A game button never takes the keyboard focus, so that no key press
      // clicks whatever was clicked last: the game handles no keys.
      element.tabIndex = -1;
      element.onmousedown = function (event) {
        event.preventDefault();
      };
      // A tap is a click too, with the same guard against a fresh window.
      element.onclick = function () {
        if (ostravelDom.owner && !ostravelDom.hinted())
          _ostravel_web_clicked(ostravelDom.owner, number);
      };
    }
    ostravelDom.elements[parent].prepend(element);
    ostravelDom.elements.push(element);
    return number;
  },

  ostravel_dom_rect: function (element, x, y, width, height) {
    var style = ostravelDom.elements[element].style;
    style.left = x + 'px';
    style.top = y + 'px';
    style.width = width + 'px';
    style.height = height + 'px';
  },

  ostravel_dom_shown: function (element, shown) {
    ostravelDom.elements[element].hidden = !shown;
  },

  ostravel_dom_raise: function (element) {
    ostravelDom.elements[element].style.zIndex = ++ostravelDom.layer;
  },

  ostravel_dom_fill: function (element, css, length) {
    ostravelDom.elements[element].style.backgroundColor = ostravelDom.text(css, length);
  },

  ostravel_dom_ink: function (element, css, length) {
    ostravelDom.elements[element].style.color = ostravelDom.text(css, length);
  },

  ostravel_dom_picture: function (element, name, length, width, height) {
    var target = ostravelDom.elements[element];
    target.ostravelPicture = length > 0 ? { name: ostravelDom.text(name, length), width: width, height: height } : null;
    ostravelDom.paint(target);
  },

  ostravel_dom_text: function (element, text, length) {
    var target = ostravelDom.elements[element];
    var value = ostravelDom.text(text, length);
    if (target.firstChild)
      target.firstChild.data = value;
    else
      target.append(value);
  },

  ostravel_dom_enabled: function (element, enabled) {
    ostravelDom.elements[element].disabled = !enabled;
  },

  ostravel_dom_font: function (element, pixelSize, family, familyLength) {
    var target = ostravelDom.elements[element];
    target.ostravelFitted = pixelSize;
    target.ostravelFamily = ostravelDom.text(family, familyLength);
    target.style.font = pixelSize + 'px ' + target.ostravelFamily;
  },

  ostravel_dom_align: function (element, alignment) {
    ostravelDom.elements[element].style.textAlign = ostravelDom.alignments[alignment];
  },

  ostravel_dom_text_width: function (element, pixelSize) {
    var target = ostravelDom.elements[element];
    return ostravelDom.width(pixelSize + 'px ' + target.ostravelFamily, target.textContent);
  },

  ostravel_dom_font_size: function (element, pixelSize) {
    var target = ostravelDom.elements[element];
    if (target.ostravelFitted !== pixelSize) {
      target.ostravelFitted = pixelSize;
      target.style.fontSize = pixelSize + 'px';
    }
  },

  ostravel_dom_press: function (element, duration) {
    var button = ostravelDom.elements[element];
    button.classList.add('pressed');
    setTimeout(function () {
      button.classList.remove('pressed');
    }, duration);
  },

  ostravel_dom_think_soon: function () {
    if (ostravelDom.thinking)
      return;
    ostravelDom.thinking = setTimeout(function () {
      ostravelDom.thinking = 0;
      if (ostravelDom.owner)
        _ostravel_web_think(ostravelDom.owner);
    }, 0);
  },

  ostravel_dom_title: function (text, length) {
    document.title = ostravelDom.text(text, length);
  },

  ostravel_dom_ended: function () {
    ostravelDom.owner = 0;
    ostravelDom.cancel();
    ostravelDom.elements.forEach(function (element) {
      element.remove();
    });
    ostravelDom.elements.length = 0;
    // Nothing of the game is left to fit, nor to turn for.
    ostravelDom.host().hidden = true;
    if (ostravelDom.hint !== null)
      ostravelDom.hint.hidden = true;
    document.title = ostravelDom.title;
    var line = document.createElement('p');
    var again = document.createElement('a');
    line.className = 'ended';
    line.append('The game has ended. ');
    // The page's address without its fragment, so that following it loads the page again.
    again.href = location.pathname + location.search;
    again.textContent = 'Play again';
    line.append(again);
    document.body.append(line);
  },

  ostravel_dom_wake_in: function (delay, frame) {
    ostravelDom.cancel();
    if (delay <= frame) {
      ostravelDom.frame = requestAnimationFrame(ostravelDom.woken);
    } else {
      ostravelDom.timeout = setTimeout(function () {
        ostravelDom.timeout = 0;
        ostravelDom.frame = requestAnimationFrame(ostravelDom.woken);
      }, delay - frame);
    }
  },

  ostravel_dom_cancel_wake: function () {
    ostravelDom.cancel();
  },
};

autoAddDeps(LibraryOstravelDom, '$ostravelDom');
mergeInto(LibraryManager.library, LibraryOstravelDom);
