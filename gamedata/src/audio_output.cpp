#include "gamedata/audio_output.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "gamedata/file_io.h"
#include "mixer_library.h"

namespace gamedata {
namespace {

namespace fs = std::filesystem;

using ChunkPtr = std::shared_ptr<Mix_Chunk>;

struct MusicDeleter {
  decltype(&::Mix_FreeMusic) free = nullptr;
  void operator()(Mix_Music* music) const { free(music); }
};
using MusicPtr = std::unique_ptr<Mix_Music, MusicDeleter>;

MusicPtr LoadMusic(const MixerLibrary& mix, SDL_RWops* source) {
  return MusicPtr(mix.LoadMUS_RW(source, 1), MusicDeleter{mix.FreeMusic});
}

constexpr int kFrequency = 44100;
constexpr int kChannelsOut = 2;
constexpr int kBufferSamples = 2048;
constexpr int kInitialMixChannels = 16;

// Streamed music holds little of its file at a time, but some formats are
// read whole; a sound decoded whole is held as samples. A small file may
// still decode into a long sound, so its length is asked for first.
constexpr std::uint64_t kStreamedFileByteLimit = 256 * 1024 * 1024;
constexpr std::uint64_t kDecodedFileByteLimit = 16 * 1024 * 1024;
constexpr double kDecodedSecondsLimit = 6 * 60;  // about 64 MB of samples
constexpr std::uint64_t kUnknownLengthByteLimit = 1024 * 1024;
constexpr std::size_t kKeptBytesLimit = 64 * 1024 * 1024;

// A file for the mixer, opened without ever waiting on a FIFO or device.
SDL_RWops* OpenForMixer(const MixerLibrary& mix, const fs::path& file, std::uint64_t byte_limit) {
  const int fd = OpenRegularFile(file, byte_limit);
  if (fd < 0) {
    return nullptr;
  }
  std::FILE* const stream = ::fdopen(fd, "rb");
  if (stream == nullptr) {
    ::close(fd);
    return nullptr;
  }
  SDL_RWops* const rw = mix.RWFromFP(stream, SDL_TRUE);
  if (rw == nullptr) {
    std::fclose(stream);
  }
  return rw;
}

ChunkPtr DecodeWhole(const MixerLibrary& mix, const fs::path& file) {
  const auto stamp = StampOf(file);
  if (!stamp || stamp->size <= 0 ||
      static_cast<std::uint64_t>(stamp->size) > kDecodedFileByteLimit) {
    return nullptr;
  }
  {
    const MusicPtr probe = LoadMusic(mix, OpenForMixer(mix, file, kDecodedFileByteLimit));
    const double seconds = probe ? mix.MusicDuration(probe.get()) : -1.0;
    if (seconds > kDecodedSecondsLimit ||
        (seconds < 0 && static_cast<std::uint64_t>(stamp->size) > kUnknownLengthByteLimit)) {
      return nullptr;
    }
  }
  Mix_Chunk* const chunk = mix.LoadWAV_RW(OpenForMixer(mix, file, kDecodedFileByteLimit), 1);
  return chunk == nullptr ? nullptr : ChunkPtr(chunk, mix.FreeChunk);
}

// What a slot holds: the mixer's one streamed music, a channel, or a sound
// still being decoded.
struct SlotStream {
  enum class Kind { kStreamed, kChannel, kPending };
  Kind kind = Kind::kChannel;
  int channel = -1;
  std::uint64_t job = 0;
};

// A sound to decode: for a slot, or only to keep (slot -1).
struct DecodeJob {
  std::uint64_t id = 0;
  int slot = -1;
  fs::path file;
  bool loop = false;
  bool stream = false;  // start as the streamed music instead of decoding
};

struct KeptSound {
  ChunkPtr chunk;  // none while it is being decoded, or when it cannot be
  FileStamp stamp;
};

}  // namespace

// The device is opened on the worker thread, before its first job: until
// then Play only queues. Looped music is streamed from its file, so that
// starting a long piece costs no decoding. The mixer streams one piece at a
// time: looped music that starts while another streams, and every sound, is
// decoded whole and played on a mixer channel of its own. That decoding, and
// the start of a stream (which sets its decoder up afresh), happen on the
// worker too, so the caller never waits for them; interface sounds stay
// decoded once they are. A channel's decoded sound is released when the
// channel is next used, never while the mixer may read it.
struct AudioOutput::Device {
  enum class State { kOpening, kOpen, kUnavailable };

