#pragma once

#include <string>
#include <vector>

#include "gamedata/audio_output.h"
#include "player/core/messages.h"

namespace web {

// One request to the page's sound slots: start `file` (looping or not), or
// stop whatever the slot holds.
struct SoundRequest {
  int slot = 0;
  bool stop = false;
  std::string file;  // empty when stopping, or when nothing is to be played
  bool loop = false;

  friend bool operator==(const SoundRequest& a, const SoundRequest& b) {
    return a.slot == b.slot && a.stop == b.stop && a.file == b.file && a.loop == b.loop;
  }
};

// Where the session's sounds and messages wait until the page takes them:
// the page plays and shows them after each command, in the order the
// session asked for them.
class PendingOutput final : public gamedata::AudioSink, public player::MessageSink {
 public:
  void Play(int slot, const std::filesystem::path& file, bool loop) override;
  void Stop(int slot) override;
  void ShowInformation(const std::string& text) override;

  std::vector<SoundRequest> TakeSounds();
  std::vector<std::string> TakeMessages();

 private:
  std::vector<SoundRequest> sounds_;
  std::vector<std::string> messages_;
};

}  // namespace web
