// The game's files: written from the packed game data into the core's
// in-memory file system, and handed to images and audio as object URLs.
'use strict';
(function (razvilka) {
  const kGameRoot = '/game';

  function decodeBase64(text) {
    if (Uint8Array.fromBase64) {
      return Uint8Array.fromBase64(text);  // where the browser has it: many times faster
    }
    const binary = atob(text);
    const bytes = new Uint8Array(binary.length);
    for (let i = 0; i < binary.length; ++i) {
      bytes[i] = binary.charCodeAt(i);
    }
    return bytes;
  }

  class GameFiles {
    constructor(fs) {
      this.fs = fs;
      this.urls = new Map();
    }

    get root() {
      return kGameRoot;
    }

    // `files`: [relative path with "/", base64 bytes] pairs.
    writeAll(files) {
      this.fs.mkdirTree(kGameRoot);
      for (const [path, data] of files) {
        const full = kGameRoot + '/' + path;
        this.fs.mkdirTree(full.slice(0, full.lastIndexOf('/')));
        this.fs.writeFile(full, decodeBase64(data));
      }
    }

    read(path) {
      try {
        return this.fs.readFile(path);
      } catch (error) {
        return null;
      }
    }

    write(path, bytes) {
      this.fs.writeFile(path, bytes);
      this.forget(path);
    }

    forget(path) {
      const url = this.urls.get(path);
      if (url) {
        URL.revokeObjectURL(url);
        this.urls.delete(path);
      }
    }

    // An object URL of the file's bytes, or null for a file that is not
    // there; the browser tells the picture or sound format from the content.
    url(path) {
      if (!path) {
        return null;
      }
      if (!this.urls.has(path)) {
        const bytes = this.read(path);
        if (!bytes) {
          return null;
        }
        this.urls.set(path, URL.createObjectURL(new Blob([bytes])));
      }
      return this.urls.get(path);
    }
  }

  // Decoded pictures by file: those of the frames one click away are decoded
  // ahead while the player reads, so that a click shows its frame at once.
  class PictureCache {
    constructor(files) {
      this.files = files;
      this.ahead = new Map();
    }

    // The file's picture, decoded; null for none or one the browser cannot
    // read. A picture decoded ahead is handed out once.
    take(path) {
      const ready = this.ahead.get(path);
      if (ready) {
        this.ahead.delete(path);
        return ready;
      }
      return razvilka.decodePicture(this.files.url(path));
    }

    // Forgets what was decoded for the frame before and decodes `paths`.
    prefetch(paths) {
      const kept = new Map();
      for (const path of paths) {
        kept.set(path, this.ahead.get(path) || razvilka.decodePicture(this.files.url(path)));
      }
      this.ahead = kept;
    }
  }

  razvilka.GameFiles = GameFiles;
  razvilka.PictureCache = PictureCache;
  razvilka.decodeBase64 = decodeBase64;
})(window.Razvilka = window.Razvilka || {});
