// The same clicks, at the same places of the 800 x 600 screen, in the desktop
// player (on the virtual X display this test runs on) and in the web player:
// the saved games they write must be the same, byte for byte.
'use strict';
const assert = require('node:assert/strict');
const {execFileSync, spawn} = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const {describe, test} = require('node:test');
const {useBrowser, fileUrl, openPlayer} = require('./support/browser');
const {cp1251} = require('./support/cp1251');

const env = process.env;
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'razvilka-differential-'));
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
const kSavedGame = 'игра.ini';

// The menu's "Новая игра" and "Сохранить", the dialog box's answers 1 and 2,
// and a free spot of the dialog box.
const kNewGame = {x: 400, y: 436};
const kSave = {x: 400, y: 476};
const kAnswer1 = {x: 40, y: 534};
const kAnswer2 = {x: 40, y: 566};
const kDialog = {x: 700, y: 590};
const kEscape = {key: 'Escape'};

function layOut(name, source) {
  const game = path.join(work, name);
  execFileSync(env.RAZVILKA_LAY_OUT_GAME, [source, game]);
  fs.copyFileSync(env.RAZVILKA_PLAYER, path.join(game, 'Запуск игры.exe'));
  fs.chmodSync(path.join(game, 'Запуск игры.exe'), 0o755);
  return game;
}

function buildForBrowser(game) {
  const target = game + '-web';
  execFileSync(env.RAZVILKA_BUILD, ['--web', '--runtime', env.RAZVILKA_WEB_RUNTIME, game, target]);
  return target;
}

function xdotool(...args) {
  return execFileSync('xdotool', args, {encoding: 'utf8'});
}

async function waitFor(check, what) {
  for (let i = 0; i < 200; ++i) {
    if (check()) {
      return;
    }
    await sleep(100);
  }
  throw new Error('timed out waiting for ' + what);
}

function windowVisible(title) {
  try {
    return xdotool('search', '--onlyvisible', '--name', `^${title}$`).trim() !== '';
  } catch (error) {
    return false;
  }
}

async function playOnDesktop(game, steps) {
  const player = spawn('./Запуск игры.exe', [], {
    cwd: game, stdio: 'ignore', env: {...env, SDL_AUDIODRIVER: 'dummy'}});
  try {
    await waitFor(() => windowVisible('Меню игры'), 'the menu');
    await sleep(500);
    for (const step of steps) {
      if (step.key) {
        xdotool('key', step.key);
      } else {
        xdotool('mousemove', String(step.x), String(step.y), 'click', '1');
      }
      await sleep(600);
    }
    const saved = path.join(game, kSavedGame);
    await waitFor(() => fs.existsSync(saved), 'the saved game');
    await sleep(200);
    return fs.readFileSync(saved);
  } finally {
    player.kill();
  }
}

async function playInBrowser(browser, game, steps) {
  const page = await openPlayer(browser, fileUrl(game));
  for (const step of steps) {
    if (step.key) {
      await page.keyboard.press(step.key);
    } else {
      await page.mouse.click(step.x, step.y);
    }
    await sleep(100);
  }
  await page.waitForFunction(() => document.getElementById('message').open);
  const bytes = await page.evaluate(() => {
    const player = window.razvilkaPlayer;
    return Array.from(player.files.read(player.session.state().savedGamePath));
  });
  assert.deepEqual(page.errors, []);
  await page.close();
  return Buffer.from(bytes);
}

describe('the web player and the desktop player save the same game', () => {
  const holder = useBrowser(() => fs.rmSync(work, {recursive: true, force: true}));

  const games = [
    {name: 'e2e', source: env.RAZVILKA_E2E_GAME,
     steps: [kNewGame, kAnswer1, kDialog, {x: 110, y: 105}, kEscape, kSave]},
    {name: 'demo', source: env.RAZVILKA_DEMO_SOURCE,
     steps: [kNewGame, kAnswer1, kAnswer1, kDialog, kAnswer2, kEscape, kSave]},
  ];
  for (const {name, source, steps} of games) {
    test(`the ${name} game`, async () => {
      const game = layOut(name, source);
      const web = buildForBrowser(game);
      const desktop = await playOnDesktop(game, steps);
      const browserSaved = await playInBrowser(holder.browser, web, steps);
      // Both went past the first frame before saving.
      assert.ok(desktop.includes(cp1251('сохранение=')));
      assert.ok(!desktop.includes(cp1251('сохранение=0\r\n')));
      assert.equal(browserSaved.toString('latin1'), desktop.toString('latin1'));
    });
  }
});
