// Plays the demo game in the web player in headless Chromium, from a page
// opened straight from disk and from a static web server: the menu, answers
// by click and by key, the dialog box, a scene object with a random list,
// variables, tokens and points, saving, reloading the page and loading.
'use strict';
const assert = require('node:assert/strict');
const {describe, test} = require('node:test');
const {useBrowser, serveFolder, fileUrl, openPlayer} = require('./support/browser');
const {PlayerPage} = require('./support/player_page');

const demo = process.env.RAZVILKA_DEMO_WEB;

async function playDemo(browser, url) {
  const player = new PlayerPage(await openPlayer(browser, url + '?seed=7'));
  const page = player.page;
  assert.equal(await player.screen(), 'menu');
  assert.equal(await player.points('menu'), 'Удача: 0');
  assert.equal(await player.menuItemVisible('Продолжить'), false);
  // The menu music is asked for at once and loops.
  const music = await page.evaluate(() => window.razvilkaPlayer.sound.playing()[2]);
  assert.ok(music && music.loop);

  await player.clickMenu('Новая игра');
  assert.equal(await player.screen(), 'frame');
  assert.equal(await player.text('#frame .background-text'),
               'Осень. Дорога расходится у старой мельницы.');
  assert.match(await player.message(), /^Вас зовут Путник, в кармане 10 монет\./);
  // Answers are buttons with their texts as names, a Tab away from the
  // dialog box that a new frame focuses.
  assert.equal(await page.$eval('.answer:nth-child(4)', (a) => a.getAttribute('aria-label')),
               'Вспомнить рассказ деда');
  assert.equal(await page.evaluate(() => document.activeElement.className), 'dialog');
  await page.keyboard.press('Tab');
  assert.equal(await page.evaluate(() => document.activeElement.getAttribute('aria-label')),
               'Налево, к реке');
  // The pointer on an answer gives it the frame's highlight colour.
  const colour = () => page.$eval('.answer:nth-child(2)', (a) => getComputedStyle(a).color);
  assert.equal(await colour(), 'rgb(243, 226, 176)');
  await page.hover('.answer:nth-child(2)');
  assert.equal(await colour(), 'rgb(255, 210, 74)');
  await page.mouse.move(700, 200);

  await player.key('1');  // "Налево, к реке"
  assert.match(await player.message(), /теперь у вас 15\./);
  // The next frame takes the focus back to its dialog box once it is drawn.
  assert.equal(await page.evaluate(() => document.activeElement.className), 'dialog');
  await player.clickAnswer(1);  // "Заплатить лодочнику"
  assert.match(await player.message(), /осталось 12 монет\. На этом берегу вас зовут Путник из Заречья\./);
  const pointsInFord = await player.points('frame');

  await player.key('Enter');  // the dialog box: the next line, "Лес"
  assert.equal(await player.text('#frame .background-text'), 'Темно и сыро. Лес отнимает удачу.');
  assert.notEqual(await player.points('frame'), pointsInFord);
  // The announcement carries the new frame's texts.
  assert.match(await page.$eval('#announcer', (a) => a.textContent), /Лес отнимает удачу/);

  await player.pressObject('text', 0);  // "Старый дуб": its random list
  const drawn = await player.text('#frame .background-text');
  assert.ok(['Солнечная поляна.', 'Пол провалился!'].includes(drawn), drawn);
  const pointsSaved = await player.points('frame');

  await player.key('Escape');
  assert.equal(await player.screen(), 'menu');
  assert.equal(await player.menuItemVisible('Продолжить'), true);
  await player.clickMenu('Сохранить');
  assert.equal(await player.acknowledge(), 'Игра успешно сохранена!');

  await page.reload();
  await page.waitForFunction(() => document.body.dataset.painted === '0:menu');
  assert.equal(await player.menuItemVisible('Продолжить'), false);
  await player.clickMenu('Загрузить');
  assert.equal(await player.screen(), 'frame');
  assert.equal(await player.text('#frame .background-text'), drawn);
  assert.equal(await player.points('frame'), pointsSaved);

  // "Выход" ends the game and the page says so.
  await player.key('Escape');
  await player.clickMenu('Выход');
  assert.equal(await player.screen(), 'ended');
  assert.deepEqual(page.errors, []);
  await page.close();
}

describe('the demo game in the web player', () => {
  const holder = useBrowser();

  test('plays from a page opened from disk', async () => {
    await playDemo(holder.browser, fileUrl(demo));
  });

  test('plays from a static web server', async () => {
    const server = await serveFolder(demo);
    try {
      await playDemo(holder.browser, server.url + 'index.html');
    } finally {
      await server.close();
    }
  });
});
