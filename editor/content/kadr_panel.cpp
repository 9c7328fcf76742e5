/*
 * Builds the fixed-layout frame panel: two sound groups of four buttons, two picture groups each
 * with load and previous buttons and a show box, and a background colour box. Layouts come from
 * tables indexed by `Index()`, with music and the background at 0. The buttons only emit signals
 * naming the sound or picture. The panel keeps no frame state beyond its boxes, which `ShowFrame`
 * sets from the record.
 */
#include "editor/content/kadr_panel.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>

#include "editor/content/content_style.h"
#include "editor/widgets/assistive_input.h"
#include "editor/widgets/colour_box.h"
#include "editor/widgets/window_helpers.h"

namespace editor {

namespace {

struct ButtonDesign {
  const char* caption;
  const char* name;  // after the group's prefix
  QRect geometry;
  const char* hint;  // nullptr: no hint
};

struct SoundGroupDesign {
  const char* caption;
  const char* prefix;
  int top;
  std::array<ButtonDesign, 4> buttons;  // load, delete, play, stop
};

// Each row must follow the order of `SoundButton`'s values, because buttons are fetched by casting
// that enum to an index.
const std::array<SoundGroupDesign, 2> kSoundGroups = {{
    {"Музыка фона",
     "Music",
     8,
     {{{"Загрузить", "Load", QRect(3, 16, 86, 22), "Загрузить музыку для фона"},
       {"Удалить", "Delete", QRect(90, 16, 85, 22), "Удалить файл"},
       {"Проиграть", "Play", QRect(3, 40, 86, 22), nullptr},
       {"Остановить", "Stop", QRect(90, 40, 85, 22), "Остановить"}}}},
    {"Проиграть звук",
     "Sound",
     80,
     {{{"Загрузить", "Load", QRect(3, 16, 86, 22), "Загрузить звук"},
       {"Удалить", "Delete", QRect(90, 16, 85, 22), "Удалить звук"},
       {"Проиграть", "Play", QRect(3, 40, 86, 22), nullptr},
       {"Остановить", "Stop", QRect(90, 40, 85, 22), nullptr}}}},
}};

struct PictureGroupDesign {
  const char* caption;
  const char* prefix;
  int top;
  const char* check_box;
};

// The check box names do not follow group order: the background's box is "CheckBox2" and the
// dialog's is "CheckBox1".
const std::array<PictureGroupDesign, 2> kPictureGroups = {{
    {"Картинка фона", "Background", 152, "CheckBox2"},
    {"Картинка диалога", "Dialog", 216, "CheckBox1"},
}};

// Every sound other than music maps to 1.
std::size_t Index(FrameSound sound) {
  return sound == FrameSound::kMusic ? 0 : 1;
}
// Every picture other than the background maps to 1.
std::size_t Index(FramePicture picture) {
  return picture == FramePicture::kBackground ? 0 : 1;
}

// The object name is prefix, name, then "Button", e.g. "Music" and "Load" give "MusicLoadButton".
QPushButton* MakeButton(QWidget* group, const ButtonDesign& design, const char* prefix) {
  QPushButton* button = PlaceButton(
      group, QString::fromUtf8(design.caption),
      QString::fromLatin1(prefix) + QString::fromLatin1(design.name) + QStringLiteral("Button"),
      design.geometry);
  if (design.hint != nullptr) {
    button->setToolTip(QString::fromUtf8(design.hint));
  }
  return button;
}

}  // namespace

KadrPanel::KadrPanel(const gamedata::ColourResolver& colours, QWidget* parent)
    : PropertyPanel(PanelId::kFrame, parent) {
  BuildSoundGroup(FrameSound::kMusic);
  BuildSoundGroup(FrameSound::kSound);
  BuildPictureGroup(FramePicture::kBackground);
  BuildPictureGroup(FramePicture::kDialog);

  QGroupBox* colour_group = MakePanelGroup(this, "Цвет фона", 280, 41);
  background_colour_ = new ColourBox(colours, colour_group);
  background_colour_->setObjectName(QStringLiteral("ColorBox4"));
  background_colour_->setGeometry(4, 16, 165, 22);
  // The colour box's signal is forwarded unchanged as the panel's own.
  connect(background_colour_, &ColourBox::colourChosen, this, &KadrPanel::backgroundColourChosen);
}

void KadrPanel::BuildSoundGroup(FrameSound sound) {
  const SoundGroupDesign& design = kSoundGroups[Index(sound)];
  QGroupBox* group = MakePanelGroup(this, design.caption, design.top, 65);
  auto& buttons = sound_buttons_[Index(sound)];
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    buttons[i] = MakeButton(group, design.buttons[i], design.prefix);
  }
  // `play` is captured by both lambdas, so Play and Stop in the same group share one button.
  QPushButton* play = buttons[static_cast<std::size_t>(SoundButton::kPlay)];
  connect(buttons[static_cast<std::size_t>(SoundButton::kLoad)], &QPushButton::clicked, this,
          [this, sound] { emit soundLoadRequested(sound); });
  connect(buttons[static_cast<std::size_t>(SoundButton::kDelete)], &QPushButton::clicked, this,
          [this, sound] { emit soundDeleteRequested(sound); });
  // Play disables itself, and only Stop in the same group enables it again.
  connect(play, &QPushButton::clicked, this, [this, sound, play] {
    emit soundPlayRequested(sound);
    play->setEnabled(false);
  });
  connect(buttons[static_cast<std::size_t>(SoundButton::kStop)], &QPushButton::clicked, this,
          [this, sound, play] {
            emit soundStopRequested(sound);
            play->setEnabled(true);
          });
}