  std::mutex mutex;
  std::condition_variable changed;  // a job came, a decoding ended or the device opened
  State state = State::kOpening;
  const MixerLibrary* mix = nullptr;  // set before the state leaves kOpening
  bool stopping = false;
  MusicPtr music;
  // What `music` was opened from: restarting the same unchanged file rewinds
  // the open stream instead of opening it again.
  fs::path music_file;
  FileStamp music_stamp;
  std::vector<ChunkPtr> chunks;           // by mixer channel
  std::map<int, SlotStream> slot_stream;  // slot -> its last stream
  std::map<fs::path, KeptSound> kept;
  std::size_t kept_bytes = 0;
  std::deque<DecodeJob> jobs;
  std::uint64_t last_job = 0;
  std::uint64_t pending_stream = 0;  // the job that will start the stream, if any
  std::thread worker;

  ~Device() {
    {
      const std::lock_guard<std::mutex> lock(mutex);
      stopping = true;
    }
    changed.notify_all();
    if (worker.joinable()) {
      worker.join();
    }
    if (state == State::kOpen) {
      mix->HaltMusic();
      music.reset();
      mix->HaltChannel(-1);
      chunks.clear();
      kept.clear();
      mix->CloseAudio();
      mix->Quit();
      mix->QuitSubSystem(SDL_INIT_AUDIO);
    }
  }

  // Called by the worker alone, before anything else uses `mix`.
  bool OpenDevice() {
    const MixerLibrary* const library = OpenMixerLibrary();
    if (library == nullptr) {
      return false;
    }
    // SDL would turn SIGINT and SIGTERM into events that nobody reads here,
    // and the program could no longer be stopped the usual way.
    library->SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (library->InitSubSystem(SDL_INIT_AUDIO) != 0) {
      return false;
    }
    library->Init(MIX_INIT_MP3 | MIX_INIT_OGG);
    if (library->OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, kChannelsOut, kBufferSamples) != 0) {
      library->Quit();
      library->QuitSubSystem(SDL_INIT_AUDIO);
      return false;
    }
    mix = library;  // channels are allocated with the first sound
    return true;
  }

  bool open() const { return state == State::kOpen; }

  // Opens `file` as the streamed music unless it is open already.
  bool OpenMusic(const fs::path& file) {
    const auto stamp = StampOf(file);
    if (!stamp) {
      return false;
    }
    if (music && file == music_file && *stamp == music_stamp) {
      return true;
    }
    MusicPtr opened = LoadMusic(*mix, OpenForMixer(*mix, file, kStreamedFileByteLimit));
    if (!opened) {
      return false;
    }
    music = std::move(opened);  // the previous piece has ended
    music_file = file;
    music_stamp = *stamp;
    return true;
  }

  int FreeChannel() {
    for (std::size_t channel = 0; channel < chunks.size(); ++channel) {
      if (mix->Playing(static_cast<int>(channel)) == 0) {
        return static_cast<int>(channel);
      }
    }
    const int added = static_cast<int>(chunks.size());
    chunks.resize(std::max<std::size_t>(kInitialMixChannels, chunks.size() * 2));
    mix->AllocateChannels(static_cast<int>(chunks.size()));
    return added;
  }

  void StartOnChannel(int slot, ChunkPtr chunk, bool loop) {
    const int channel = FreeChannel();
    // A slot whose stream ended on this channel must not stop the new one.
    for (auto it = slot_stream.begin(); it != slot_stream.end();) {
      const bool same =
          it->second.kind == SlotStream::Kind::kChannel && it->second.channel == channel;
      it = same ? slot_stream.erase(it) : std::next(it);
    }
    auto& held = chunks[static_cast<std::size_t>(channel)];
    held = std::move(chunk);
    if (mix->PlayChannelTimed(channel, held.get(), loop ? -1 : 0, -1) == channel) {
      slot_stream[slot] = SlotStream{SlotStream::Kind::kChannel, channel, 0};
    }
  }

