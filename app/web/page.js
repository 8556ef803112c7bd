// The page's own part of the game in the browser: the seed from its address,
// and the hook through which tests and replays read a session.
//
// window.ostravel, there once the game has started:
//   script()  the session as an ostravel-sim script: "seed N", then
//             "<ms> click <window> <control>" for every click that reached
//             the game, at the virtual millisecond it took effect
//   dump()    ostravel-sim's dump of the game now; null right after a click,
//             until the next frame has run the ticks due at its millisecond
// A script that ends with "<ms> dump", <ms> read from the dump's first line,
// makes the simulator print the same dump.

var LibraryOstravelPage = {
  ostravel_page_seed_parameter: function (buffer, size) {
    var values = new URLSearchParams(location.search).getAll('seed');
    if (values.length === 0)
      return -1;
    if (values.length > 1)
      return -2;
    stringToUTF8(values[0], buffer, size);
    return lengthBytesUTF8(values[0]);
  },

  ostravel_page_random_word: function () {
    return crypto.getRandomValues(new Uint32Array(1))[0];
  },

  ostravel_page_warn: function (text, length) {
    console.warn(UTF8ToString(text, length));
  },

  ostravel_page_expose: function (session) {
    window.ostravel = Object.freeze({
      script: function () {
        return UTF8ToString(_ostravel_session_script(session));
      },
      dump: function () {
        var dump = _ostravel_session_dump(session);
        return dump ? UTF8ToString(dump) : null;
      },
    });
  },
};

mergeInto(LibraryManager.library, LibraryOstravelPage);
