// The simulator built for node against the native one: for the same
// arguments and input, the same standard output, standard error and exit
// status, byte for byte. Covers the roads through the levels, the random
// last level under several seeds, the autoplayer, and bad input.
//
//   OSTRAVEL_NATIVE_SIM=build/release/app/ostravel-sim \
//   OSTRAVEL_WEB_SIM=build/web/ostravel-sim.js node --test tests/web/differential.test.mjs

import { test } from 'node:test';
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { closeSync, existsSync, mkdtempSync, openSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';

const nativeSim = process.env.OSTRAVEL_NATIVE_SIM;
const webSim = process.env.OSTRAVEL_WEB_SIM;
for (const [name, path] of [['OSTRAVEL_NATIVE_SIM', nativeSim], ['OSTRAVEL_WEB_SIM', webSim]]) {
  if (!path || !existsSync(path))
    throw new Error(`${name} must name the built simulator (now '${path ?? ''}')`);
}

// Scripts are written here; kept when a case fails, so that it can be rerun.
const workDir = mkdtempSync(join(tmpdir(), 'ostravel-differential-'));
let failed = false;
process.on('exit', () => {
  if (failed)
    console.log(`# scripts of the failed cases are in ${workDir}`);
  else
    rmSync(workDir, { recursive: true, force: true });
});

// Adds a dump every `step` ms from `from` to `to` to a script, keeping the
// lines in time order (a dump shows its millisecond after that
// millisecond's clicks, wherever it stands among them).
function withDumps(script, from, to, step) {
  const lines = script.split('\n').filter((line) => line !== '');
  for (let t = from; t <= to; t += step)
    lines.push(`${t} dump`);
  const time = (line) => Number(line.split(' ', 1)[0]);
  return lines
    .map((line, index) => [line, index])
    .sort((a, b) => time(a[0]) - time(b[0]) || a[1] - b[1])
    .map(([line]) => line + '\n')
    .join('');
}

// A person's clicks on a level: one of its four movement buttons every 50 to
// 1500 ms, from a small generator of the test's own (xorshift32), so the
// script is the same on every run.
function randomPlay(level, { until, dumpEvery, clickSeed }) {
  let x = clickSeed >>> 0 || 1;
  const next = () => {
    x ^= x << 13;
    x >>>= 0;
    x ^= x >>> 17;
    x ^= x << 5;
    x >>>= 0;
    return x;
  };
  const lines = [`0 click Form1 Command${level}`];
  for (let t = 50 + (next() % 1450); t <= until; t += 50 + (next() % 1450))
    lines.push(`${t} click LEVEL${level} Command${1 + (next() % 4)}`);
  return withDumps(lines.join('\n'), dumpEvery, until, dumpEvery);
}

// The roads through a level that the simulator's unit tests follow, here
// with a dump every few milliseconds along the way.
const pushOffTheEnd = withDumps(
  '0 click Form1 Command4\n100 click LEVEL4 Command2\n1200 click LEVEL4 Command4\n' +
    '4050 click LEVEL4 Command1\n4100 click LEVEL4 Command2\n6600 click LEVEL4 Command1\n',
  0, 12000, 5);
const threeHits = withDumps(
  '0 click Form1 Command4\n45 click LEVEL4 Command2\n1891 click LEVEL4 Command3\n15120 click LEVEL4 Command1\n',
  0, 16000, 15);

// name, arguments (SCRIPT stands for the script's file), script, and how it
// is handed over: as a file (the default), through a pipe on standard input,
// or as standard input redirected from the file. `status` and `shows` (a
// pattern for the native program's output, standard error when it fails)
// make sure that a case does what its name says.
const cases = [
  // What the program shows
  { name: 'the title, then level 2', args: ['SCRIPT'], script: '0 dump\n1 click Form1 Command2\n1 dump\n',
    shows: /^1 LEVEL2 H=240,4320,1 /m },
  { name: 'lines of one millisecond in file order', args: ['SCRIPT'],
    script: '1 dump\n1 click Form1 Command2\n2 dump\n', shows: /^1 shown Form1\n2 shown LEVEL2\n/ },
  { name: 'clicks come before the ticks of their millisecond', args: ['SCRIPT'],
    script: '0 click Form1 Command1\n60 click LEVEL1 Command2\n60 dump\n120 dump\n', shows: /^120 LEVEL1 H=290,/m },
  { name: 'Close on the title ends the program', args: ['SCRIPT'], script: '0 click Form1 Command8\n5 dump\n',
    shows: /^0 ended\n$/ },
  { name: 'Quit on a level ends the program', args: ['SCRIPT'],
    script: '0 click Form1 Command3\n70 click LEVEL3 Command5\n80 dump\n', shows: /^70 ended\n$/ },
  { name: 'an end line stops the script', args: ['-'], via: 'pipe', script: '0 dump\n10 end\n20 dump\n',
    shows: /^0 shown Form1\n$/ },
  { name: 'a push off the end wins level 4 and opens level 5', args: ['SCRIPT'], script: pushOffTheEnd,
    shows: /^11160 shown LEVEL4,LEVEL5$/m },
  { name: 'three hits end the game', args: ['--seed', '3', '-'], via: 'pipe', script: threeHits,
    shows: /^15075 LEVEL4 H=-50,4320,0 .* L3=1 .* B=-$/m },
  { name: 'three hits, standard input redirected from a file', args: ['-'], via: 'redirect', script: threeHits,
    shows: /^15990 LEVEL4 .* L3=1 /m },
  { name: 'comments, blank lines, tabs and CRLF line ends', args: ['SCRIPT'],
    script: '# a comment\r\n\r\n0\tclick Form1 Command5\r\n  \r\n500 dump\r\n1000 dump', shows: /^1000 LEVEL5 /m },
  { name: 'an empty script', args: ['SCRIPT'], script: '', shows: /^$/ },

  // The last level draws random numbers every millisecond.
  ...[1, 7, 123456789, '18446744073709551615'].map((seed, i) => ({
    name: `level 7, seed ${seed}, three minutes of clicks`,
    args: ['--seed', String(seed), 'SCRIPT'],
    script: randomPlay(7, { until: 180000, dumpEvery: 250, clickSeed: 1000 + i }),
    shows: /^180000 LEVEL7 /m,
  })),
  { name: 'level 7, seed 99, a dump every millisecond through a pipe (a large output)',
    args: ['--seed', '99', '-'], via: 'pipe', script: randomPlay(7, { until: 30000, dumpEvery: 1, clickSeed: 5 }),
    shows: /^30000 LEVEL7 /m },
  ...[5, 6].map((level) => ({
    name: `level ${level}, seed 11, a minute of clicks`,
    args: ['--seed', '11', 'SCRIPT'],
    script: randomPlay(level, { until: 60000, dumpEvery: 100, clickSeed: level }),
    shows: new RegExp(`^60000 LEVEL${level} `, 'm'),
  })),

  // The autoplayer
  ...[1, 2, 3, 4, 5, 6, 7].flatMap((level) => [0, 42].map((seed) => ({
    name: `autoplay level ${level}, seed ${seed}`,
    args: ['--autoplay', String(level), '--seed', String(seed)],
    shows: new RegExp(`^\\d+ result LEVEL${level} (won|lost|undecided) hits=\\d\n$`, 'm'),
  }))),
  { name: 'autoplay with a short limit', args: ['--seed', '5', '--autoplay', '7', '--limit', '3000'],
    shows: /^3000 result LEVEL7 undecided /m },
  { name: 'autoplay with no time at all', args: ['--autoplay', '2', '--limit', '0'], shows: /result LEVEL2 undecided/ },

  // Bad scripts: exit status 2, one line on standard error naming the line
  ...[
    ['an unknown window', '0 click LEVEL8 Command1\n'],
    ['an unknown control', '# comment\n\n0 click LEVEL1 Command6\n'],
    ['a control of another window', '0 click Form2 Command2\n'],
    ['a malformed time', '0 dump\n1x dump\n'],
    ['a negative time', '-5 dump\n'],
    ['a time beyond 64 bits', '99999999999999999999 dump\n'],
    ['a time going back', '10 dump\n9 dump\n'],
    ['an unknown command', '0 jump\n'],
    ['a missing command', '0\n'],
    ['a click without a control', '0 click Form1\n'],
    ['trailing words', '0 dump now\n'],
    ['bytes outside ASCII', '0 click LEVEL1 Comm\u00e4nd\x01\n'],
  ].flatMap(([what, script]) => [
    { name: `bad script: ${what}`, args: ['SCRIPT'], script, status: 2, shows: /^ostravel-sim: \/.*:\d+: / },
    { name: `bad script on standard input: ${what}`, args: ['-'], via: 'pipe', script, status: 2,
      shows: /^ostravel-sim: <stdin>:\d+: / },
  ]),

  // Bad command lines: exit status 2, one line naming the fault, then the usage
  ...[
    ['no script', [], /no script given/],
    ['two scripts', ['SCRIPT', 'SCRIPT'], /only one script/],
    ['a missing file', ['/nonexistent/script'], /cannot read '\/nonexistent\/script': No such file or directory/],
    ['--seed without a number', ['--seed'], /--seed needs a number/],
    ['--seed with a word', ['--seed', 'x', '-'], /--seed needs a whole number, not 'x'/],
    ['--seed below zero', ['--seed', '-1', '-'], /--seed needs a whole number, not '-1'/],
    ['--seed beyond 64 bits', ['--seed', '18446744073709551616', '-'], /--seed needs a whole number/],
    ['an unknown option', ['--fast', '-'], /unknown option '--fast'/],
    ['--autoplay out of range', ['--autoplay', '8'], /--autoplay needs a level from 1 to 7, not '8'/],
    ['--autoplay zero', ['--autoplay', '0'], /not '0'/],
    ['--autoplay with a script', ['--autoplay', '1', 'SCRIPT'], /--autoplay takes no script/],
    ['--limit below zero', ['--autoplay', '1', '--limit', '-1'], /--limit needs a whole number/],
    ['--limit below zero for a script', ['--limit', '-1', '-'], /--limit needs a whole number/],
  ].map(([name, args, message]) => ({ name, args, script: '0 dump\n', status: 2, shows: message })),
  { name: 'a directory for a script', args: ['/'], status: 2, shows: /cannot read '\/': Is a directory/ },
  { name: '--help', args: ['--help'], shows: /^usage: ostravel-sim/ },
  { name: '--version', args: ['--version'], shows: /^ostravel-sim \d+\.\d+\.\d+\n$/ },
];

function run(command, args, stdin) {
  const result = spawnSync(command, args, { stdio: [stdin.fd ?? 'pipe', 'pipe', 'pipe'], input: stdin.input,
                                           maxBuffer: 1 << 30, timeout: 120000 });
  if (result.error)
    throw result.error;
  return { status: result.status, signal: result.signal, stdout: result.stdout, stderr: result.stderr };
}

// Where two outputs part: the first line that differs, with its number.
function firstDifference(a, b) {
  const left = a.toString('latin1').split('\n');
  const right = b.toString('latin1').split('\n');
  for (let i = 0; i < Math.max(left.length, right.length); ++i) {
    if (left[i] !== right[i])
      return `line ${i + 1}:\n  native: ${JSON.stringify(left[i])}\n  web:    ${JSON.stringify(right[i])}`;
  }
  return 'none';
}

cases.forEach((c, index) => {
  test(c.name, { todo: c.todo }, () => {
    let scriptPath;
    if (c.script !== undefined) {
      scriptPath = join(workDir, `case${String(index).padStart(2, '0')}.txt`);
      writeFileSync(scriptPath, c.script, 'latin1');
    }
    const args = c.args.map((arg) => (arg === 'SCRIPT' ? scriptPath : arg));
    const stdinFor = () => {
      if (c.via === 'pipe')
        return { input: Buffer.from(c.script, 'latin1') };
      if (c.via === 'redirect')
        return { fd: openSync(scriptPath, 'r') };
      return { input: '' };
    };
    const results = [
      [nativeSim, args],
      [process.execPath, [resolve(webSim), ...args]],
    ].map(([command, commandArgs]) => {
      const stdin = stdinFor();
      try {
        return run(command, commandArgs, stdin);
      } finally {
        if (stdin.fd !== undefined)
          closeSync(stdin.fd);
      }
    });
    const [native, web] = results;
    const rerun = `ostravel-sim ${args.join(' ')}`;
    try {
      assert.equal(native.status, c.status ?? 0, `${rerun}: the native program's exit status`);
      const shown = (native.status === 0 ? native.stdout : native.stderr).toString('latin1');
      assert.match(shown, c.shows, `${rerun}: what the native program printed`);
      assert.equal(native.signal, null, `${rerun}: the native program died of ${native.signal}`);
      assert.equal(web.status, native.status, `${rerun}: exit status`);
      assert.equal(web.signal, native.signal, `${rerun}: signal`);
      assert.ok(web.stdout.equals(native.stdout),
                `${rerun}: standard output differs at ${firstDifference(native.stdout, web.stdout)}`);
      assert.ok(web.stderr.equals(native.stderr),
                `${rerun}: standard error differs at ${firstDifference(native.stderr, web.stderr)}`);
    } catch (error) {
      if (!c.todo)
        failed = true;
      throw error;
    }
  });
});
