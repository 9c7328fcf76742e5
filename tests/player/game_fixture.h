#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "gamedata/audio_output.h"
#include "player/core/game_session.h"
#include "tests/support/temp_folder.h"

namespace player_testing {

// Records what the player asks of the sound device. As the device does, Play
// leaves the stream that a slot held sounding; a Play on a slot whose last
// stream was not stopped is recorded in `busy_plays`, since the earlier
// stream then goes on beside the new one and no Stop can reach it any more.
class RecordingAudio : public gamedata::AudioSink {
 public:
  void Play(int slot, const std::filesystem::path& file, bool loop) override;
  void Stop(int slot) override;
  void KeepDecoded(const std::filesystem::path& file) override;

  // What each slot holds now: "folder/file" of its last stream, or "" for
  // none or for a stream of nothing (a file the game may not read).
  std::string Playing(int slot) const;
  bool Looping(int slot) const;
  int PlayCount(int slot) const;
  void Clear() { log.clear(); }

  std::vector<std::string> log;              // "play SLOT FILE[ looped]", "stop SLOT"
  std::vector<std::string> busy_plays;       // "slot N: new over old"
  std::vector<std::filesystem::path> files;  // every file handed to Play
  std::vector<std::filesystem::path> kept;   // every file to keep decoded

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

// A game folder in a temporary directory, built frame by frame. Like a game
// the editor makes, it holds its five interface sounds and, in every frame
// folder, its two pictures and two sounds, all as empty placeholders until a
// test writes them.
class GameFixture {
 public:
  GameFixture();

  // Writes "Кадры.txt" from the lines and gives each frame its folder.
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

// Session tests: a game, and after each test the check that no sound was
// started over one still sounding on its slot.
class SessionTest : public testing::Test {
 protected:
  void TearDown() override;
  GameFixture game;
};

}  // namespace player_testing
