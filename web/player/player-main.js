// The web player: starts the core on the packed game, forwards what the
// player does to it and shows what it decided. The game's rules live in the
// core alone.
'use strict';
(function (razvilka) {
  const kSaveCommand = 'save';

  // The separator the player's language writes in decimal numbers, as the
  // desktop player takes its system's.
  function decimalSeparator() {
    const part = new Intl.NumberFormat().formatToParts(1.5).find((p) => p.type === 'decimal');
    return part && part.value.length === 1 ? part.value : ',';
  }

  // What the browser keeps the game's saved file under.
  function gameKey(data) {
    return data.key || data.title || 'game';
  }

  // A fixed seed for random lists when the page is opened with ?seed=N.
  function seedFromAddress() {
    const seed = Number(new URLSearchParams(window.location.search).get('seed'));
    return Number.isInteger(seed) && seed >= 0 ? seed : -1;
  }

  class Player {
    // `saved`: the game's saved file as the browser kept it, or null.
    constructor(core, data, saved) {
      this.saved = saved;
      this.files = new razvilka.GameFiles(core.FS);
      this.files.writeAll(data.files);
      this.saves = new razvilka.SavedGames(gameKey(data));
      this.sound = new razvilka.SoundSlots(this.files);
      this.messages = new razvilka.MessageDialog(document.getElementById('message'));
      this.screen = new razvilka.FittedScreen(document.getElementById('stage'),
                                              document.getElementById('fullscreen'));
      const run = (command, argument) => this.run(command, argument);
      this.pictures = new razvilka.PictureCache(this.files);
      this.menu = new razvilka.MenuView(document.getElementById('menu'), this.pictures, run);
      this.frame = new razvilka.FrameView(document.getElementById('frame'), this.pictures, run);
      this.announcer = document.getElementById('announcer');
      this.session = new core.Session(this.files.root, decimalSeparator(), seedFromAddress());
      this.shownScreen = null;
      this.shownPresentation = 0;
      this.shownMark = '';
      this.focusFrameWhenPainted = false;
      this.queue = Promise.resolve();
      document.addEventListener('keydown', (event) => this.onKey(event));
    }

    async start() {
      if (!this.session.start()) {
        this.sound.apply(this.session.takeSounds());
        showNotice(this.session.takeMessages().join('\n'), false);
        return;
      }
      if (this.saved) {
        this.files.write(this.session.state().savedGamePath, this.saved);
      }
      const settings = this.session.settings();
      await this.menu.build(this.session.menu(), settings);
      this.frame.setSettings(settings);
      await this.sync(null);
    }

    // Commands wait for the one before them and for its messages.
    run(command, argument = 0) {
      this.queue = this.queue.then(() => {
        if (this.session.state().exited) {
          return undefined;
        }
        this.session.run(command, argument);
        return this.sync(command);
      });
      return this.queue;
    }

    async sync(command) {
      this.sound.apply(this.session.takeSounds());
      const messages = this.session.takeMessages();
      if (command === kSaveCommand) {
        await this.keepSavedGame();
      }
      await this.render(this.session.state());
      if (messages.length) {
        await this.messages.show(messages);
      }
    }

    async keepSavedGame() {
      const bytes = this.files.read(this.session.state().savedGamePath);
      if (bytes) {
        await this.saves.save(bytes);
      }
    }

    async render(state) {
      if (state.exited) {
        showNotice('Игра окончена.', true);
        return;
      }
      if (state.screen === 'frame' && state.presentation !== this.shownPresentation) {
        this.shownPresentation = state.presentation;
        const frame = this.session.frame();
        await this.frame.show(frame);
        this.announcer.textContent = this.frame.announcement(frame);
        // Focusing makes the browser work out the page's styles at once:
        // left until the frame is drawn, so that it does not hold it up.
        this.focusFrameWhenPainted = this.shownScreen === 'frame';
        document.body.dataset.presentation = String(state.presentation);
      }
      this.frame.setPoints(state.pointsText);
      this.menu.update(state);
      if (state.screen !== this.shownScreen) {
        this.shownScreen = state.screen;
        document.getElementById('menu').hidden = state.screen !== 'menu';
        document.getElementById('frame').hidden = state.screen !== 'frame';
        document.body.dataset.screen = state.screen;
        (state.screen === 'menu' ? this.menu : this.frame).focusFirst();
      }
      // Marked once the browser has drawn a new frame or screen: what tests
      // and benchmarks wait for ("rendering" as the browser begins to draw
      // it). Only then are the next frames' pictures decoded, so that they
      // do not hold up this one.
      const shown = state.presentation + ':' + state.screen;
      if (shown !== this.shownMark) {
        this.shownMark = shown;
        requestAnimationFrame(() => {
          performance.mark('razvilka-rendering-' + shown);
          setTimeout(() => this.painted(shown, state.screen), 0);
        });
      }
    }

    painted(shown, screen) {
      if (this.focusFrameWhenPainted && this.shownScreen === 'frame') {
        this.frame.focusFirst();
      }
      this.focusFrameWhenPainted = false;
      document.body.dataset.painted = shown;
      performance.mark('razvilka-painted-' + shown);
      if (screen === 'frame' && !this.session.state().exited) {
        this.pictures.prefetch(this.session.reachablePictures());
      }
    }

    onKey(event) {
      if (event.altKey && event.key === 'Enter') {
        event.preventDefault();
        this.screen.toggleFullScreen();
        return;
      }
      if (this.messages.open || event.altKey || event.ctrlKey || event.metaKey) {
        return;
      }
      const onFrame = this.shownScreen === 'frame';
      if (event.key === 'Escape') {
        event.preventDefault();
        this.run(onFrame ? 'escape' : 'menuEscape');
        return;
      }
      if (!onFrame || this.frame.dialog.hidden) {
        return;
      }
      if (event.key >= '1' && event.key <= '4') {
        event.preventDefault();
        this.run('answer', Number(event.key));
      } else if ((event.key === 'Enter' || event.key === ' ') &&
                 !(document.activeElement && document.activeElement.closest('button'))) {
        event.preventDefault();
        this.run('dialog');
      }
    }
  }

  function showNotice(text, canRestart) {
    for (const section of document.querySelectorAll('.screen')) {
      section.hidden = section.id !== 'ended';
    }
    const notice = document.querySelector('#ended .notice-text');
    notice.textContent = text;
    const restart = document.querySelector('#ended .notice-button');
    restart.hidden = !canRestart;
    restart.onclick = () => window.location.reload();
    document.body.dataset.screen = 'ended';
    (canRestart ? restart : notice).focus();
  }

  async function main() {
    const data = window.RazvilkaGame;
    if (!data || !Array.isArray(data.files) || typeof window.RazvilkaCore !== 'function') {
      showNotice('Игру не удалось запустить: рядом со страницей нет файлов игры ' +
                 '(game-data.js, razvilka-core.js).', false);
      return;
    }
    if (data.title) {
      document.title = data.title;
    }
    try {
      // The browser's storage opens while the core compiles.
      const [core, saved] = await Promise.all([window.RazvilkaCore(),
                                               new razvilka.SavedGames(gameKey(data)).load()]);
      const player = new Player(core, data, saved);
      window.razvilkaPlayer = player;  // for tests and tools
      await player.start();
    } catch (error) {
      showNotice('Игру не удалось запустить: ' + (error && error.message ? error.message : error) +
                 '.', false);
    }
    performance.mark('razvilka-started');
  }

  razvilka.ready = main();
})(window.Razvilka = window.Razvilka || {});
