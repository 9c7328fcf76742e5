#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "editor/session/workspace.h"
#include "editor/shell/editor_application.h"
#include "gamedata/audio_output.h"
#include "tests/editor/support/installation_fixture.h"
#include "tests/editor/support/recording_audio_sink.h"

class QLineEdit;
class QWidget;

namespace editor_testing {

// Remembers what the editor asks of the sound device.
using RecordingAudio = RecordingAudioSink;

// The whole editor on an installation in a temporary folder, with the project
// "Сказка" of the frames "Пролог", its subframe "Встреча" and "Глава".
class EditorAppTest : public testing::Test {
 protected:
  EditorAppTest();
  ~EditorAppTest() override;

  // Opens "Сказка", which selects and loads its first frame.
  void OpenProject();
  void SelectFrame(int index);

  std::string FramePath(const std::string& frame, const std::string& file) const {
    return "Игры/Сказка/Кадры/" + frame + "/" + file;
  }
  std::filesystem::path FrameFile(const std::string& frame, const std::string& file) const {
    return fixture.folder / FramePath(frame, file);
  }
  void WriteDialog(const std::string& frame, const std::string& utf8) {
    fixture.folder.WriteText(FramePath(frame, "диалог.ini"), utf8);
  }
  std::string ReadDialog(const std::string& frame) const {
    return fixture.folder.ReadText(FramePath(frame, "диалог.ini"));
  }
  // Types into a field as the author does, key by key.
  static void Type(QLineEdit& edit, const QString& text);
  // Sends the characters as key presses to whatever widget.
  static void SendKeys(QWidget& widget, const QString& text);

  InstallationFixture fixture;
  RecordingAudio audio;
  std::unique_ptr<editor::Workspace> workspace;
  std::unique_ptr<editor::EditorApplication> app;
};

}  // namespace editor_testing
