#pragma once

#include <map>
#include <string>
#include <vector>

#include "game_session.h"
#include "gamedata/audio_output.h"
#include "temp_folder.h"

namespace player_testing {

// Records what the player asks of the sound device.
class RecordingAudio : public gamedata::AudioSink {
 public:
  void Play(int slot, const std::filesystem::path& file, bool loop) override;
  void Stop(int slot) override;

  // What each slot holds now: the file name of its last stream, or "".
  std::string Playing(int slot) const;
  bool Looping(int slot) const;
  int PlayCount(int slot) const;
  void Clear() { log.clear(); }

  std::vector<std::string> log;

 private:
  std::map<int, std::filesystem::path> playing_;
  std::map<int, bool> looping_;
  std::map<int, int> plays_;
};

class RecordingMessages : public player::MessageSink {
 public:
  void ShowInformation(const std::string& text) override { shown.push_back(text); }
  std::vector<std::string> shown;
};

// A game folder in a temporary directory, built frame by frame.
class GameFixture {
 public:
  // Writes "Кадры.txt" from the lines; each frame gets a folder with
  // "диалог.ini" holding `dialog` (UTF-8, converted to Windows-1251).
  void SetFrames(const std::vector<std::string>& lines);
  void WriteFrameFile(const std::string& frame, const std::string& file,
                      const std::string& utf8_text);
  void WriteFrameBytes(const std::string& frame, const std::string& file, const std::string& bytes);
  void SetDialog(const std::string& frame, const std::string& ini_text) {
    WriteFrameFile(frame, "диалог.ini", ini_text);
  }
  void SetVariables(const std::vector<std::string>& names);
  void WriteText(const std::string& relative, const std::string& utf8) {
    folder.WriteText(relative, utf8);
  }

  // A session on this folder, started up, with a fixed random seed.
  player::GameSession& Start(std::uint32_t seed = 1);
  player::GameSession& session() { return *session_; }

  testing_support::TempFolder folder;
  RecordingAudio audio;
  RecordingMessages messages;

 private:
  std::unique_ptr<player::GameSession> session_;
};

}  // namespace player_testing
