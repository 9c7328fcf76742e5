/*
 * Records every Play and Stop call in order as a Call in the public calls list, so a test can
 * compare it with the sequence it expects.
 */
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "gamedata/audio_output.h"

namespace editor_testing {

// Keeps every sound command instead of playing it.
class RecordingAudioSink : public gamedata::AudioSink {
 public:
  struct Call {
    std::string what;  // "play" or "stop"
    int slot = 0;
    std::filesystem::path file;
    bool loop = false;
    friend bool operator==(const Call& a, const Call& b) {
      // All four fields count, so whole lists of expected calls can be compared with ==.
      return a.what == b.what && a.slot == b.slot && a.file == b.file && a.loop == b.loop;
    }
  };

  void Play(int slot, const std::filesystem::path& file, bool loop) override {
    calls.push_back(Call{"play", slot, file, loop});
  }
  // A stop is recorded with an empty path and loop false, so an expected stop must carry the same.
  void Stop(int slot) override { calls.push_back(Call{"stop", slot, {}, false}); }

  std::vector<Call> calls;
};

}  // namespace editor_testing