void KadrPanel::BuildPictureGroup(FramePicture picture) {
  const PictureGroupDesign& design = kPictureGroups[Index(picture)];
  QGroupBox* group = MakePanelGroup(this, design.caption, design.top, 59);
  auto& buttons = picture_buttons_[Index(picture)];
  // `picture_button` reads these slots by `PictureButton`'s value, so load must stay at 0 and
  // previous at 1.
  buttons[0] =
      MakeButton(group, {"Загрузить", "Load", QRect(3, 16, 79, 22), nullptr}, design.prefix);
  buttons[1] =
      MakeButton(group, {"Предыдущая", "Previous", QRect(83, 16, 92, 22), nullptr}, design.prefix);
  connect(buttons[0], &QPushButton::clicked, this,
          [this, picture] { emit pictureLoadRequested(picture); });
  connect(buttons[1], &QPushButton::clicked, this,
          [this, picture] { emit previousPictureRequested(picture); });

  auto* box = new QCheckBox(QStringLiteral("Показывать"), group);
  box->setObjectName(QString::fromLatin1(design.check_box));
  box->setGeometry(3, 40, 174, 17);
  // Checked at the start; `ShowFrame` changes it only for stored values 0 or 1.
  box->setChecked(true);
  TreatToggleAsClick(*box);
  connect(box, &QCheckBox::clicked, this,
          [this, picture](bool checked) { emit showPictureClicked(picture, checked); });
  show_boxes_[Index(picture)] = box;
}

void KadrPanel::ShowFrame(const FrameDescription& frame) {
  const auto show = [this](FramePicture picture, std::int32_t stored) {
    // Any other stored value, e.g. 2 or -1, leaves the box as the previous frame had it.
    if (stored == 0 || stored == 1) {
      SetShows(picture, stored == 1);
    }
  };
  show(FramePicture::kBackground, frame.record.background_shown);
  show(FramePicture::kDialog, frame.record.dialog_shown);
  // Unlike the boxes, the colour is set for every stored value.
  background_colour_->SetValue(frame.record.background_colour);
}

QPushButton* KadrPanel::sound_button(FrameSound sound, SoundButton button) const {
  // The pointer comes from the build step; it is never null once the constructor has run.
  return sound_buttons_[Index(sound)][static_cast<std::size_t>(button)];
}

QPushButton* KadrPanel::picture_button(FramePicture picture, PictureButton button) const {
  return picture_buttons_[Index(picture)][static_cast<std::size_t>(button)];
}

QCheckBox* KadrPanel::show_box(FramePicture picture) const {
  return show_boxes_[Index(picture)];
}

bool KadrPanel::shows(FramePicture picture) const {
  return show_box(picture)->isChecked();
}

void KadrPanel::SetShows(FramePicture picture, bool shown) {
  // `clicked` comes from the author only, so nothing is reported.
  SetCheckedQuietly(*show_box(picture), shown);
}

}  // namespace editor
