// The page's own part of the game in the browser: what its address asks for
// (?seed=N, ?demo=N, #replay=CODE), the hook through which tests read a
// session, and the ended game offered for download and as a replay link.
//
// window.ostravel, there once the game has started:
//   script()  the session as an ostravel-sim script: "seed N", then
//             "<ms> click <window> <control>" for every click that reached
//             the game, at the virtual millisecond it took effect
//   dump()    ostravel-sim's dump of the game now; null until a frame has
//             run the ticks due at the game's millisecond: before the first
//             frame, and right after a click until the next
// A script that ends with "<ms> dump", <ms> read from the dump's first line,
// makes the simulator print the same dump.
//   theatre   time control (?speed=X, ?at=MS, &paused ask for it from the
//             start): seek(ms), setSpeed(x) for 0.25, 0.5, 1, 2 or 4,
//             pause(), play(), step() a frame on, and state(), which
//             returns {now, speed, paused, length, marks: [{kind, at, level,
//             text}], timeline, replaying, time, speedText}
//
// A replay or the demo, or live play at another speed, shows the theatre's
// bar, its keys those of the desktop's theatre window: Space pauses and
// plays, Left and Right seek a second (Shift: ten), "," and "." step a frame,
// "[" and "]" change the speed.

var LibraryOstravelPage = {
  ostravel_page_parameter: function (name, buffer, size) {
    var values = new URLSearchParams(location.search).getAll(UTF8ToString(name));
    if (values.length === 0)
      return -1;
    if (values.length > 1)
      return -2;
    stringToUTF8(values[0], buffer, size);
    return lengthBytesUTF8(values[0]);
  },

  ostravel_page_replay_code: function () {
    var prefix = '#replay=';
    if (!location.hash.startsWith(prefix))
      return 0;
    return allocateUTF8(location.hash.slice(prefix.length));
  },

  ostravel_page_random_word: function () {
    return crypto.getRandomValues(new Uint32Array(1))[0];
  },

  ostravel_page_warn: function (text, length) {
    console.warn(UTF8ToString(text, length));
  },

  ostravel_page_log: function (text, length) {
    console.log(UTF8ToString(text, length).replace(/\n$/, ''));
  },

  ostravel_page_expose__deps: ['$ostravelTheatreBar'],
  ostravel_page_expose: function (session) {
    // A replay link to this very page changes only the fragment, which loads
    // nothing: load the page again to play it.
    window.addEventListener('hashchange', function () {
      if (location.hash.startsWith('#replay='))
        location.reload();
    });
    var theatre = Object.freeze({
      seek: function (ms) {
        _ostravel_theatre_seek(Number(ms));
      },
      setSpeed: function (x) {
        if (!_ostravel_theatre_set_speed(Number(x)))
          throw new RangeError('the speed is 0.25, 0.5, 1, 2 or 4, not ' + x);
      },
      pause: function () {
        _ostravel_theatre_pause();
      },
      play: function () {
        _ostravel_theatre_play();
      },
      step: function () {
        _ostravel_theatre_command(ostravelTheatreBar.commands.stepForward);
      },
      state: function () {
        return JSON.parse(UTF8ToString(_ostravel_theatre_state()));
      },
    });
    window.ostravel = Object.freeze({
      theatre: theatre,
      script: function () {
        return UTF8ToString(_ostravel_session_script(session));
      },
      dump: function () {
        var dump = _ostravel_session_dump(session);
        return dump ? UTF8ToString(dump) : null;
      },
    });
  },

  // The theatre's bar: made once, then brought in line with the theatre on
  // every change it tells of, and once a frame while it plays.
  $ostravelTheatreBar: {
    // TheatreCommand's order (frontend/TheatreControls.h).
    commands: { playPause: 0, seekBack: 1, seekForward: 2, seekFarBack: 3, seekFarForward: 4,
      stepBack: 5, stepForward: 6, slower: 7, faster: 8 },
    bar: null,
    parts: {},
    frame: 0,
    shown: '',  // the state last drawn, as JSON

    make: function () {
      var self = ostravelTheatreBar;
      var bar = document.createElement('div');
      bar.className = 'theatre';
      bar.setAttribute('role', 'toolbar');
      bar.setAttribute('aria-label', 'Theatre');
      function button(name, text, label, command) {
        var element = document.createElement('button');
        element.type = 'button';
        element.className = 'theatre-' + name;
        element.textContent = text;
        element.title = label;
        element.setAttribute('aria-label', label);
        element.tabIndex = -1;  // Space is the theatre's, never the button clicked last
        element.addEventListener('click', function () {
          _ostravel_theatre_command(command);
        });
        self.parts[name] = element;
        bar.append(element);
        return element;
      }
      var c = self.commands;
      button('play', '||', 'Play or pause (Space)', c.playPause);
      button('back', '|\u25c0', 'A frame back (,)', c.stepBack);
      button('on', '\u25b6|', 'A frame on (.)', c.stepForward);
      button('slower', '\u2212', 'Slower ([)', c.slower);
      var speed = document.createElement('span');
      speed.className = 'theatre-speed';
      self.parts.speed = speed;
      bar.append(speed);
      button('faster', '+', 'Faster (])', c.faster);
      var timeline = document.createElement('div');
      timeline.className = 'theatre-timeline';
      timeline.title = 'Drag to seek (Left, Right: a second; with Shift, ten)';
      var marks = document.createElement('div');
      marks.className = 'theatre-marks';
      var handle = document.createElement('div');
      handle.className = 'theatre-handle';
      timeline.append(marks, handle);
      self.parts.timeline = timeline;
      self.parts.marks = marks;
      self.parts.handle = handle;
      bar.append(timeline);
      var time = document.createElement('span');
      time.className = 'theatre-time';
      self.parts.time = time;
      bar.append(time);
      var fold = document.createElement('button');
      fold.type = 'button';
      fold.className = 'theatre-fold';
      fold.textContent = '\u2013';
      fold.title = 'Fold the bar away, or bring it back';
      fold.setAttribute('aria-label', fold.title);
      fold.tabIndex = -1;
      fold.addEventListener('click', function () {
        bar.classList.toggle('folded');
      });
      bar.append(fold);

      // A press or a drag on the timeline seeks to the millisecond under the pointer.
      var seekAt = function (event) {
        var box = timeline.getBoundingClientRect();
        var length = JSON.parse(self.shown || '{"length":0}').length;
        var fraction = Math.min(Math.max((event.clientX - box.left) / Math.max(box.width, 1), 0), 1);
        _ostravel_theatre_seek(Math.round(fraction * length));
      };
      timeline.addEventListener('pointerdown', function (event) {
        if (!JSON.parse(self.shown || '{}').timeline)
          return;
        timeline.setPointerCapture(event.pointerId);
        seekAt(event);
        event.preventDefault();
      });
      timeline.addEventListener('pointermove', function (event) {
        if (timeline.hasPointerCapture(event.pointerId))
          seekAt(event);
      });

      document.addEventListener('keydown', function (event) {
        var command = self.commandOf(event);
        if (command === undefined || event.ctrlKey || event.altKey || event.metaKey)
          return;
        event.preventDefault();
        _ostravel_theatre_command(command);
      });
      // On a phone held sideways the bar would lie over the game's buttons:
      // it starts folded there, its button in the corner.
      if (Math.min(innerWidth, innerHeight) < 500)
        bar.classList.add('folded');
      document.body.append(bar);
      self.bar = bar;
    },

    commandOf: function (event) {
      var c = ostravelTheatreBar.commands;
      switch (event.key) {
      case ' ':
        return c.playPause;
      case 'ArrowLeft':
        return event.shiftKey ? c.seekFarBack : c.seekBack;
      case 'ArrowRight':
        return event.shiftKey ? c.seekFarForward : c.seekForward;
      case ',':
        return c.stepBack;
      case '.':
        return c.stepForward;
      case '[':
        return c.slower;
      case ']':
        return c.faster;
      }
      return undefined;
    },

    follow: function () {
      var self = ostravelTheatreBar;
      if (self.bar === null)
        return;
      var json = UTF8ToString(_ostravel_theatre_state());
      if (json !== self.shown) {
        var before = JSON.parse(self.shown || '{"marks":[]}');
        self.shown = json;
        var state = JSON.parse(json);
        var p = self.parts;
        p.play.textContent = state.paused ? '\u25b6' : '||';
        p.play.setAttribute('aria-pressed', state.paused ? 'false' : 'true');
        p.speed.textContent = state.speedText;
        p.slower.disabled = state.speed <= 0.25;
        p.faster.disabled = state.speed >= 4;
        p.back.disabled = !state.timeline;
        p.timeline.classList.toggle('disabled', !state.timeline);
        p.time.textContent = state.time + (state.timeline ? ' / ' + ostravelTheatreBar.clock(state.length) : '');
        var length = Math.max(state.length, 1);
        p.handle.style.left = (100 * state.now / length) + '%';
        if (JSON.stringify(before.marks) !== JSON.stringify(state.marks) || before.length !== state.length) {
          p.marks.replaceChildren();
          state.marks.forEach(function (mark) {
            var tick = document.createElement('div');
            tick.className = 'theatre-mark ' + mark.kind;
            tick.style.left = (100 * mark.at / length) + '%';
            tick.title = mark.text + ' at ' + ostravelTheatreBar.clock(mark.at);
            tick.dataset.at = mark.at;
            p.marks.append(tick);
          });
        }
        self.bar.dataset.paused = state.paused;
      }
      // While it plays the time moves on: once a frame. Paused, no frame.
      if (!JSON.parse(json).paused && !self.frame) {
        self.frame = requestAnimationFrame(function () {
          self.frame = 0;
          self.follow();
        });
      }
    },

    clock: function (t) {
      t = Math.max(t, 0);
      var seconds = Math.floor(t / 1000) % 60;
      var ms = t % 1000;
      return Math.floor(t / 60000) + ':' + (seconds < 10 ? '0' : '') + seconds + '.' + String(ms).padStart(3, '0');
    },
  },

  ostravel_page_theatre_show__deps: ['$ostravelTheatreBar'],
  ostravel_page_theatre_show: function () {
    ostravelTheatreBar.make();
    ostravelTheatreBar.follow();
  },

  ostravel_page_theatre_changed__deps: ['$ostravelTheatreBar'],
  ostravel_page_theatre_changed: function () {
    ostravelTheatreBar.follow();
  },

  // On the line that says the game has ended: the record to download, and
  // the same game as a link to share.
  ostravel_page_offer_replay: function (script, scriptLength, code, codeLength) {
    var line = document.querySelector('.ended');
    if (!line)
      return;
    var file = new Blob([UTF8ToString(script, scriptLength)], { type: 'text/plain' });
    var download = document.createElement('a');
    download.href = URL.createObjectURL(file);
    download.download = 'ostravel-session.txt';
    download.textContent = 'Download replay';
    download.className = 'download-replay';
    line.append(' \u00b7 ', download);
    if (codeLength > 0) {
      var share = document.createElement('a');
      share.href = location.pathname + '#replay=' + UTF8ToString(code, codeLength);
      share.textContent = 'Replay link';
      share.className = 'replay-link';
      share.title = 'The same game, replayed in any browser: copy this link to share it';
      line.append(' \u00b7 ', share);
    }
  },
};

mergeInto(LibraryManager.library, LibraryOstravelPage);
