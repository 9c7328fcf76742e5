#include "gamedata/audio_output.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <sys/stat.h>

#include <algorithm>
#include <map>
#include <vector>

namespace gamedata {
namespace {

struct ChunkDeleter {
  void operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }
};
using ChunkPtr = std::unique_ptr<Mix_Chunk, ChunkDeleter>;

struct MusicDeleter {
  void operator()(Mix_Music* music) const { Mix_FreeMusic(music); }
};
using MusicPtr = std::unique_ptr<Mix_Music, MusicDeleter>;

// The stream a slot holds: the mixer's one streamed music, or a channel.
struct SlotStream {
  bool streamed = false;
  int channel = -1;
};

constexpr int kFrequency = 44100;
constexpr int kChannelsOut = 2;
constexpr int kBufferSamples = 2048;
constexpr int kInitialMixChannels = 16;

}  // namespace

// Looped music is streamed from its file, so that starting a long piece costs
// no decoding. The mixer streams one piece at a time: looped music that starts
// while another streams, and every sound, is decoded whole and played on a
// mixer channel of its own. A channel's decoded sound is released when the
// channel is next used, never while the mixer may read it.
struct AudioOutput::Device {
  bool open = false;
  MusicPtr music;
  // What `music` was opened from: restarting the same unchanged file rewinds
  // the open stream instead of opening it again.
  std::filesystem::path music_file;
  struct timespec music_time {};
  off_t music_size = 0;
  std::vector<ChunkPtr> chunks;           // by mixer channel
  std::map<int, SlotStream> slot_stream;  // slot -> its last stream

  ~Device() {
    if (open) {
      Mix_HaltMusic();
      music.reset();
      Mix_HaltChannel(-1);
      chunks.clear();
      Mix_CloseAudio();
      Mix_Quit();
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
  }

  // Opens `file` as the streamed music unless it is open already.
  bool OpenMusic(const std::filesystem::path& file) {
    struct stat info {};
    if (::stat(file.c_str(), &info) != 0) {
      return false;
    }
    if (music && file == music_file && info.st_mtim.tv_sec == music_time.tv_sec &&
        info.st_mtim.tv_nsec == music_time.tv_nsec && info.st_size == music_size) {
      return true;
    }
    MusicPtr opened(Mix_LoadMUS_RW(SDL_RWFromFile(file.c_str(), "rb"), 1));
    if (!opened) {
      return false;
    }
    music = std::move(opened);  // the previous piece has ended
    music_file = file;
    music_time = info.st_mtim;
    music_size = info.st_size;
    return true;
  }

  int FreeChannel() {
    for (std::size_t channel = 0; channel < chunks.size(); ++channel) {
      if (Mix_Playing(static_cast<int>(channel)) == 0) {
        return static_cast<int>(channel);
      }
    }
    const int added = static_cast<int>(chunks.size());
    chunks.resize(std::max<std::size_t>(kInitialMixChannels, chunks.size() * 2));
    Mix_AllocateChannels(static_cast<int>(chunks.size()));
    return added;
  }
};

AudioOutput::AudioOutput() : device_(std::make_unique<Device>()) {
  // SDL would turn SIGINT and SIGTERM into events that nobody reads here, and
  // the program could no longer be stopped the usual way.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    return;
  }
  Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
  if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, kChannelsOut, kBufferSamples) != 0) {
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  device_->open = true;
  device_->chunks.resize(static_cast<std::size_t>(Mix_AllocateChannels(kInitialMixChannels)));
}

AudioOutput::~AudioOutput() = default;

bool AudioOutput::available() const {
  return device_->open;
}

void AudioOutput::Play(int slot, const std::filesystem::path& file, bool loop) {
  device_->slot_stream.erase(slot);
  if (!device_->open) {
    return;
  }
  if (loop && Mix_PlayingMusic() == 0) {
    if (!device_->OpenMusic(file)) {
      return;
    }
    if (Mix_PlayMusic(device_->music.get(), -1) == 0) {
      for (auto it = device_->slot_stream.begin(); it != device_->slot_stream.end();) {
        it = it->second.streamed ? device_->slot_stream.erase(it) : std::next(it);
      }
      device_->slot_stream[slot] = SlotStream{true, -1};
    }
    return;
  }
  ChunkPtr chunk(Mix_LoadWAV_RW(SDL_RWFromFile(file.c_str(), "rb"), 1));
  if (!chunk) {
    return;
  }
  const int channel = device_->FreeChannel();
  // A slot whose stream ended on this channel must not stop the new one.
  for (auto it = device_->slot_stream.begin(); it != device_->slot_stream.end();) {
    const bool same = !it->second.streamed && it->second.channel == channel;
    it = same ? device_->slot_stream.erase(it) : std::next(it);
  }
  auto& held = device_->chunks[static_cast<std::size_t>(channel)];
  held = std::move(chunk);
  if (Mix_PlayChannel(channel, held.get(), loop ? -1 : 0) == channel) {
    device_->slot_stream[slot] = SlotStream{false, channel};
  }
}

void AudioOutput::Stop(int slot) {
  const auto it = device_->slot_stream.find(slot);
  if (it == device_->slot_stream.end()) {
    return;
  }
  if (it->second.streamed) {
    Mix_HaltMusic();
  } else {
    Mix_HaltChannel(it->second.channel);
  }
  device_->slot_stream.erase(it);
}

bool AudioOutput::IsPlaying(int slot) const {
  const auto it = device_->slot_stream.find(slot);
  if (it == device_->slot_stream.end()) {
    return false;
  }
  return it->second.streamed ? Mix_PlayingMusic() != 0 : Mix_Playing(it->second.channel) != 0;
}

}  // namespace gamedata
