// Fitting the 800 x 600 game screen into the window with its proportions
// kept, and full screen through the Fullscreen API.
'use strict';
(function (razvilka) {
  const kWidth = 800;
  const kHeight = 600;

  class FittedScreen {
    constructor(stage, button) {
      this.stage = stage;
      window.addEventListener('resize', () => this.fit());
      button.addEventListener('click', () => this.toggleFullScreen());
      document.addEventListener('fullscreenchange', () => {
        button.setAttribute('aria-label', document.fullscreenElement ? 'Выйти из полноэкранного режима'
                                                                     : 'Во весь экран');
      });
      this.fit();
    }

    fit() {
      const scale = Math.min(window.innerWidth / kWidth, window.innerHeight / kHeight);
      this.stage.style.setProperty('--scale', String(scale > 0 ? scale : 1));
    }

    toggleFullScreen() {
      const change = document.fullscreenElement ? document.exitFullscreen()
                                                : document.documentElement.requestFullscreen();
      if (change && change.catch) {
        change.catch(() => {});  // refused: the window stays as it is
      }
    }
  }

  // Where the game screen's picture lies in an area: centred where smaller,
  // cut to its top-left part where larger.
  function pictureOffset(area, picture) {
    return picture < area ? Math.floor((area - picture) / 2) : 0;
  }

  // The picture at `url`, decoded, so that a screen shows whole at once;
  // null for none, and for a file that is no picture the browser can read.
  async function decodePicture(url) {
    if (!url) {
      return null;
    }
    const image = new Image();
    image.alt = '';
    image.src = url;
    try {
      await image.decode();
      return image;
    } catch (error) {
      return null;
    }
  }

  // Puts `picture` in the place of `slot` at its own size, in an area of the
  // given size; none hides the slot, leaving the area's colour. Returns the
  // element now in place.
  function placePicture(slot, picture, areaWidth, areaHeight) {
    if (!picture) {
      slot.hidden = true;
      slot.removeAttribute('src');
      return slot;
    }
    picture.className = slot.className;
    picture.style.left = pictureOffset(areaWidth, picture.naturalWidth) + 'px';
    picture.style.top = pictureOffset(areaHeight, picture.naturalHeight) + 'px';
    slot.replaceWith(picture);
    return picture;
  }

  razvilka.FittedScreen = FittedScreen;
  razvilka.placePicture = placePicture;
  razvilka.decodePicture = decodePicture;
  razvilka.kScreenWidth = kWidth;
  razvilka.kScreenHeight = kHeight;
})(window.Razvilka = window.Razvilka || {});
