// Headless Chromium or Firefox driven through puppeteer-core, and a static web
// server on the loopback address, for the web player's tests and benchmarks.
// The suites run in Chromium unless RAZVILKA_BROWSER=firefox.
'use strict';
const fs = require('node:fs');
const http = require('node:http');
const path = require('node:path');
const {pathToFileURL} = require('node:url');
const {after, before} = require('node:test');
const puppeteer = require('puppeteer-core');

function chromiumPath() {
  return process.env.RAZVILKA_CHROMIUM || '/usr/bin/chromium';
}

// `extraArgs`: more of Chromium's switches.
async function launchBrowser(extraArgs = []) {
  return puppeteer.launch({
    executablePath: chromiumPath(),
    headless: true,
    // Tests run as root in CI, where Chromium's sandbox cannot start, and
    // perhaps in a container with a small /dev/shm.
    args: ['--no-sandbox', '--disable-dev-shm-usage', '--autoplay-policy=no-user-gesture-required',
           '--mute-audio', ...extraArgs],
  });
}

// Firefox, through WebDriver BiDi. Sound may start without a gesture, and
// makes none.
async function launchFirefox() {
  return puppeteer.launch({
    browser: 'firefox',
    executablePath: process.env.RAZVILKA_FIREFOX || '/usr/bin/firefox-esr',
    headless: true,
    extraPrefsFirefox: {'media.autoplay.default': 0, 'media.volume_scale': '0.0'},
  });
}

function launchChosenBrowser() {
  return process.env.RAZVILKA_BROWSER === 'firefox' ? launchFirefox() : launchBrowser();
}

// Serves `folder` on 127.0.0.1 at a free port; resolves to {url, close}.
function serveFolder(folder) {
  const server = http.createServer((request, response) => {
    const relative = decodeURIComponent(new URL(request.url, 'http://x').pathname);
    const file = path.join(folder, path.normalize(relative).replace(/^(\.\.[/\\])+/, ''));
    const chosen = relative.endsWith('/') ? path.join(file, 'index.html') : file;
    if (!chosen.startsWith(folder) || !fs.existsSync(chosen) || !fs.statSync(chosen).isFile()) {
      response.writeHead(404).end();
      return;
    }
    const types = {'.html': 'text/html; charset=utf-8', '.js': 'text/javascript',
                   '.css': 'text/css'};
    response.writeHead(200, {'Content-Type': types[path.extname(chosen)] || 'application/octet-stream'});
    fs.createReadStream(chosen).pipe(response);
  });
  return new Promise((resolve) => {
    server.listen(0, '127.0.0.1', () => {
      resolve({
        url: `http://127.0.0.1:${server.address().port}/`,
        close: () => new Promise((done) => server.close(done)),
      });
    });
  });
}

function fileUrl(folder) {
  return pathToFileURL(path.join(folder, 'index.html')).href;
}

// A page of the player that records the errors it throws.
async function openPlayer(browser, url) {
  const page = await browser.newPage();
  page.errors = [];
  page.on('pageerror', (error) => page.errors.push(error.message));
  await page.setViewport({width: 800, height: 600});
  await page.goto(url);
  await page.waitForFunction(() => document.body.dataset.painted !== undefined ||
                                  document.body.dataset.screen === 'ended');
  return page;
}

// One browser for the tests of a suite: `holder.browser` while they run.
// `cleanUp` runs after it is closed.
function useBrowser(cleanUp = () => {}) {
  const holder = {};
  before(async () => {
    holder.browser = await launchChosenBrowser();
  });
  after(async () => {
    await holder.browser.close();
    cleanUp();
  });
  return holder;
}

module.exports = {launchBrowser, serveFolder, fileUrl, openPlayer, useBrowser};
