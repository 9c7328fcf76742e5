// The sound slots: each request starts its own audio element, as the
// desktop's slots hold the last stream started on them. Browsers refuse sound
// before the player's first click or key; what was refused then starts on that
// first gesture, if its slot still holds it.
'use strict';
(function (razvilka) {
  class SoundSlots {
    constructor(files) {
      this.files = files;
      this.slots = new Map();
      this.refused = new Set();
      const resume = () => this.resumeRefused();
      for (const type of ['pointerdown', 'keydown']) {
        window.addEventListener(type, resume, {capture: true});
      }
    }

    // `requests` as the core gives them: {slot, stop, file, loop}.
    apply(requests) {
      for (const request of requests) {
        if (request.stop) {
          this.stop(request.slot);
        } else {
          this.play(request.slot, request.file, request.loop);
        }
      }
    }

    play(slot, file, loop) {
      const url = this.files.url(file);
      if (!url) {
        this.slots.delete(slot);  // a missing file leaves the slot empty
        return;
      }
      const audio = new Audio(url);
      audio.loop = loop;
      audio.dataset.slot = String(slot);
      this.slots.set(slot, audio);
      this.start(audio);
    }

    start(audio) {
      audio.play().catch((error) => {
        if (error && error.name === 'NotAllowedError') {
          this.refused.add(audio);
        }
      });
    }

    stop(slot) {
      const audio = this.slots.get(slot);
      if (audio) {
        audio.pause();
        this.refused.delete(audio);
        this.slots.delete(slot);
      }
    }

    resumeRefused() {
      const refused = [...this.refused];
      this.refused.clear();
      for (const audio of refused) {
        if (this.slots.get(Number(audio.dataset.slot)) === audio) {
          this.start(audio);
        }
      }
    }

    // What each slot holds now: {slot: file URL}, for tests and tools.
    playing() {
      const result = {};
      for (const [slot, audio] of this.slots) {
        result[slot] = {url: audio.src, loop: audio.loop, paused: audio.paused};
      }
      return result;
    }
  }

  razvilka.SoundSlots = SoundSlots;
})(window.Razvilka = window.Razvilka || {});
