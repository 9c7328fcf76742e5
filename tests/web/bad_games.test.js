// Games the web player cannot fully read get what the desktop player gives
// them, the same defaults and messages, never a blank page.
'use strict';
const assert = require('node:assert/strict');
const {execFileSync} = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const {describe, test} = require('node:test');
const {useBrowser, fileUrl, openPlayer} = require('./support/browser');
const {PlayerPage} = require('./support/player_page');
const {cp1251} = require('./support/cp1251');

const work = fs.mkdtempSync(path.join(os.tmpdir(), 'razvilka-web-'));

// Writes `files` ({relative path: bytes}) as a game folder and builds it for
// the browser; returns the built folder.
function buildGame(name, files) {
  const source = path.join(work, name);
  for (const [relative, bytes] of Object.entries(files)) {
    fs.mkdirSync(path.dirname(path.join(source, relative)), {recursive: true});
    fs.writeFileSync(path.join(source, relative), bytes);
  }
  fs.mkdirSync(source, {recursive: true});
  const target = path.join(work, name + '-web');
  execFileSync(process.env.RAZVILKA_BUILD,
               ['--web', '--runtime', process.env.RAZVILKA_WEB_RUNTIME, source, target]);
  return target;
}

describe('bad game files in the web player', () => {
  const holder = useBrowser(() => fs.rmSync(work, {recursive: true, force: true}));

  test('a game without a frame list says so and keeps its menu', async () => {
    const game = buildGame('no-frames', {'Настройки.ini': Buffer.from([0xff, 0x00, 0x5b, 0x0d])});
    const player = new PlayerPage(await openPlayer(holder.browser, fileUrl(game)));
    assert.equal(await player.acknowledge(),
                 'Проигрыватель не может нати файл со списком кадров, попробуйте создать его вручную!');
    assert.equal(await player.screen(), 'menu');
    // Without pictures the menu shows its own buttons, with their captions.
    assert.equal(await player.text('.menu-item[aria-label="Новая игра"]'), 'Новая игра');
    await player.page.click('.menu-item[aria-label="Новая игра"]');
    assert.match(await player.acknowledge(), /^Такого кадра нет в игре/);
    assert.equal(await player.screen(), 'menu');
    assert.deepEqual(player.page.errors, []);
  });

  test('garbage pictures and a truncated record still show the frame', async () => {
    const game = buildGame('garbage', {
      'Кадры.txt': 'start\r\n',
      'Кадры/start/диалог.ini': cp1251('[диалог]\r\nдиалог=Hel'),
      'Кадры/start/фон.jpg': Buffer.from('not a picture at all'),
      'Кадры/start/диалог.jpg': Buffer.alloc(0),
      'меню/новая игра.jpg': Buffer.from([0xff, 0xd8, 0xff, 0x00]),
    });
    const player = new PlayerPage(await openPlayer(holder.browser, fileUrl(game)));
    await player.clickMenu('Новая игра');
    assert.equal(await player.screen(), 'frame');
    assert.equal(await player.message(), 'Hel');
    assert.equal(await player.page.$eval('.frame-background', (image) => image.hidden), true);
    await player.clickDialog();
    assert.equal(await player.acknowledge(), 'Кадры закончились, нажмите ESC!');
    assert.deepEqual(player.page.errors, []);
  });

  test('a page without its game files says why it cannot start', async () => {
    const game = buildGame('missing', {'Кадры.txt': 'start\r\n'});
    fs.rmSync(path.join(game, 'game-data.js'));
    const page = await openPlayer(holder.browser, fileUrl(game));
    assert.match(await page.$eval('#ended .notice-text', (p) => p.textContent),
                 /^Игру не удалось запустить: /);
  });
});
