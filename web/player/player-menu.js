// The game menu: its background, the five items (the game's pictures or the
// built-in buttons) and the points.
'use strict';
(function (razvilka) {
  // In the core's menu order, with each item's top edge.
  const kItems = [
    {command: 'continue', caption: 'Продолжить', top: 384},
    {command: 'newGame', caption: 'Новая игра', top: 424},
    {command: 'save', caption: 'Сохранить', top: 464},
    {command: 'load', caption: 'Загрузить', top: 504},
    {command: 'exit', caption: 'Выход', top: 544},
  ];

  // Half-way values go to the even neighbour, as the desktop places items.
  function roundHalfEven(value) {
    const floor = Math.floor(value);
    const diff = value - floor;
    if (diff !== 0.5) {
      return Math.round(value);
    }
    return floor % 2 === 0 ? floor : floor + 1;
  }

  class MenuView {
    // `run(command)` forwards a command to the core.
    constructor(section, pictures, run) {
      this.section = section;
      this.pictures = pictures;
      this.background = section.querySelector('.menu-background');
      this.points = section.querySelector('.points');
      this.buttons = kItems.map((item) => {
        const button = document.createElement('button');
        button.type = 'button';
        button.className = 'menu-item';
        button.setAttribute('aria-label', item.caption);
        button.style.top = item.top + 'px';
        button.addEventListener('click', (event) => {
          if (event.detail <= 1) {  // a double click is one click
            run(item.command);
          }
        });
        button.addEventListener('pointerenter', () => run('menuHover'));
        section.querySelector('.menu-items').appendChild(button);
        return button;
      });
      this.points.addEventListener('pointerenter', () => run('menuHover'));
    }

    // Once, at start: `menu` and `settings` as the core gives them.
    async build(menu, settings) {
      const [background, ...items] =
          await Promise.all([menu.background, ...menu.items].map((file) => this.pictures.take(file)));
      this.section.style.backgroundColor = settings.backgroundColour;
      this.background = razvilka.placePicture(this.background, background,
                                              razvilka.kScreenWidth, razvilka.kScreenHeight);
      this.points.style.color = settings.pointsColour;
      this.points.hidden = !settings.pointsInMenu;
      kItems.forEach((item, i) => this.setItemPicture(this.buttons[i], item, items[i]));
    }

    // The game's picture for the item, or (none or unreadable) the built-in
    // button, centred on the screen.
    setItemPicture(button, item, picture) {
      const width = picture ? picture.naturalWidth : 177;
      button.style.left = roundHalfEven(razvilka.kScreenWidth / 2 - width / 2) + 'px';
      button.classList.toggle('built-in', !picture);
      button.replaceChildren(picture || item.caption);
    }

    update(state) {
      this.points.textContent = state.pointsText;
      this.buttons[0].hidden = !state.continueVisible;
    }

    focusFirst() {
      const first = this.buttons.find((button) => !button.hidden);
      if (first) {
        first.focus({preventScroll: true});
      }
    }
  }

  razvilka.MenuView = MenuView;
})(window.Razvilka = window.Razvilka || {});
