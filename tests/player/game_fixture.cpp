#include "game_fixture.h"

#include "gamedata/game_folder.h"

namespace player_testing {

void RecordingAudio::Play(int slot, const std::filesystem::path& file, bool loop) {
  log.push_back("play " + std::to_string(slot) + " " + file.filename().string());
  playing_[slot] = file;
  looping_[slot] = loop;
  ++plays_[slot];
}

void RecordingAudio::Stop(int slot) {
  log.push_back("stop " + std::to_string(slot));
  playing_.erase(slot);
}

std::string RecordingAudio::Playing(int slot) const {
  const auto it = playing_.find(slot);
  return it == playing_.end()
             ? std::string()
             : it->second.parent_path().filename().string() + "/" + it->second.filename().string();
}

bool RecordingAudio::Looping(int slot) const {
  const auto it = looping_.find(slot);
  return it != looping_.end() && it->second;
}

int RecordingAudio::PlayCount(int slot) const {
  const auto it = plays_.find(slot);
  return it == plays_.end() ? 0 : it->second;
}

void GameFixture::SetFrames(const std::vector<std::string>& lines) {
  folder.WriteLines("Кадры.txt", lines);
  for (const auto& line : lines) {
    const std::string name = gamedata::FrameName(line);
    if (gamedata::IsPlainPathComponent(name)) {
      std::filesystem::create_directories(folder / ("Кадры/" + name));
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
  session_ = std::make_unique<player::GameSession>(gamedata::GameFolder(folder.path()), audio,
                                                   messages, options);
  session_->StartUp();
  return *session_;
}

}  // namespace player_testing