  // The kept decoded sound of `file`, while the file is unchanged.
  ChunkPtr KeptChunk(const fs::path& file) const {
    const auto it = kept.find(file);
    if (it == kept.end() || !it->second.chunk) {
      return nullptr;
    }
    const auto stamp = StampOf(file);
    return stamp && *stamp == it->second.stamp ? it->second.chunk : nullptr;
  }

  void Enqueue(int slot, const fs::path& file, bool loop, bool stream = false) {
    DecodeJob job{++last_job, slot, file, loop, stream};
    if (slot >= 0) {
      slot_stream[slot] = SlotStream{SlotStream::Kind::kPending, -1, job.id};
    }
    if (stream) {
      pending_stream = job.id;
      jobs.push_front(std::move(job));  // music starts before sounds are decoded
    } else {
      jobs.push_back(std::move(job));
    }
    changed.notify_all();
  }

  // The streamed music plays, or will once its pending start is done.
  bool MusicTaken() const { return pending_stream != 0 || (open() && mix->PlayingMusic() != 0); }

  // The slot lets go of its stream; a pending start is called off.
  void Forget(std::map<int, SlotStream>::iterator it) {
    if (it->second.kind == SlotStream::Kind::kPending && it->second.job == pending_stream) {
      pending_stream = 0;
    }
    slot_stream.erase(it);
  }

  bool PendingFor(const DecodeJob& job) const {
    const auto it = slot_stream.find(job.slot);
    return it != slot_stream.end() && it->second.kind == SlotStream::Kind::kPending &&
           it->second.job == job.id;
  }

  // Starts the stream of a job taken from the queue. The music object is the
  // worker's alone, so the lock is left while the decoder is set up; a Stop
  // meanwhile is honoured when the lock is taken again.
  void StartStream(std::unique_lock<std::mutex>& lock, const DecodeJob& job) {
    if (!PendingFor(job)) {
      return;  // stopped or replaced before it started
    }
    lock.unlock();
    const bool started = OpenMusic(job.file) && mix->PlayMusic(music.get(), -1) == 0;
    lock.lock();
    if (!PendingFor(job)) {
      if (started && pending_stream == 0 && !StreamedSlot()) {
        mix->HaltMusic();
      }
      return;
    }
    pending_stream = 0;
    slot_stream.erase(job.slot);
    if (!started) {
      return;
    }
    for (auto it = slot_stream.begin(); it != slot_stream.end();) {
      const bool streamed = it->second.kind == SlotStream::Kind::kStreamed;
      it = streamed ? slot_stream.erase(it) : std::next(it);
    }
    slot_stream[job.slot] = SlotStream{SlotStream::Kind::kStreamed, -1, 0};
  }

  bool StreamedSlot() const {
    return std::any_of(slot_stream.begin(), slot_stream.end(), [](const auto& held) {
      return held.second.kind == SlotStream::Kind::kStreamed;
    });
  }

  void Finish(const DecodeJob& job, const ChunkPtr& chunk, const std::optional<FileStamp>& stamp) {
    const auto keep = kept.find(job.file);
    if (keep != kept.end() && chunk && stamp) {
      const std::size_t old_bytes = keep->second.chunk ? keep->second.chunk->alen : 0;
      const std::size_t bytes = chunk->alen;
      if (kept_bytes - old_bytes + bytes <= kKeptBytesLimit) {
        kept_bytes = kept_bytes - old_bytes + bytes;
        keep->second = KeptSound{chunk, *stamp};
      }
    }
    if (!PendingFor(job)) {
      return;  // stopped or replaced while it was decoded
    }
    slot_stream.erase(job.slot);
    if (chunk) {
      StartOnChannel(job.slot, chunk, job.loop);
    }
  }

