// ESLint's flat config for the project's JavaScript (ctest -R lint.eslint,
// run from the top of the source tree). Each kind of file gets the globals of
// the place it runs in, and nothing more, so that a misspelt name is found.
import js from '@eslint/js';
import globals from 'globals';

// What Emscripten gives a JavaScript library (--js-library): its functions
// for a library to register with, its string helpers, and the C functions
// the program exports (EMSCRIPTEN_KEEPALIVE), by their names with a leading _.
const emscriptenLibrary = {
  mergeInto: 'readonly',
  LibraryManager: 'readonly',
  autoAddDeps: 'readonly',
  UTF8ToString: 'readonly',
  stringToUTF8: 'readonly',
  lengthBytesUTF8: 'readonly',
  allocateUTF8: 'readonly',
  Module: 'readonly',
};

// The browser's globals that node test files use inside page.evaluate() and
// page.waitForFunction() callbacks, which run in the page, not in node.
const inThePage = {
  caches: 'readonly',
  createImageBitmap: 'readonly',
  document: 'readonly',
  getComputedStyle: 'readonly',
  Image: 'readonly',
  innerHeight: 'readonly',
  innerWidth: 'readonly',
  MutationObserver: 'readonly',
  OffscreenCanvas: 'readonly',
  requestAnimationFrame: 'readonly',
  scrollX: 'readonly',
  scrollY: 'readonly',
  visualViewport: 'readonly',
  window: 'readonly',
};

export default [
  {
    // The build's output, and src/web/sw.js.in, a template that the build
    // fills in before it is JavaScript.
    ignores: ['build*/**', '**/node_modules/**', 'src/web/sw.js.in'],
  },
  js.configs.recommended,
  {
    // The page's own scripts.
    files: ['src/web/offline.js', 'src/web/loader.js', 'tests/web/fixtures/**/*.js'],
    languageOptions: { globals: { ...globals.browser } },
  },
  {
    files: ['tests/web/fixtures/**/*.js'],
    languageOptions: { sourceType: 'module' },
  },
  {
    files: ['src/web/offline.js', 'src/web/loader.js'],
    languageOptions: { sourceType: 'script' },
  },
  {
    // Emscripten's JavaScript libraries: the page's elements (dom.js, whose
    // $ostravelDom the library's functions reach as ostravelDom), the
    // theatre's bar and hook (theatre.js) and the page's hooks (page.js).
    files: ['src/web/dom.js', 'src/web/theatre.js', 'app/web/page.js'],
    languageOptions: {
      sourceType: 'script',
      globals: { ...globals.browser, ...emscriptenLibrary },
    },
  },
  {
    files: ['src/web/dom.js'],
    languageOptions: {
      globals: {
        ostravelDom: 'readonly',
        _ostravel_web_clicked: 'readonly',
        _ostravel_web_hidden: 'readonly',
        _ostravel_web_think: 'readonly',
        _ostravel_web_woken: 'readonly',
      },
    },
  },
  {
    files: ['src/web/theatre.js'],
    languageOptions: {
      globals: {
        // $ostravelTheatreBar, reached as ostravelTheatreBar.
        ostravelTheatreBar: 'readonly',
        _ostravel_theatre_command: 'readonly',
        _ostravel_theatre_pause: 'readonly',
        _ostravel_theatre_play: 'readonly',
        _ostravel_theatre_seek: 'readonly',
        _ostravel_theatre_set_speed: 'readonly',
        _ostravel_theatre_state: 'readonly',
        _ostravel_theatre_step: 'readonly',
      },
    },
  },
  {
    files: ['app/web/page.js'],
    languageOptions: {
      globals: {
        // theatre.js's $ostravelTheatreHook, reached as ostravelTheatreHook.
        ostravelTheatreHook: 'readonly',
        _ostravel_session_dump: 'readonly',
        _ostravel_session_script: 'readonly',
      },
    },
  },
  {
    // Node's: the tests, the benchmark, the server and the picture maker.
    files: ['**/*.mjs'],
    languageOptions: { globals: { ...globals.node, ...inThePage } },
  },
];
