#pragma once

#include <QObject>
#include <QString>

#include <array>
#include <filesystem>
#include <functional>
#include <optional>

#include "editor/commands/game_settings_edits.h"
#include "editor/widgets/audio_slots.h"
#include "editor/widgets/project_view.h"
#include "gamedata/audio_output.h"
#include "gamedata/colour.h"
#include "gamedata/status.h"

class QAction;
class QWidget;

namespace editor {

class Messenger;
class PictureManagerWindow;
class ProjectSettingsWindow;
class Workspace;

// Ties the project settings window to the open project: "Проект" →
// "Настройки" shows it, its fields follow the project's files (it is a view
// of the project as a whole), and what the author asks for there becomes a
// command on the undo stack.
class ProjectSettingsController : public QObject, public ProjectView {
  Q_OBJECT

 public:
  // Asks for a sound file; nothing when the author cancels.
  using SoundFileChooser = std::function<std::optional<std::filesystem::path>(QWidget* parent)>;

  ProjectSettingsController(Workspace& workspace, ProjectSettingsWindow& window,
                            PictureManagerWindow& picture_manager, gamedata::AudioSink& audio,
                            Messenger& messenger, const gamedata::ColourResolver& colours,
                            QAction& menu_item, QObject* parent = nullptr);

  void SetSoundFileChooser(SoundFileChooser chooser) { choose_sound_ = std::move(chooser); }
  // The window's own five playback slots, apart from every other window's.
  static int SlotOf(InterfaceSound sound) {
    return audio_slots::kFirstInterfaceSound + static_cast<int>(sound);
  }

  void ShowProject(const Project& project) override;
  void ClearProject() override;

 private:
  void ShowWindow();
  void RefreshMenu();
  void LoadSound(InterfaceSound sound);
  void RemoveSound(InterfaceSound sound);
  void Play(InterfaceSound sound);
  void Stop(InterfaceSound sound);
  void StopAll();
  void Apply();
  void ChangePicture(MenuPicture picture);
  // Tells the author why a command did not go through.
  bool Report(const gamedata::Status& status);

  Workspace& workspace_;
  ProjectSettingsWindow& window_;
  PictureManagerWindow& picture_manager_;
  gamedata::AudioSink& audio_;
  Messenger& messenger_;
  const gamedata::ColourResolver& colours_;
  SoundFileChooser choose_sound_;
  std::filesystem::path shown_folder_;  // the project the window shows
  // The sounds started and not stopped since.
  std::array<bool, kInterfaceSounds.size()> started_{};
};

}  // namespace editor
