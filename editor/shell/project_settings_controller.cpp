/*
 * Drives the project settings window for whichever project the workspace has open. The menu item
 * and the window's signals arrive here, each edit is built from the project and handed to the
 * workspace's Run, and a failing Status is shown through the messenger. Sounds play on slots of
 * their own and are tracked in started_, so that switching or closing the project stops them.
 * ShowProject and ClearProject keep the window in step with the project.
 */
#include "editor/shell/project_settings_controller.h"

#include <QAction>

#include "editor/model/messages.h"
#include "editor/session/workspace.h"
#include "editor/shell/project_settings_window.h"
#include "editor/widgets/messenger.h"
#include "editor/widgets/picture_manager_window.h"
#include "editor/widgets/sound_file_dialog.h"
#include "editor/widgets/window_helpers.h"
#include "stage/qt_support.h"

namespace editor {

using gamedata::Status;

ProjectSettingsController::ProjectSettingsController(
    Workspace& workspace, ProjectSettingsWindow& window, PictureManagerWindow& picture_manager,
    gamedata::AudioSink& audio, Messenger& messenger, const gamedata::ColourResolver& colours,
    QAction& menu_item, QObject* parent)
    : QObject(parent),
      workspace_(workspace),
      window_(window),
      picture_manager_(picture_manager),
      audio_(audio),
      messenger_(messenger),
      colours_(colours),
      choose_sound_(&ChooseSoundFile) {
  connect(&menu_item, &QAction::triggered, this, &ProjectSettingsController::ShowWindow);
  // Each showing rebuilds the menu preview from the project's current files.
  connect(&window_, &ProjectSettingsWindow::shown, this, &ProjectSettingsController::RefreshMenu);
  connect(&window_, &ProjectSettingsWindow::loadSoundClicked, this,
          &ProjectSettingsController::LoadSound);
  connect(&window_, &ProjectSettingsWindow::removeSoundClicked, this,
          &ProjectSettingsController::RemoveSound);
  connect(&window_, &ProjectSettingsWindow::playClicked, this, &ProjectSettingsController::Play);
  connect(&window_, &ProjectSettingsWindow::stopClicked, this, &ProjectSettingsController::Stop);
  connect(&window_, &ProjectSettingsWindow::applyClicked, this, &ProjectSettingsController::Apply);
  connect(&window_, &ProjectSettingsWindow::menuPictureClicked, this,
          &ProjectSettingsController::ChangePicture);
}

void ProjectSettingsController::ShowWindow() {
  if (!workspace_.has_project()) {
    messenger_.ShowMessage(std::string(messages::kNoProjectOpen));
    return;
  }
  // A second request for a visible window only brings it forward where it is.
  if (window_.isVisible()) {
    window_.raise();
    window_.activateWindow();
    return;
  }
  PresentCentred(window_);
}

void ProjectSettingsController::ShowProject(const Project& project) {
  // Showing the same project again, as after its files change, leaves its sounds playing; only a
  // different folder stops them.
  if (project.folder() != shown_folder_) {
    // Another project's sounds do not play on.
    StopAll();
    shown_folder_ = project.folder();
  }
  window_.ShowProjectName(QString::fromStdString(project.name()));
  window_.ShowPointsDisplay(project.settings());
  RefreshMenu();
}

void ProjectSettingsController::ClearProject() {
  // Every started sound stops, and the empty folder makes the next ShowProject count as another
  // project.
  StopAll();
  shown_folder_.clear();
  window_.hide();
  window_.ShowProjectName(QString());
}

void ProjectSettingsController::RefreshMenu() {
  if (!workspace_.has_project()) {
    return;
  }
  const Project& project = workspace_.project();
  window_.ShowMenu(LoadMenuPictures(project),
                   stage::ToQColor(project.settings().background_colour, colours_));
}

void ProjectSettingsController::LoadSound(InterfaceSound sound) {
  if (!workspace_.has_project()) {
    return;
  }
  // A cancelled chooser gives no path and leaves the project unchanged.
  const auto chosen = choose_sound_(&window_);
  if (!chosen) {
    return;
  }
  Report(workspace_.Run(MakeSoundReplacementEdit(workspace_.project(), sound, *chosen)));
}

void ProjectSettingsController::RemoveSound(InterfaceSound sound) {
  if (!workspace_.has_project()) {
    return;
  }
  Report(
      workspace_.Run(MakeSoundRemovalEdit(workspace_.project(), workspace_.installation(), sound)));
}

void ProjectSettingsController::Play(InterfaceSound sound) {
  if (!workspace_.has_project()) {
    return;
  }
  const InterfaceSoundDesign& design = DesignOf(sound);
  // The slot is stopped first, then given the design's file resolved against the project and its
  // looping flag.
  audio_.Stop(SlotOf(sound));
  audio_.Play(SlotOf(sound), workspace_.project().Path(design.file), design.looped);
  started_[static_cast<std::size_t>(sound)] = true;
  // Whether or not the file could be played: only "Стоп" enables it again.
  window_.SetPlaying(sound, true);
}

void ProjectSettingsController::Stop(InterfaceSound sound) {
  // The flag is cleared and "Проиграть" enabled again whether or not this sound was started.
  audio_.Stop(SlotOf(sound));
  started_[static_cast<std::size_t>(sound)] = false;
  window_.SetPlaying(sound, false);
}

void ProjectSettingsController::StopAll() {
  // Only started sounds are stopped, so the other groups' buttons stay as they are.
  for (const InterfaceSound sound : kInterfaceSounds) {
    if (started_[static_cast<std::size_t>(sound)]) {
      Stop(sound);
    }
  }
}

void ProjectSettingsController::Apply() {
  if (!workspace_.has_project()) {
    return;
  }
  // A failed edit is reported, and ProjectFilesWritten is then not called.
  if (Report(
          workspace_.Run(MakePointsDisplayEdit(workspace_.project(), window_.PointsDisplay())))) {
    // The frame window and every view of the project show the applied
    // display.
    workspace_.ProjectFilesWritten();
  }
}

void ProjectSettingsController::ChangePicture(MenuPicture picture) {
  if (!workspace_.has_project()) {
    return;
  }
  const MenuPictureDesign& design = DesignOf(picture);
  PictureTarget target;
  target.output = workspace_.project().Path(design.file);
  target.width = design.width;
  target.height = design.height;
  // Smoothing 50 and keep_size false are set the same for each menu picture; only the file and
  // size come from its design.
  target.smoothing = 50;
  target.keep_size = false;
  // Copied by value so the callback can compare it with whatever project is open when the picture
  // arrives.
  const std::filesystem::path folder = workspace_.project().folder();
  picture_manager_.Open(
      target, [this, picture, folder](const PictureTarget&, const QByteArray& jpeg, const QSize&) {
        // The manager stays open while the author works on: the picture belongs
        // to the project it was asked for, or to none.
        if (!workspace_.has_project() || workspace_.project().folder() != folder) {
          return;
        }
        // Only a successful edit rebuilds the preview, so a failure leaves the old picture shown.
        if (Report(workspace_.Run(MakeMenuPictureEdit(workspace_.project(), picture, jpeg)))) {
          RefreshMenu();
        }
      });
}

bool ProjectSettingsController::Report(const Status& status) {
  // The result is status.ok(), letting callers take a follow-up step only on success.
  if (!status.ok()) {
    messenger_.ShowMessage(status.message());
  }
  return status.ok();
}

}  // namespace editor
