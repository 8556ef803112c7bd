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
//   theatre   time control: seek, setSpeed, pause, play, step and state()
//             (src/web/theatre.js)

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

  ostravel_page_expose__deps: ['$ostravelTheatreHook'],
  ostravel_page_expose: function (session) {
    // A replay link to this very page changes only the fragment, which loads
    // nothing: load the page again to play it.
    window.addEventListener('hashchange', function () {
      if (location.hash.startsWith('#replay='))
        location.reload();
    });
    window.ostravel = Object.freeze({
      theatre: ostravelTheatreHook(),
      script: function () {
        return UTF8ToString(_ostravel_session_script(session));
      },
      dump: function () {
        var dump = _ostravel_session_dump(session);
        return dump ? UTF8ToString(dump) : null;
      },
    });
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
