/*
 * Carries out the frame panel's requests for the selected frame. Each handler first fetches the
 * frame, reporting when there is none. It then runs a file command through the workspace and
 * updates the preview only on success. Show-box and background-colour changes are written at once,
 * and the panel is set back when they fail. `ShowFrame` fills the panel first and then reads its
 * boxes to set the stage. `stored_background_colour_` keeps the last colour known to be written,
 * for rolling back.
 */
#include "editor/content/frame_media_editing.h"

#include <QCheckBox>

#include "editor/content/kadr_panel.h"
#include "editor/model/installation.h"
#include "editor/model/messages.h"
#include "editor/session/workspace.h"
#include "editor/widgets/audio_slots.h"
#include "editor/widgets/colour_box.h"
#include "editor/widgets/frame_window.h"
#include "editor/widgets/messenger.h"
#include "editor/widgets/picture_manager_window.h"
#include "editor/widgets/sound_file_dialog.h"
#include "gamedata/audio_output.h"
#include "imaging/picture_file.h"
#include "stage/frame_stage.h"
#include "stage/picture_view.h"
#include "stage/qt_support.h"

namespace editor {

namespace fs = std::filesystem;

namespace {

// Pictures are made 800 pixels wide: the background 800 by 600, the dialog 800 by 121.
constexpr int kPictureWidth = 800;
constexpr int kBackgroundHeight = 600;
constexpr int kDialogHeight = 121;
constexpr int kSmoothing = 50;

// Music uses its own audio slot; every other sound shares the frame-sound slot.
int Slot(FrameSound sound) {
  return sound == FrameSound::kMusic ? audio_slots::kFrameMusic : audio_slots::kFrameSound;
}

}  // namespace

FrameMediaEditing::FrameMediaEditing(Workspace& workspace, KadrPanel& panel,
                                     FrameWindow& frame_window,
                                     PictureManagerWindow& picture_manager,
                                     gamedata::AudioSink& audio, Messenger& messenger,
                                     QObject* parent)
    : QObject(parent),
      workspace_(workspace),
      panel_(panel),
      frame_window_(frame_window),
      picture_manager_(picture_manager),
      audio_(audio),
      messenger_(messenger),
      choose_audio_([this] { return ChooseSoundFile(panel_.window()); }) {
  connect(&panel_, &KadrPanel::soundLoadRequested, this, &FrameMediaEditing::LoadSound);
  connect(&panel_, &KadrPanel::soundDeleteRequested, this, &FrameMediaEditing::DeleteSound);
  connect(&panel_, &KadrPanel::soundPlayRequested, this, &FrameMediaEditing::PlaySound);
  connect(&panel_, &KadrPanel::soundStopRequested, this, &FrameMediaEditing::StopSound);
  connect(&panel_, &KadrPanel::pictureLoadRequested, this, &FrameMediaEditing::LoadPicture);
  connect(&panel_, &KadrPanel::previousPictureRequested, this,
          &FrameMediaEditing::CopyPreviousPicture);
  connect(&panel_, &KadrPanel::showPictureClicked, this, &FrameMediaEditing::SetPictureShown);
  connect(&panel_, &KadrPanel::backgroundColourChosen, this,
          &FrameMediaEditing::SetBackgroundColour);
}

void FrameMediaEditing::ShowFrame(const FrameDescription& frame) {
  // The panel is filled first because the dialog visibility and the colour below are read back
  // from it.
  panel_.ShowFrame(frame);
  stage::FrameStage& stage = frame_window_.stage();
  if (frame.record.shows_background()) {
    stage.SetBackgroundPicture(frame.background);
  } else {
    // Blanked in the colour the cleared preview left: black.
    BlankBackground();
  }
  if (frame.record.shows_dialog()) {
    stage.SetDialogPicture(frame.dialog);
  }
  // This follows the panel's show box, which `ShowFrame` changes only for stored values 0 or 1.
  stage.SetDialogVisible(panel_.shows(FramePicture::kDialog));

  // The colour box has just been set from the record; `colour()` gives the colour the box resolved
  // for that value.
  stored_background_colour_ = panel_.background_colour_box().value();
  const QColor background = panel_.background_colour_box().colour();
  stage::SetWindowColour(frame_window_, background);
  stage::SetWindowColour(stage, background);
  stage.SetPictureAreaColour(background);
  // The dialog box keeps its own colour, which only the colour box sets;
  // but a dialog box without its picture shows the frame's colour.
  if (frame.record.shows_dialog() && frame.dialog.isNull()) {
    stage.SetDialogBoxColour(background);
  }
}

void FrameMediaEditing::OnPreviewCleared() {
  stored_background_colour_ = gamedata::colours::kBlack;
  panel_.background_colour_box().SetValue(stored_background_colour_);
}

// Returns the frame unchanged, so the caller must still check it.
std::optional<EditedFrame> FrameMediaEditing::RequireFrame() {
  auto frame = SelectedFrame(workspace_);
  if (!frame) {
    messenger_.ShowMessage(NoSelectedFrameReason(workspace_));
  }
  return frame;
}

void FrameMediaEditing::Run(std::unique_ptr<FileEditCommand> command,
                            const std::function<void()>& then) {
  // On failure the message is shown and `then` is not run.
  if (const gamedata::Status done = workspace_.Run(std::move(command)); !done.ok()) {
    messenger_.ShowMessage(done.message());
    return;
  }
  if (then) {
    then();
  }
}

void FrameMediaEditing::LoadSound(FrameSound sound) {
  const auto frame = RequireFrame();
  if (!frame) {
    return;
  }
  // A cancelled chooser returns nothing, and no command is made.
  if (const auto chosen = choose_audio_()) {
    Run(MakeSoundCopyEdit(*frame, sound, *chosen), {});
  }
}

void FrameMediaEditing::DeleteSound(FrameSound sound) {
  if (const auto frame = RequireFrame()) {
    // Deleting goes through the same copy command as loading, copying the installation's empty
    // placeholder over the frame's sound.
    const fs::path placeholder = workspace_.installation().Path(install_names::kEmptyPlaceholder);
    Run(MakeSoundCopyEdit(*frame, sound, placeholder), {});
  }
}

void FrameMediaEditing::PlaySound(FrameSound sound) {
  if (const auto frame = RequireFrame()) {
    // Plays the file now in the frame folder, not the file last chosen.
    audio_.Play(Slot(sound), frame->File(FrameSoundFile(sound)), sound == FrameSound::kMusic);
  }
}

void FrameMediaEditing::StopSound(FrameSound sound) {
  audio_.Stop(Slot(sound));
}

void FrameMediaEditing::LoadPicture(FramePicture picture) {
  const auto frame = RequireFrame();
  if (!frame) {
    return;
  }
  PictureTarget target;
  target.output = frame->File(FramePictureFile(picture));
  target.width = kPictureWidth;
  target.height = picture == FramePicture::kBackground ? kBackgroundHeight : kDialogHeight;
  target.smoothing = kSmoothing;
  target.keep_size = false;
  // The folder and name are copied now because the callback runs when the picture manager
  // finishes, and the selection may have changed by then.
  const fs::path folder = frame->folder;
  const std::string name = frame->name;
  picture_manager_.Open(
      target, [this, picture, folder, name](const PictureTarget& chosen, const QByteArray& jpeg,
                                            const QSize&) {
        ChangeScope scope;
        scope.frame = name;
        // The scope names the frame that was selected when the manager opened.
        Run(MakePictureWriteEdit(chosen.output, jpeg.toStdString(), scope),
            [this, picture, folder, output = chosen.output] {
              // The author may have gone on to another frame meanwhile.
              const auto selected = SelectedFrame(workspace_);
              if (selected && selected->folder == folder) {
                ShowPicture(picture, imaging::LoadPicture(output));
              }
            });
      });
}

void FrameMediaEditing::CopyPreviousPicture(FramePicture picture) {
  const auto frame = RequireFrame();
  const int index = workspace_.selected_frame();
  // The first frame, index 0, has no previous frame to copy from.
  if (!frame || index <= 0) {
    return;
  }
  const auto previous = workspace_.project().FrameFolder(index - 1);
  if (!previous) {
    return;
  }
  const std::string_view file = FramePictureFile(picture);
  const fs::path target = frame->File(file);
  Run(MakePictureCopyEdit(*frame, picture, gamedata::FindEntry(*previous, file)),
      [this, picture, target] { ShowPicture(picture, imaging::LoadPicture(target)); });
}

void FrameMediaEditing::SetPictureShown(FramePicture picture, bool shown) {
  const auto frame = RequireFrame();
  if (!frame) {
    // Without a frame, the box is set back to its state before the click.
    panel_.SetShows(picture, !shown);
    return;
  }
  // The path is taken before the write; on success the picture is reloaded from this file.
  const fs::path file = frame->File(FramePictureFile(picture));
  if (const gamedata::Status written = workspace_.Run(MakePictureShownEdit(*frame, picture, shown));
      !written.ok()) {
    panel_.SetShows(picture, !shown);
    messenger_.ShowMessage(written.message());
    return;
  }
  if (picture == FramePicture::kDialog) {
    frame_window_.stage().SetDialogVisible(shown);
  }
  // Hiding the dialog only hides its box. Hiding the background blanks it in its colour.
  if (shown) {
    ShowPicture(picture, imaging::LoadPicture(file));
  } else if (picture == FramePicture::kBackground) {
    BlankBackground();
  }
}

void FrameMediaEditing::SetBackgroundColour(std::int32_t value) {
  const auto frame = RequireFrame();
  if (!frame) {
    // The box returns to the last colour known to be written.
    panel_.background_colour_box().SetValue(stored_background_colour_);
    return;
  }
  if (const gamedata::Status written =
          workspace_.Run(MakeColourEdit(*frame, FrameColour::kBackground, value));
      !written.ok()) {
    panel_.background_colour_box().SetValue(stored_background_colour_);
    messenger_.ShowMessage(written.message());
    return;
  }
  // The colour is stored only after the write succeeds.
  stored_background_colour_ = value;
  const QColor colour = panel_.background_colour_box().colour();
  stage::SetWindowColour(frame_window_, colour);
  frame_window_.stage().SetBackgroundColour(colour);
}

void FrameMediaEditing::ShowPicture(FramePicture picture, const QImage& image) {
  if (picture == FramePicture::kBackground) {
    frame_window_.stage().SetBackgroundPicture(image);
  } else {
    frame_window_.stage().SetDialogPicture(image);
  }
}

void FrameMediaEditing::BlankBackground() {
  const stage::PictureView& view = *frame_window_.stage().background_view();
  // The blank image is the view's size, filled with the view's current background colour.
  QImage blank(view.size(), QImage::Format_RGB32);
  blank.fill(view.background_colour());
  frame_window_.stage().SetBackgroundPicture(blank);
}

}  // namespace editor
