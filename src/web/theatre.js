// The page's side of the theatre (WebTheatre.h): the bar that shows it, its
// keys, and the hook through which tests drive it. The rules are the C++
// side's: it hands over the commands and the keys once, as the bar is made,
// and the state, its texts formatted, with every change.
//
// window.ostravel.theatre (ostravelTheatreHook, which page.js puts there):
// time control (?speed=X, ?at=MS, &paused ask for it from the start):
// seek(ms), setSpeed(x) for 0.25, 0.5, 1, 2 or 4, pause(), play(), step() a
// frame on, and state(), which returns {now, speed, paused, length, marks:
// [{kind, at, level, text, tip}], timeline, replaying, workedOut, time,
// lengthText, timeText (what the bar shows, a pending seek's progress
// among it), seeking (where a pending seek goes, or null), speedText,
// slower, faster}.
//
// A replay or the demo, or live play at another speed, shows the theatre's
// bar, its keys those of the desktop's theatre window (frontend::kTheatreKeys):
// Space pauses and plays, Left and Right seek a second (Shift: ten), "," and
// "." step a frame, "[" and "]" change the speed.

var LibraryOstravelTheatre = {
  $ostravelTheatreHook: function () {
    return Object.freeze({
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
        _ostravel_theatre_step();
      },
      state: function () {
        return JSON.parse(UTF8ToString(_ostravel_theatre_state()));
      },
    });
  },

  // The theatre's bar: made once, then brought in line with the theatre on
  // every change it tells of, and once a frame while it plays.
  $ostravelTheatreBar: {
    controls: null,  // {commands: {name: number}, keys: {name: [command, with Shift]}}, from C++
    bar: null,
    parts: {},
    frame: 0,
    shown: '',       // the state last drawn, as JSON
    state: null,     // the same, read

    make: function (controls) {
      var self = ostravelTheatreBar;
      self.controls = controls;
      var bar = document.createElement('div');
      bar.className = 'theatre';
      bar.setAttribute('role', 'toolbar');
      bar.setAttribute('aria-label', 'Theatre');
      function button(name, text, label, command) {
        if (typeof command !== 'number')
          throw new Error('The theatre has no command for its ' + name + ' button');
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
      var c = controls.commands;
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

      // A press or a drag on the timeline seeks to the millisecond under the
      // pointer: one call, after which the theatre hands the bar its state.
      var seekAt = function (event) {
        var box = timeline.getBoundingClientRect();
        var length = self.state ? self.state.length : 0;
        var fraction = Math.min(Math.max((event.clientX - box.left) / Math.max(box.width, 1), 0), 1);
        _ostravel_theatre_seek(Math.round(fraction * length));
      };
      timeline.addEventListener('pointerdown', function (event) {
        if (!self.state || !self.state.timeline)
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

    // The command of a key press by the key's name, as C++ maps it.
    commandOf: function (event) {
      var keys = ostravelTheatreBar.controls.keys;
      if (!Object.prototype.hasOwnProperty.call(keys, event.key))
        return undefined;
      return keys[event.key][event.shiftKey ? 1 : 0];
    },

    // Draws the state `json` where it differs from the one drawn; while the
    // theatre plays, asks for the state again at the next frame.
    follow: function (json) {
      var self = ostravelTheatreBar;
      if (json !== self.shown) {
        var before = self.state || { marks: [] };
        var state = JSON.parse(json);
        self.shown = json;
        self.state = state;
        var p = self.parts;
        p.play.textContent = state.paused ? '\u25b6' : '||';
        p.play.setAttribute('aria-pressed', state.paused ? 'false' : 'true');
        p.speed.textContent = state.speedText;
        p.slower.disabled = !state.slower;
        p.faster.disabled = !state.faster;
        p.back.disabled = !state.timeline;
        p.timeline.classList.toggle('disabled', !state.timeline);
        p.time.textContent = state.timeText;
        var length = Math.max(state.length, 1);
        p.handle.style.left = (100 * state.now / length) + '%';
        if (JSON.stringify(before.marks) !== JSON.stringify(state.marks) || before.length !== state.length) {
          p.marks.replaceChildren();
          state.marks.forEach(function (mark) {
            var tick = document.createElement('div');
            tick.className = 'theatre-mark ' + mark.kind;
            tick.style.left = (100 * mark.at / length) + '%';
            tick.title = mark.tip;
            tick.dataset.at = mark.at;
            p.marks.append(tick);
          });
        }
        self.bar.dataset.paused = state.paused;
      }
      // While it plays the time moves on: once a frame. Paused, no frame.
      if (!self.state.paused && !self.frame) {
        self.frame = requestAnimationFrame(function () {
          self.frame = 0;
          self.follow(UTF8ToString(_ostravel_theatre_state()));
        });
      }
    },
  },

  ostravel_theatre_bar_show__deps: ['$ostravelTheatreBar'],
  ostravel_theatre_bar_show: function (controls, state) {
    ostravelTheatreBar.make(JSON.parse(UTF8ToString(controls)));
    ostravelTheatreBar.follow(UTF8ToString(state));
  },

  ostravel_theatre_bar_changed__deps: ['$ostravelTheatreBar'],
  ostravel_theatre_bar_changed: function (state) {
    if (ostravelTheatreBar.bar !== null)
      ostravelTheatreBar.follow(UTF8ToString(state));
  },
};

mergeInto(LibraryManager.library, LibraryOstravelTheatre);
