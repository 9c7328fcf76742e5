// The web player beside the desktop player, in one run: the demo game served
// from a local static server to headless Chromium, and the desktop player's
// own click benchmark (present_frame_bench) on the same click.
//   - page load to the menu on screen (goal: under 300 ms),
//   - an answer click to the next frame painted: "Ловушка", answer 2, to
//     "Мельница", the click the desktop benchmark times (goal: at most 2 times
//     the desktop player's click). The desktop benchmark stops as the frame's
//     paint begins; its match here is the browser beginning to draw the frame
//     (its animation-frame callback), shown beside the time to after the
//     paint. A page that only changes one text on a click gives the browser's
//     own floor for both, which no page can go under,
//   - the runtime's size, gzip: WebAssembly, scripts, styles and font (goal:
//     under 500 KB).
// usage: node web_player_bench.js DEMO_WEB_DIR RUNTIME_DIR PRESENT_FRAME_BENCH
'use strict';
const {execFileSync} = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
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

// From a click's event to the marks `rendering-M` and `painted-M` of what it
// showed (M); the two lists of times. `click` clicks and resolves to M once
// it is painted; `andBack` undoes it, untimed. Each click comes after a
// moment of rest, as a player's would.
async function timeClicks(page, clicks, click, andBack = async () => {}) {
  await page.evaluate(() => {
    window.benchPresses = [];
    // The click, as the desktop's answer acts on the release of the press.
    window.addEventListener('click', (e) => window.benchPresses.push(e.timeStamp), true);
  });
  const times = {rendering: [], painted: []};
  for (let i = 0; i < clicks; ++i) {
    await new Promise((resolve) => setTimeout(resolve, 50));
    const shown = await click(i);
    const measured = await page.evaluate((mark) => {
      const pressed = window.benchPresses[window.benchPresses.length - 1];
      const at = (name) => performance.getEntriesByName(name + mark)[0].startTime - pressed;
      return [at('razvilka-rendering-'), at('razvilka-painted-')];
    }, shown);
    times.rendering.push(measured[0]);
    times.painted.push(measured[1]);
    await andBack();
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
  // Мельница, timed, and back to Ловушка.
  const times = await timeClicks(page, kClicks, answer2, answer2);
  await page.close();
  return times;
}

// The browser's floor: a page whose click changes one text, marked as the
// player marks its frames.
const kFloorPage = `<!DOCTYPE html><html><body style="margin:0">
<div id="text" style="width:800px;height:600px;background:#363;color:#fff">0</div><script>
let count = 0;
document.getElementById('text').addEventListener('click', () => {
  const shown = String(++count);
  document.getElementById('text').textContent = shown;
  requestAnimationFrame(() => {
    performance.mark('razvilka-rendering-' + shown);
    setTimeout(() => {
      document.body.dataset.painted = shown;
      performance.mark('razvilka-painted-' + shown);
    }, 0);
  });
});
</script></body></html>`;

async function floorTimes(browser) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'razvilka-floor-'));
  fs.writeFileSync(path.join(folder, 'index.html'), kFloorPage);
  const server = await serveFolder(folder);
  try {
    const page = await browser.newPage();
    await page.setViewport({width: 800, height: 600});
    await page.goto(server.url + 'index.html');
    const times = await timeClicks(page, kClicks, async (i) => {
      await page.mouse.click(400, 300);
      await waitPainted(page, String(i + 1));
      return String(i + 1);
    });
    await page.close();
    return times;
  } finally {
    await server.close();
    fs.rmSync(folder, {recursive: true, force: true});
  }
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
    const clicks = await clickTimes(browser, server.url + 'index.html');
    const floor = await floorTimes(browser);
    const size = runtimeSize(runtime) / 1024;
    const row = (what, web, other, ratio, goal) => console.log(
        what.padEnd(40) + web.padStart(10) + other.padStart(12) + ratio.padStart(8) + '   ' + goal);
    row('', 'web', 'desktop', 'ratio', 'goal');
    row('page load to menu (ms)', load.toFixed(1), '', '', 'under 300 ms');
    const clickRows = (what, web, floorTime) => {
      row(what, web.toFixed(2), desktop.foreseen.toFixed(2), (web / desktop.foreseen).toFixed(2),
          'ratio at most 2.00');
      row('  against an unforeseen click', '', desktop.unforeseen.toFixed(2),
          (web / desktop.unforeseen).toFixed(2), '');
      row('  the browser\'s floor (one text changed)', floorTime.toFixed(2), '',
          (floorTime / desktop.foreseen).toFixed(2), '');
    };
    clickRows('answer click to drawing begun (ms)', median(clicks.rendering),
              median(floor.rendering));
    clickRows('answer click to painted (ms)', median(clicks.painted), median(floor.painted));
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
