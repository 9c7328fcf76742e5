// The player's information messages as an in-page modal dialog, one after
// the other; the game waits until each is acknowledged.
'use strict';
(function (razvilka) {
  class MessageDialog {
    constructor(dialog) {
      this.dialog = dialog;
      this.text = dialog.querySelector('.message-text');
      this.ok = dialog.querySelector('.message-ok');
      this.queue = Promise.resolve();
      this.ok.addEventListener('click', () => this.dialog.close());
    }

    get open() {
      return this.dialog.open;
    }

    showOne(text) {
      return new Promise((resolve) => {
        this.text.textContent = text;
        const focused = document.activeElement;
        this.dialog.addEventListener('close', () => {
          if (focused && focused.isConnected && focused.focus) {
            focused.focus();
          }
          resolve();
        }, {once: true});
        this.dialog.showModal();
        this.ok.focus();
      });
    }

    // Resolves once every message is acknowledged.
    show(texts) {
      for (const text of texts) {
        this.queue = this.queue.then(() => this.showOne(text));
      }
      return this.queue;
    }
  }

  razvilka.MessageDialog = MessageDialog;
})(window.Razvilka = window.Razvilka || {});
