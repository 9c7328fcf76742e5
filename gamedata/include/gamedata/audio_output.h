#pragma once

#include <filesystem>
#include <memory>

namespace gamedata {

// Where the programs send their sounds: numbered slots, each holding the last
// stream started on it. Starting a file on a slot does not stop the stream the
// slot held before; callers stop first where they mean to replace. An empty
// path plays nothing and leaves the slot empty, as a missing file does.
class AudioSink {
 public:
  virtual ~AudioSink() = default;
  virtual void Play(int slot, const std::filesystem::path& file, bool loop) = 0;
  virtual void Stop(int slot) = 0;
  // A short sound that is played again and again (an interface sound): the
  // output may keep it decoded. What Play does stays the same.
  virtual void KeepDecoded(const std::filesystem::path& file) { (void)file; }
};

// `AudioOutput`: the sound device through SDL2_mixer, which it opens at run
// time on its worker thread, so that the program starts without waiting for
// the mixer's libraries. MP3, WAV and OGG are
// recognised from the content, whatever the file is called. A missing,
// zero-length, special (FIFO, device) or unplayable file leaves the slot empty
// and plays nothing, and so does one past the limits that keep a hostile file
// harmless. Sounds that are not streamed are decoded on a worker thread, so
// Play returns at once; KeepDecoded sounds play from memory. If the device
// cannot be opened every later call does nothing; until it is open, sounds
// wait for it. One per program.
class AudioOutput final : public AudioSink {
 public:
  AudioOutput();
  ~AudioOutput() override;
  AudioOutput(const AudioOutput&) = delete;
  AudioOutput& operator=(const AudioOutput&) = delete;

  // Whether the device opened; waits for the outcome.
  bool available() const;
  void Play(int slot, const std::filesystem::path& file, bool loop) override;
  void Stop(int slot) override;
  void KeepDecoded(const std::filesystem::path& file) override;
  // Whether the stream that the slot holds is still sounding; a sound still
  // being decoded is waited for.
  bool IsPlaying(int slot) const;

 private:
  struct Device;
  std::unique_ptr<Device> device_;
};

}  // namespace gamedata
