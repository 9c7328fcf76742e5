#pragma once

#include <array>

#include "editor/commands/frame_edits.h"
#include "editor/widgets/frame_content_view.h"
#include "editor/widgets/property_panel.h"
#include "gamedata/colour.h"

class QCheckBox;
class QPushButton;

namespace editor {

class ColourBox;

// The "Кадр" panel `kadr_properties`: the frame's music, sound, pictures and
// background colour `ColorBox4`. It shows what it is given and reports what
// the author asks for; filling it writes nothing.
class KadrPanel : public PropertyPanel, public FrameContentView {
  Q_OBJECT

 public:
  // The buttons of a sound group.
  enum class SoundButton { kLoad, kDelete, kPlay, kStop };
  // The buttons of a picture group.
  enum class PictureButton { kLoad, kPrevious };

  explicit KadrPanel(const gamedata::ColourResolver& colours, QWidget* parent = nullptr);

  // The "Показывать" boxes from "показывать": 1 ticks, 0 clears, any other
  // value leaves the box as the previous frame left it; and the background
  // colour.
  void ShowFrame(const FrameDescription& frame) override;

  QPushButton* sound_button(FrameSound sound, SoundButton button) const;
  QPushButton* picture_button(FramePicture picture, PictureButton button) const;
  // `CheckBox2` for the background, `CheckBox1` for the dialog.
  QCheckBox* show_box(FramePicture picture) const;
  bool shows(FramePicture picture) const;
  // Ticks or clears a box without reporting it as clicked.
  void SetShows(FramePicture picture, bool shown);
  ColourBox& background_colour_box() const { return *background_colour_; }

 signals:
  void soundLoadRequested(editor::FrameSound sound);
  void soundDeleteRequested(editor::FrameSound sound);
  // "Проиграть" disables itself until "Остановить" is pressed.
  void soundPlayRequested(editor::FrameSound sound);
  void soundStopRequested(editor::FrameSound sound);
  void pictureLoadRequested(editor::FramePicture picture);
  void previousPictureRequested(editor::FramePicture picture);
  void showPictureClicked(editor::FramePicture picture, bool shown);
  void backgroundColourChosen(qint32 value);

 private:
  void BuildSoundGroup(FrameSound sound);
  void BuildPictureGroup(FramePicture picture);

  std::array<std::array<QPushButton*, 4>, 2> sound_buttons_{};
  std::array<std::array<QPushButton*, 2>, 2> picture_buttons_{};
  std::array<QCheckBox*, 2> show_boxes_{};
  ColourBox* background_colour_ = nullptr;
};

}  // namespace editor
