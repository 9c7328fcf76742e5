// The web player beside the desktop player, in one run: the demo game served
// from a local static server to headless Chromium, and the desktop player's
// own click benchmark (present_frame_bench) on the same click.
//   - page load to the menu on screen (goal: under 300 ms),
//   - an answer click to the next frame painted: "Ловушка", answer 2, to
//     "Мельница", the click the desktop benchmark times (goal: at most 2 times
//     the desktop player's click),
//   - the runtime's size, gzip: WebAssembly, scripts, styles and font (goal:
//     under 500 KB).
// usage: node web_player_bench.js DEMO_WEB_DIR RUNTIME_DIR PRESENT_FRAME_BENCH
'use strict';
const {execFileSync} = require('node:child_process');
const fs = require('node:fs');
const path = require('node:path');
const zlib = require('node:zlib');
const {launchBrowser, serveFolder} = require('../tests/web/support/browser');

const [demo, runtime, desktopBench] = process.argv.slice(2);
const kLoads = 15;
const kClicks = 15;

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

async function waitPainted(page, mark) {
  await page.waitForFunction((m) => document.body.dataset.painted === m, {}, mark);
}

// Page load (navigation start) to the menu painted, on a fresh page each time.
async function loadTimes(browser, url) {
  const times = [];
  for (let i = 0; i < kLoads; ++i) {
    const page = await browser.newPage();
    await page.setViewport({width: 800, height: 600});
    await page.goto(url);
    await waitPainted(page, '0:menu');
    times.push(await page.evaluate(
        () => performance.getEntriesByName('razvilka-painted-0:menu')[0].startTime));
    await page.close();
  }
  return times;
}

// From the click on answer 2 to the frame painted, Ловушка to Мельница; back
// to Ловушка untimed.
async function clickTimes(browser, url) {
  const page = await browser.newPage();
  await page.setViewport({width: 800, height: 600});
  await page.goto(url);
  await waitPainted(page, '0:menu');
  await page.evaluate(() => {
    window.benchPresses = [];
    // The click, as the desktop's answer acts on the release of the press.
    window.addEventListener('click', (e) => window.benchPresses.push(e.timeStamp), true);
  });
  const answer2 = async () => {
    const before = await page.evaluate(() => document.body.dataset.painted);
    await page.mouse.click(40, 566);
    await page.waitForFunction((b) => document.body.dataset.painted !== b, {}, before);
    return page.evaluate(() => document.body.dataset.painted);
  };
  await page.mouse.click(400, 436);  // new game: Пролог
  await waitPainted(page, '1:frame');
  await answer2();  // Лес
  await answer2();  // Мельница
  await answer2();  // Ловушка
  const times = [];
  for (let i = 0; i < kClicks; ++i) {
    const shown = await answer2();  // Мельница, timed
    times.push(await page.evaluate((mark) => {
      const painted = performance.getEntriesByName('razvilka-painted-' + mark)[0].startTime;
      return painted - window.benchPresses[window.benchPresses.length - 1];
    }, shown));
    await answer2();  // Ловушка
  }
  await page.close();
  return times;
}

function runtimeSize(folder) {
  let total = 0;
  for (const name of fs.readdirSync(folder)) {
    if (/\.(js|css|html)$/.test(name)) {
      total += zlib.gzipSync(fs.readFileSync(path.join(folder, name)), {level: 9}).length;
    }
  }
  return total;
}

// The desktop player's click on the demo, in milliseconds: the medians its
// benchmark prints.
function desktopClicks() {
  const output = execFileSync(desktopBench, ['--benchmark_filter=Click.*/demo'],
                              {encoding: 'utf8', stdio: ['ignore', 'pipe', 'ignore']})
                     .replace(/\x1b\[[0-9;]*m/g, '');  // its colours
  const time = (name) => {
    const found = new RegExp(`^${name}\\S*_median\\s+([\\d.]+) (ns|us|ms|s)\\b`, 'm').exec(output);
    if (!found) {
      throw new Error(`no median of ${name} in the desktop benchmark's output:\n${output}`);
    }
    return Number(found[1]) * {ns: 1e-6, us: 1e-3, ms: 1, s: 1e3}[found[2]];
  };
  return {foreseen: time('ClickForeseen/demo'), unforeseen: time('ClickUnforeseen/demo')};
}

async function main() {
  const desktop = desktopClicks();
  const server = await serveFolder(path.resolve(demo));
  // Frames as soon as they are ready, not at the display's 60 Hz: the time
  // measured is the player's, as the desktop benchmark's offscreen screen
  // has no refresh to wait for either.
  const browser = await launchBrowser(['--disable-frame-rate-limit', '--disable-gpu-vsync']);
  try {
    const load = median(await loadTimes(browser, server.url + 'index.html'));
    const click = median(await clickTimes(browser, server.url + 'index.html'));
    const size = runtimeSize(runtime) / 1024;
    const row = (what, web, other, ratio, goal) => console.log(
        what.padEnd(34) + web.padStart(10) + other.padStart(12) + ratio.padStart(8) + '   ' + goal);
    row('', 'web', 'desktop', 'ratio', 'goal');
    row('page load to menu (ms)', load.toFixed(1), '', '', 'under 300 ms');
    row('answer click to painted (ms)', click.toFixed(2), desktop.foreseen.toFixed(2),
        (click / desktop.foreseen).toFixed(2), 'ratio at most 2.00');
    row('  against an unforeseen click', '', desktop.unforeseen.toFixed(2),
        (click / desktop.unforeseen).toFixed(2), '');
    row('runtime size, gzip (KB)', size.toFixed(1), '', '', 'under 500 KB');
  } finally {
    await browser.close();
    await server.close();
  }
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
