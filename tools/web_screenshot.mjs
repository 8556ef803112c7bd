// The README's pictures of the game in the browser, from headless Chromium:
// LEVEL4 of the player's page, a moment after the hero has first pushed the
// robot, on a desktop at factor 1 or, with --phone, on a phone held sideways
// (Chromium's mobile emulation: 844x390 CSS pixels at 3 device pixels each,
// touch), played by taps. The game runs in real time, so the figures may stand
// a step apart from one run to the next.
//
//   node tools/web_screenshot.mjs [--phone] SITE OUTPUT.png      (scripts/make-web-screenshot)
//
// With --theatre=CODE it draws instead the replay link CODE paused at
// 0:27.841 in the theatre, its bar at the bottom right.

import { serveDirectory } from '../scripts/serve-web.mjs';
import { launchChromium } from '../tests/web/browser.mjs';

let args = process.argv.slice(2);
const theatre = args[0]?.startsWith('--theatre=') ? args[0].slice('--theatre='.length) : null;
if (theatre !== null)
  args = args.slice(1);
const phone = args[0] === '--phone';
const [site, output] = phone ? args.slice(1) : args;
if (!site || !output) {
  console.error('usage: node tools/web_screenshot.mjs [--theatre=CODE | --phone] SITE OUTPUT.png');
  process.exit(2);
}

const contextOptions = phone
  ? { viewport: { width: 844, height: 390 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true }
  : { viewport: { width: 640, height: 448 } };

// The robot's left edge in LEVEL4's dump line.
const robotLeft = (dump) => Number(/ LEVEL4 .* R=(-?\d+),/.exec(dump ?? '')?.[1] ?? NaN);

const server = await serveDirectory(site);
const browser = await launchChromium({ contextOptions });
try {
  const page = await browser.context.newPage();
  page.setDefaultTimeout(20000);
  if (theatre !== null) {
    await page.setViewportSize({ width: 1000, height: 520 });
    await page.goto(`${server.origin}/index.html?paused&at=27841#replay=${theatre}`);
    await page.locator('.theatre').waitFor();
    await page.waitForTimeout(300);
    await page.screenshot({ path: output });
    process.exit(0);
  }
  const press = (selector) => (phone ? page.tap(selector) : page.click(selector));
  await page.goto(`${server.origin}/index.html?seed=1`);
  await page.waitForFunction(() => window.ostravel !== undefined);
  // A window just shown ignores clicks for 400 ms.
  await page.waitForTimeout(500);
  await press('[data-window="Form1"] [data-control="Command4"]');
  await page.locator('[data-window="LEVEL4"]').waitFor();
  await page.waitForTimeout(500);
  const start = robotLeft(await page.evaluate(() => window.ostravel.dump()));
  await press('[data-window="LEVEL4"] [data-control="Command2"]');
  await page.waitForFunction(
    ([start, pattern]) => Number(new RegExp(pattern).exec(window.ostravel.dump() ?? '')?.[1]) > start,
    [start, / LEVEL4 .* R=(-?\d+),/.source],
  );
  if (!phone)
    await page.mouse.move(630, 200);  // off the buttons, which would show it hovering
  await page.waitForTimeout(150);
  await page.screenshot({ path: output });
} finally {
  await browser.close();
  await server.close();
}
