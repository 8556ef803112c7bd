// What the browser tests share about the game's page, whichever browser
// drives it: the hooks it offers tests and what the native simulator makes of
// a session the page recorded.
//
// Hooks: data-window="<name>" on each window's layer, data-control="<name>"
// on each control's element inside it, and window.ostravel (app/web/page.js)
// with the session's script() and dump().

import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { existsSync } from 'node:fs';

// The paths the build made that a test file needs, each from its variable
// of the environment: thrown out at once when one is missing.
export function builtPaths(names) {
  const paths = {};
  for (const name of names) {
    paths[name] = process.env[name];
    if (!paths[name] || !existsSync(paths[name]))
      throw new Error(`${name} must name what the build made (now '${paths[name] ?? ''}')`);
  }
  return paths;
}

export const windowOf = (name) => `[data-window="${name}"]`;
export const controlOf = (window, control) => `${windowOf(window)} [data-control="${control}"]`;

// A window just shown ignores clicks this long (WebFrontEnd::kFreshWindowDelay).
export const freshWindowMs = 400;

export function dumpTime(dump) {
  return Number(dump.split(' ', 1)[0]);
}

// The native simulator's output for a script, which must succeed.
export function simulate(script, simulator = process.env.OSTRAVEL_NATIVE_SIM) {
  const simulated = spawnSync(simulator, ['-'], { input: script, encoding: 'utf8' });
  assert.equal(simulated.status, 0, simulated.stderr);
  return simulated.stdout;
}

// The dump lines of the game's last state, from a record's comments.
export function liveLastState(record) {
  const lines = record.split('\n');
  const from = lines.findIndex((line) => line.startsWith("# The game's last state"));
  assert.ok(from >= 0, record);
  const state = [];
  for (const line of lines.slice(from + 1)) {
    if (!line.startsWith('# '))
      break;
    state.push(line.slice(2));
  }
  return state.join('\n') + '\n';
}

// A session's script with a "<ms> dump" line for each dump read from the
// page: a dump read at t came after every click logged so far (whose times
// are at most t) and before any later one (at t + 1 or later).
export function scriptWithDumps(script, dumps) {
  return scriptWithDumpsAt(script, dumps.map(dumpTime));
}

// `script` with a dump line at each of `times`, after the clicks at the same
// millisecond.
export function scriptWithDumpsAt(script, times) {
  const lines = script.trimEnd().split('\n');
  const events = [
    ...lines.slice(1).map((line) => [Number(line.split(' ', 1)[0]), 0, line]),
    ...times.map((t) => [t, 1, `${t} dump`]),
  ].sort((a, b) => a[0] - b[0] || a[1] - b[1]);
  return `${lines[0]}\n${events.map((e) => e[2]).join('\n')}\n`;
}
