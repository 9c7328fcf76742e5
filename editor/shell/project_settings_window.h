#pragma once

#include <QWidget>

#include <array>

#include "editor/commands/game_settings_edits.h"
#include "gamedata/colour.h"
#include "gamedata/game_settings.h"

class QAbstractButton;
class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace editor {

class ColourBox;
class MenuPreview;

// The buttons of one interface sound.
struct SoundButtons {
  QGroupBox* group = nullptr;
  QPushButton* load = nullptr;
  QPushButton* play = nullptr;
  QAbstractButton* stop = nullptr;
  QPushButton* remove = nullptr;
};

// `TForm2`, the project settings: the game's five interface sounds and its
// points display on "Глобальные настройки", and on "Меню" the game menu as
// the player will show it, each picture a click away from the picture
// manager. It shows what it is given and reports what the author asks for.
class ProjectSettingsWindow : public QWidget {
  Q_OBJECT

 public:
  static constexpr QSize kClientSize{648, 508};

  explicit ProjectSettingsWindow(const gamedata::ColourResolver& colours,
                                 QWidget* parent = nullptr);

  void ShowProjectName(const QString& name);
  // The fields of the points display and the menu's points label.
  void ShowPointsDisplay(const gamedata::GameSettings& settings);
  // What the fields hold now.
  gamedata::GameSettings PointsDisplay() const;
  void ShowMenu(const MenuPictures& pictures, const QColor& background);
  // "Проиграть" stays disabled from the start of a sound until "Стоп".
  void SetPlaying(InterfaceSound sound, bool playing);

  QTabWidget& pages() { return *pages_; }
  const SoundButtons& sound_buttons(InterfaceSound sound) const {
    return sounds_[static_cast<std::size_t>(sound)];
  }
  QLineEdit& caption_field() { return *caption_; }
  ColourBox& colour_box() { return *colour_; }
  QCheckBox& in_menu_box() { return *in_menu_; }
  QCheckBox& in_frames_box() { return *in_frames_; }
  QPushButton& apply_button() { return *apply_; }
  MenuPreview& menu_preview() { return *preview_; }
  QPushButton& background_button() { return *background_button_; }
  QPushButton& change_button(int item) { return *change_buttons_[static_cast<std::size_t>(item)]; }

 signals:
  void loadSoundClicked(editor::InterfaceSound sound);
  void playClicked(editor::InterfaceSound sound);
  void stopClicked(editor::InterfaceSound sound);
  void removeSoundClicked(editor::InterfaceSound sound);
  void applyClicked();
  void menuPictureClicked(editor::MenuPicture picture);
  void shown();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QWidget* BuildSettingsPage();
  QWidget* BuildMenuPage();
  void BuildSoundGroup(QWidget* page, InterfaceSound sound, int top);
  void BuildPointsGroup(QWidget* page);
  void PlaceChangeButtons();

  const gamedata::ColourResolver& colours_;
  QTabWidget* pages_ = nullptr;
  std::array<SoundButtons, kInterfaceSounds.size()> sounds_{};
  QCheckBox* in_menu_ = nullptr;
  QCheckBox* in_frames_ = nullptr;
  QLineEdit* caption_ = nullptr;
  ColourBox* colour_ = nullptr;
  QPushButton* apply_ = nullptr;
  MenuPreview* preview_ = nullptr;
  QPushButton* background_button_ = nullptr;
  std::array<QPushButton*, kMenuItemPictures> change_buttons_{};
};

}  // namespace editor
