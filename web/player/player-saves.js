// The saved game of each game, kept in the browser's IndexedDB so that it
// survives reloads. Where the browser keeps nothing (storage refused), saving
// still works for the open page.
'use strict';
(function (razvilka) {
  const kDatabase = 'razvilka';
  const kStore = 'saved-games';

  function request(operation) {
    return new Promise((resolve, reject) => {
      operation.onsuccess = () => resolve(operation.result);
      operation.onerror = () => reject(operation.error);
    });
  }

  class SavedGames {
    constructor(gameKey) {
      this.gameKey = gameKey;
      this.database = null;
    }

    async open() {
      if (!this.database) {
        const opening = indexedDB.open(kDatabase, 1);
        opening.onupgradeneeded = () => opening.result.createObjectStore(kStore);
        this.database = await request(opening);
      }
      return this.database;
    }

    async store(mode) {
      const database = await this.open();
      return database.transaction(kStore, mode).objectStore(kStore);
    }

    // The saved file's bytes, or null.
    async load() {
      try {
        const bytes = await request((await this.store('readonly')).get(this.gameKey));
        return bytes instanceof Uint8Array ? bytes : null;
      } catch (error) {
        return null;
      }
    }

    async save(bytes) {
      try {
        await request((await this.store('readwrite')).put(bytes, this.gameKey));
        return true;
      } catch (error) {
        return false;
      }
    }
  }

  razvilka.SavedGames = SavedGames;
})(window.Razvilka = window.Razvilka || {});