  void Work() {
    const bool opened = OpenDevice();
    std::unique_lock<std::mutex> lock(mutex);
    state = opened ? State::kOpen : State::kUnavailable;
    changed.notify_all();
    if (!opened) {
      // What waited for the device will never sound.
      jobs.clear();
      slot_stream.clear();
      pending_stream = 0;
      return;
    }
    for (;;) {
      changed.wait(lock, [this] { return stopping || !jobs.empty(); });
      if (stopping) {
        return;
      }
      const DecodeJob job = std::move(jobs.front());
      jobs.pop_front();
      if (job.stream) {
        StartStream(lock, job);
        changed.notify_all();
        continue;
      }
      lock.unlock();
      std::optional<FileStamp> stamp;
      ChunkPtr chunk;
      try {
        stamp = StampOf(job.file);
        chunk = DecodeWhole(*mix, job.file);
      } catch (const std::exception&) {
        chunk = nullptr;  // out of memory, say: the sound does not play
      }
      lock.lock();
      Finish(job, chunk, stamp);
      changed.notify_all();
    }
  }
};

AudioOutput::AudioOutput() : device_(std::make_unique<Device>()) {
  device_->worker = std::thread([device = device_.get()] { device->Work(); });
}

AudioOutput::~AudioOutput() = default;

bool AudioOutput::available() const {
  Device& d = *device_;
  std::unique_lock<std::mutex> lock(d.mutex);
  d.changed.wait(lock, [&] { return d.state != Device::State::kOpening; });
  return d.open();
}

void AudioOutput::Play(int slot, const std::filesystem::path& file, bool loop) {
  Device& d = *device_;
  const std::lock_guard<std::mutex> lock(d.mutex);
  if (const auto held = d.slot_stream.find(slot); held != d.slot_stream.end()) {
    d.Forget(held);
  }
  if (d.state == Device::State::kUnavailable || file.empty()) {
    return;
  }
  if (loop && !d.MusicTaken()) {
    if (StampOf(file)) {
      d.Enqueue(slot, file, loop, true);
    }
    return;
  }
  if (ChunkPtr chunk = d.KeptChunk(file)) {
    d.StartOnChannel(slot, std::move(chunk), loop);
    return;
  }
  const auto stamp = StampOf(file);
  if (!stamp || stamp->size <= 0) {
    return;  // missing, special or empty: nothing to decode
  }
  d.Enqueue(slot, file, loop);
}

void AudioOutput::Stop(int slot) {
  Device& d = *device_;
  const std::lock_guard<std::mutex> lock(d.mutex);
  const auto it = d.slot_stream.find(slot);
  if (it == d.slot_stream.end()) {
    return;
  }
  if (it->second.kind == SlotStream::Kind::kStreamed) {
    d.mix->HaltMusic();
  } else if (it->second.kind == SlotStream::Kind::kChannel) {
    d.mix->HaltChannel(it->second.channel);
  }
  d.Forget(it);
}

void AudioOutput::KeepDecoded(const std::filesystem::path& file) {
  Device& d = *device_;
  const std::lock_guard<std::mutex> lock(d.mutex);
  if (d.state == Device::State::kUnavailable || d.kept.count(file) != 0) {
    return;
  }
  d.kept.emplace(file, KeptSound{});
  d.Enqueue(-1, file, false);
}

bool AudioOutput::IsPlaying(int slot) const {
  Device& d = *device_;
  std::unique_lock<std::mutex> lock(d.mutex);
  // A sound still being decoded is as good as started: wait for the outcome.
  d.changed.wait(lock, [&] {
    const auto it = d.slot_stream.find(slot);
    return it == d.slot_stream.end() || it->second.kind != SlotStream::Kind::kPending;
  });
  const auto it = d.slot_stream.find(slot);
  if (it == d.slot_stream.end()) {
    return false;
  }
  return it->second.kind == SlotStream::Kind::kStreamed ? d.mix->PlayingMusic() != 0
                                                        : d.mix->Playing(it->second.channel) != 0;
}

}  // namespace gamedata
