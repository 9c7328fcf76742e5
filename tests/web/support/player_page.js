// What a test does with the web player's page, as a player would: clicks,
// keys and what the screen shows.
'use strict';

class PlayerPage {
  constructor(page) {
    this.page = page;
  }

  screen() {
    return this.page.evaluate(() => document.body.dataset.screen);
  }

  async presentation() {
    return Number(await this.page.evaluate(() => document.body.dataset.presentation || 0));
  }

  text(selector) {
    return this.page.$eval(selector, (element) => element.textContent);
  }

  message() {
    return this.text('#frame .dialog-message');
  }

  points(screen) {
    return this.text(`#${screen} .points`);
  }

  async menuItemVisible(caption) {
    return this.page.$eval(`.menu-item[aria-label="${caption}"]`, (item) => !item.hidden);
  }

  // Waits until the command's effect is drawn: a new frame, or a change of
  // screen, or a message.
  async act(action) {
    const before = await this.page.evaluate(() => document.body.dataset.painted || '');
    await action();
    await this.page.waitForFunction(
        (old) => (document.body.dataset.painted || '') !== old ||
                 document.getElementById('message').open ||
                 document.body.dataset.screen === 'ended',
        {timeout: 10000}, before);
  }

  clickMenu(caption) {
    return this.act(() => this.page.click(`.menu-item[aria-label="${caption}"]`));
  }

  clickAnswer(number) {
    return this.act(() => this.page.click(`.answer:nth-child(${number})`));
  }

  clickDialog() {
    return this.act(() => this.page.mouse.click(700, 590));
  }

  pressObject(kind, number) {
    return this.act(() => this.page.click(`.object.${kind}[data-number="${number}"]`));
  }

  key(key) {
    return this.act(() => this.page.keyboard.press(key));
  }

  // The open message's text, after which it is acknowledged.
  async acknowledge() {
    await this.page.waitForFunction(() => document.getElementById('message').open);
    const text = await this.text('#message .message-text');
    await this.page.click('#message .message-ok');
    await this.page.waitForFunction(() => !document.getElementById('message').open);
    return text;
  }
}

module.exports = {PlayerPage};
