// The README's picture of the game in the browser, from headless Chromium:
// LEVEL4 of the player's page, a moment after the hero has first pushed the
// robot. The game runs in real time, so the figures may stand a step apart
// from one run to the next.
//
//   node tools/web_screenshot.mjs SITE OUTPUT.png      (scripts/make-web-screenshot)

import { serveDirectory } from '../scripts/serve-web.mjs';
import { launchChromium } from '../tests/web/browser.mjs';

const [site, output] = process.argv.slice(2);
if (!site || !output) {
  console.error('usage: node tools/web_screenshot.mjs SITE OUTPUT.png');
  process.exit(2);
}

// The robot's left edge in LEVEL4's dump line.
const robotLeft = (dump) => Number(/ LEVEL4 .* R=(-?\d+),/.exec(dump ?? '')?.[1] ?? NaN);

const server = await serveDirectory(site);
const browser = await launchChromium();
try {
  const page = await browser.context.newPage();
  page.setDefaultTimeout(20000);
  await page.setViewportSize({ width: 640, height: 448 });
  await page.goto(`${server.origin}/index.html?seed=1`);
  await page.waitForFunction(() => window.ostravel !== undefined);
  // A window just shown ignores clicks for 400 ms.
  await page.waitForTimeout(500);
  await page.click('[data-window="Form1"] [data-control="Command4"]');
  await page.waitForTimeout(500);
  const start = robotLeft(await page.evaluate(() => window.ostravel.dump()));
  await page.click('[data-window="LEVEL4"] [data-control="Command2"]');
  await page.waitForFunction(
    ([start, pattern]) => Number(new RegExp(pattern).exec(window.ostravel.dump() ?? '')?.[1]) > start,
    [start, / LEVEL4 .* R=(-?\d+),/.source],
  );
  await page.mouse.move(630, 200);  // off the buttons, which would show it hovering
  await page.waitForTimeout(150);
  await page.screenshot({ path: output });
} finally {
  await browser.close();
  await server.close();
}
