#pragma once

#include <QImage>
#include <QObject>

#include <filesystem>
#include <functional>
#include <optional>

#include "editor/commands/frame_edits.h"
#include "editor/widgets/frame_content_view.h"

namespace gamedata {
class AudioSink;
}

namespace editor {

class FrameWindow;
class KadrPanel;
class Messenger;
class PictureManagerWindow;
class Workspace;

// Ties the "Кадр" panel to the selected frame: sounds are copied in and
// cleared through commands and previewed on the editor's own audio slots,
// pictures are made by the picture manager or taken from the previous frame,
// and the "Показывать" boxes and the background colour are written at once
// and shown in the frame window. `LoadFrame` fills the panel and shows the
// frame's pictures and background colour in the preview.
class FrameMediaEditing : public QObject, public FrameContentView {
  Q_OBJECT

 public:
  // Asks the author for an audio file; nothing when cancelled.
  using AudioFileChooser = std::function<std::optional<std::filesystem::path>()>;

  FrameMediaEditing(Workspace& workspace, KadrPanel& panel, FrameWindow& frame_window,
                    PictureManagerWindow& picture_manager, gamedata::AudioSink& audio,
                    Messenger& messenger, QObject* parent = nullptr);

  // The audio open dialog by default.
  void SetAudioFileChooser(AudioFileChooser chooser) { choose_audio_ = std::move(chooser); }

  void ShowFrame(const FrameDescription& frame) override;
  // `ClearFramePreview` sets the background colour box to black.
  void OnPreviewCleared() override;

  void LoadSound(FrameSound sound);
  void DeleteSound(FrameSound sound);
  void PlaySound(FrameSound sound);
  void StopSound(FrameSound sound);
  void LoadPicture(FramePicture picture);
  void CopyPreviousPicture(FramePicture picture);
  void SetPictureShown(FramePicture picture, bool shown);
  void SetBackgroundColour(std::int32_t value);

 private:
  // The selected frame; without one, says so.
  std::optional<EditedFrame> RequireFrame();
  void Run(std::unique_ptr<FileEditCommand> command, const std::function<void()>& then);
  void ShowPicture(FramePicture picture, const QImage& image);
  // Fills the background view with its current background colour.
  void BlankBackground();

  Workspace& workspace_;
  KadrPanel& panel_;
  FrameWindow& frame_window_;
  PictureManagerWindow& picture_manager_;
  gamedata::AudioSink& audio_;
  Messenger& messenger_;
  AudioFileChooser choose_audio_;
  std::int32_t stored_background_colour_ = 0;
};

}  // namespace editor
