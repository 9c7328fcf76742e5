// The frame screen as the core laid it out: pictures, the six texts in the
// frame's colours, the scene objects in depth order and the dialog box.
'use strict';
(function (razvilka) {
  // Answer places inside the dialog box, answers 1 to 4.
  const kAnswerPlaces = [[24, 49], [24, 81], [420, 49], [420, 81]];
  const kDialogWidth = 800;
  const kDialogHeight = 121;

  // Sets a label's text from the core's layout: one line sizes the label to
  // itself; cut pieces keep the height the layout gives.
  function applyLayout(element, layout) {
    element.textContent = layout.lines.join('\n');
    element.style.height = layout.wrapped ? layout.height + 'px' : '';
  }

  class FrameView {
    // `run(command, argument)` forwards what the player did to the core.
    constructor(section, pictures, run) {
      this.section = section;
      this.pictures = pictures;
      this.run = run;
      this.area = section.querySelector('.picture-area');
      this.background = section.querySelector('.frame-background');
      this.backgroundText = section.querySelector('.background-text');
      this.points = section.querySelector('.points');
      this.objects = section.querySelector('.objects');
      this.dialog = section.querySelector('.dialog');
      this.dialogPicture = section.querySelector('.dialog-picture');
      this.message = section.querySelector('.dialog-message');
      this.textColour = '';
      this.highlightColour = '';
      this.dialog.addEventListener('click', (event) => {
        if (event.detail <= 1 && !event.target.closest('.answer')) {
          run('dialog');
        }
      });
      this.answers = kAnswerPlaces.map(([left, top], i) => this.makeAnswer(left, top, i + 1));
    }

    makeAnswer(left, top, number) {
      const answer = document.createElement('button');
      answer.type = 'button';
      answer.className = 'answer label';
      answer.style.left = left + 'px';
      answer.style.top = top + 'px';
      answer.addEventListener('click', (event) => {
        if (event.detail <= 1) {
          this.run('answer', number);
        }
      });
      this.addHover(answer, () => this.highlightColour, () => this.textColour, true);
      this.dialog.querySelector('.answers').appendChild(answer);
      return answer;
    }

    addHover(element, enterColour, leaveColour, sound) {
      element.addEventListener('pointerenter', () => {
        element.style.color = enterColour();
        if (sound) {
          this.run('hover');
        }
      });
      element.addEventListener('pointerleave', () => {
        element.style.color = leaveColour();
      });
    }

    setSettings(settings) {
      this.points.style.color = settings.pointsColour;
      this.points.hidden = !settings.pointsInFrames;
    }

    setPoints(text) {
      this.points.textContent = text;
    }

    // `frame` as the core gives it; resolves once it is on the page whole,
    // its pictures decoded first.
    async show(frame) {
      const files = [frame.background, frame.dialogVisible ? frame.dialogPicture : null,
                     ...frame.objects.map((object) => object.picture)];
      const [background, dialog, ...objects] =
          await Promise.all(files.map((file) => this.pictures.take(file)));
      this.textColour = frame.textColour;
      this.highlightColour = frame.highlightColour;
      this.section.style.backgroundColor = frame.backgroundColour;
      this.area.style.backgroundColor = frame.backgroundColour;
      this.dialog.style.backgroundColor = frame.backgroundColour;
      this.background = razvilka.placePicture(this.background, background, razvilka.kScreenWidth,
                                              razvilka.kScreenHeight);
      applyLayout(this.backgroundText, frame.backgroundText);
      this.backgroundText.style.color = frame.backgroundTextColour;
      this.dialog.hidden = !frame.dialogVisible;
      this.dialogPicture = razvilka.placePicture(this.dialogPicture, dialog, kDialogWidth,
                                                 kDialogHeight);
      applyLayout(this.message, frame.message);
      this.dialog.setAttribute('aria-label', frame.message.lines.join(' ').trim() || 'Диалог');
      this.message.style.color = frame.textColour;
      frame.answers.forEach((layout, i) => this.showAnswer(this.answers[i], layout, i + 1));
      this.objects.replaceChildren(
          ...frame.objects.map((object, i) => this.makeObject(object, objects[i])));
    }

    showAnswer(answer, layout, number) {
      applyLayout(answer, layout);
      answer.style.color = this.textColour;
      // An empty answer is still a hot spot one blank wide at its place.
      const empty = layout.lines.join('') === '';
      answer.classList.toggle('empty', empty);
      // Set only when it changes: a new tab index on the answer just clicked,
      // which has the focus, makes the browser work out the page's styles
      // at once, in the middle of the click.
      const tabIndex = empty ? -1 : 0;
      if (answer.tabIndex !== tabIndex) {
        answer.tabIndex = tabIndex;
      }
      answer.setAttribute('aria-label', layout.lines.join(' ').trim() || 'Ответ ' + number);
      answer.setAttribute('aria-keyshortcuts', String(number));
    }

    makeObject(object, picture) {
      const element = document.createElement('button');
      element.type = 'button';
      element.className = 'object ' + object.kind;
      element.dataset.number = String(object.number);
      element.style.left = object.x + 'px';
      element.style.top = object.y + 'px';
      const command = object.kind === 'image' ? 'imageObject' : 'textObject';
      if (object.kind === 'image') {
        // Stretched over its box without keeping proportions.
        element.style.width = object.width + 'px';
        element.style.height = object.height + 'px';
        // An unreadable picture leaves an empty area that still takes presses.
        element.appendChild(picture || document.createElement('span'));
        element.setAttribute('aria-label', 'Предмет ' + object.number);
      } else {
        element.classList.add('label');
        element.textContent = object.text;
        element.style.color = object.colour;
        element.setAttribute('aria-label', object.text || 'Надпись ' + object.number);
        this.addHover(element, () => object.hoverColour, () => object.leaveColour, true);
      }
      // Objects act on the press, as the desktop's do.
      element.addEventListener('pointerdown', (event) => {
        event.preventDefault();
        this.run(command, object.number);
      });
      element.addEventListener('keydown', (event) => {
        if (event.key === 'Enter' || event.key === ' ') {
          event.preventDefault();
          event.stopPropagation();
          this.run(command, object.number);
        }
      });
      return element;
    }

    // What a screen reader reads when the frame appears.
    announcement(frame) {
      const texts = [frame.backgroundText, frame.message, ...frame.answers];
      return texts.map((layout) => layout.lines.join(' ').trim()).filter(Boolean).join('. ');
    }

    // A new frame takes the focus to its dialog box, where Enter or Space
    // clicks it; Tab goes on to the answers.
    focusFirst() {
      if (!this.dialog.hidden) {
        this.dialog.focus({preventScroll: true});
      }
    }
  }

  razvilka.FrameView = FrameView;
})(window.Razvilka = window.Razvilka || {});
