/*
 * RecordingAudio logs each play and stop as text, remembers which file is on each slot, whether it
 * loops and how often each slot played, and records any play onto a slot that was not stopped
 * first. GameFixture builds a game folder with empty interface sounds and per-frame placeholder
 * files; Start then creates a GameSession over that folder with the recording audio and starts it
 * up. SessionTest checks after every test that no play landed on a busy slot.
 */
#include "tests/player/game_fixture.h"

#include "gamedata/game_folder.h"

namespace player_testing {

namespace {

std::string Shown(const std::filesystem::path& file) {
  // Gives parent folder and name, such as Начало/фон.mp3 for a file in a frame's folder; an empty
  // path gives an empty string, which Playing also returns for an idle slot.
  return file.empty() ? std::string()
                      : file.parent_path().filename().string() + "/" + file.filename().string();
}

}  // namespace

void RecordingAudio::Play(int slot, const std::filesystem::path& file, bool loop) {
  log.push_back("play " + std::to_string(slot) + " " + file.filename().string() +
                (loop ? " looped" : ""));
  // Stop erases the slot from playing_, so finding it here means this play starts over a sound
  // that was never stopped.
  if (const auto held = playing_.find(slot); held != playing_.end()) {
    busy_plays.push_back("slot " + std::to_string(slot) + ": " + Shown(file) + " over " +
                         Shown(held->second));
  }
  // The new file replaces the old one even when the play was busy, so later checks see the latest
  // sound.
  playing_[slot] = file;
  looping_[slot] = loop;
  // Play counts only grow; Stop does not reset them.
  ++plays_[slot];
  files.push_back(file);
}

void RecordingAudio::Stop(int slot) {
  log.push_back("stop " + std::to_string(slot));
  // Stop leaves looping_ untouched, so Looping still reports the last play's flag after a stop;
  // stopping an idle slot only adds a log line.
  playing_.erase(slot);
}

void RecordingAudio::KeepDecoded(const std::filesystem::path& file) {
  kept.push_back(file);
}

std::string RecordingAudio::Playing(int slot) const {
  const auto it = playing_.find(slot);
  return it == playing_.end() ? std::string() : Shown(it->second);
}

bool RecordingAudio::Looping(int slot) const {
  const auto it = looping_.find(slot);
  return it != looping_.end() && it->second;
}

int RecordingAudio::PlayCount(int slot) const {
  const auto it = plays_.find(slot);
  return it == plays_.end() ? 0 : it->second;
}

GameFixture::GameFixture() {
  for (const char* sound :
       {"фон", "выбор меню", "нажатие меню", "выбор диалога", "нажатие диалога"}) {
    // The interface sounds only need to exist, so they are written empty.
    folder.WriteBytes(std::string("звуки/") + sound + ".mp3", "");
  }
}

// Writes the frame list, then four empty placeholders in each frame's folder; lines whose name
// IsPlainPathComponent rejects get no folder.
void GameFixture::SetFrames(const std::vector<std::string>& lines) {
  folder.WriteLines("Кадры.txt", lines);
  for (const auto& line : lines) {
    const std::string name = gamedata::FrameName(line);
    if (!gamedata::IsPlainPathComponent(name)) {
      continue;
    }
    for (const char* placeholder : {"фон.jpg", "диалог.jpg", "фон.mp3", "звук.mp3"}) {
      folder.WriteBytes("Кадры/" + name + "/" + placeholder, "");
    }
  }
}

void GameFixture::WriteFrameFile(const std::string& frame, const std::string& file,
                                 const std::string& utf8_text) {
  folder.WriteText("Кадры/" + frame + "/" + file, utf8_text);
}

void GameFixture::WriteFrameBytes(const std::string& frame, const std::string& file,
                                  const std::string& bytes) {
  folder.WriteBytes("Кадры/" + frame + "/" + file, bytes);
}

void GameFixture::SetVariables(const std::vector<std::string>& names) {
  folder.WriteLines("Переменные.txt", names);
}

player::GameSession& GameFixture::Start(std::uint32_t seed) {
  player::GameSession::Options options;
  options.random_seed = seed;
  // Each Start replaces any earlier session, and the seed is passed on through the options.
  session_ = std::make_unique<player::GameSession>(gamedata::GameFolder(folder.path()), audio,
                                                   messages, options);
  // StartUp is the call that keeps the interface sounds decoded and starts the menu music, so it
  // happens before the test sees the session.
  session_->StartUp();
  return *session_;
}

void SessionTest::TearDown() {
  // Runs after every SessionTest and lists each overlapping play.
  EXPECT_TRUE(game.audio.busy_plays.empty())
      << "a sound started over one still sounding on its slot: "
      << testing::PrintToString(game.audio.busy_plays);
}

}  // namespace player_testing
