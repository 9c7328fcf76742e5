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

  // Shows `url` in `image` at its own size placed in an area of the given
  // size; no URL hides it.
  function placePicture(image, url, areaWidth, areaHeight) {
    if (!url) {
      image.hidden = true;
      image.removeAttribute('src');
      return;
    }
    image.onload = () => {
      image.style.left = pictureOffset(areaWidth, image.naturalWidth) + 'px';
      image.style.top = pictureOffset(areaHeight, image.naturalHeight) + 'px';
      image.hidden = false;
    };
    image.onerror = () => {
      image.hidden = true;  // an unreadable picture leaves the area's colour
    };
    image.hidden = true;
    image.src = url;
  }

  razvilka.FittedScreen = FittedScreen;
  razvilka.placePicture = placePicture;
  razvilka.kScreenWidth = kWidth;
  razvilka.kScreenHeight = kHeight;
})(window.Razvilka = window.Razvilka || {});
