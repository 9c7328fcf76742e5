#include "gamedata/audio_output.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <string>
#include <thread>

#include "tests/support/temp_folder.h"

namespace gamedata {
namespace {

using testing_support::TempFolder;
namespace fs = std::filesystem;

const fs::path kData = RAZVILKA_TEST_DATA_DIR;

// A mono 16-bit WAV file of `millis` milliseconds of a square wave.
std::string WavBytes(int millis, std::uint32_t rate = 22050) {
  const std::uint32_t samples = rate * static_cast<std::uint32_t>(millis) / 1000;
  std::string bytes;
  const auto put = [&](std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i) {
      bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
    }
  };
  bytes += "RIFF";
  put(36 + samples * 2, 4);
  bytes += "WAVEfmt ";
  put(16, 4);
  put(1, 2);
  put(1, 2);
  put(rate, 4);
  put(rate * 2, 4);
  put(2, 2);
  put(16, 2);
  bytes += "data";
  put(samples * 2, 4);
  for (std::uint32_t i = 0; i < samples; ++i) {
    put((i / 50) % 2 ? 0x2000 : 0xE000, 2);
  }
  return bytes;
}

// Waits for a sound to end; the sound device plays in real time.
bool StopsWithin(const AudioOutput& audio, int slot, std::chrono::milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < deadline) {
    if (!audio.IsPlaying(slot)) {
      return true;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

class AudioOutputTest : public testing::Test {
 protected:
  static void SetUpTestSuite() { audio_ = new AudioOutput(); }
  static void TearDownTestSuite() {
    delete audio_;
    audio_ = nullptr;
  }
  void SetUp() override {
    if (std::string(std::getenv("SDL_AUDIODRIVER") ? std::getenv("SDL_AUDIODRIVER") : "") !=
        "dummy") {
      GTEST_SKIP() << "runs on the dummy sound driver";
    }
    ASSERT_TRUE(audio_->available());
    folder_.WriteBytes("short.mp3", WavBytes(100));  // a WAV under an MP3 name
  }
  void TearDown() override {
    for (int slot = 0; slot < 8; ++slot) {
      audio_->Stop(slot);
    }
  }

  static AudioOutput* audio_;  // the device opens once per program
  TempFolder folder_;
};

AudioOutput* AudioOutputTest::audio_ = nullptr;

TEST_F(AudioOutputTest, RecognisesTheFormatFromTheContent) {
  fs::copy_file(kData / "tone.ogg", folder_ / "ogg data.mp3");
  fs::copy_file(kData / "tone.mp3", folder_ / "mp3 data.wav");
  const fs::path files[] = {folder_ / "short.mp3", folder_ / "ogg data.mp3",
                            folder_ / "mp3 data.wav"};
  int slot = 0;
  for (const auto& file : files) {
    audio_->Play(slot, file, true);
    EXPECT_TRUE(audio_->IsPlaying(slot)) << file;
    ++slot;
  }
}

TEST_F(AudioOutputTest, ASoundPlaysOnceAndMusicLoops) {
  audio_->Play(0, folder_ / "short.mp3", false);
  audio_->Play(1, folder_ / "short.mp3", true);
  EXPECT_TRUE(audio_->IsPlaying(0));
  EXPECT_TRUE(StopsWithin(*audio_, 0, std::chrono::seconds(5)));
  std::this_thread::sleep_for(std::chrono::milliseconds(250));
  EXPECT_TRUE(audio_->IsPlaying(1));
  audio_->Stop(1);
  EXPECT_FALSE(audio_->IsPlaying(1));
}

TEST_F(AudioOutputTest, SlotsPlayBesideEachOther) {
  for (int slot = 0; slot < 5; ++slot) {
    audio_->Play(slot, folder_ / "short.mp3", true);
  }
  audio_->Stop(2);
  for (int slot = 0; slot < 5; ++slot) {
    EXPECT_EQ(audio_->IsPlaying(slot), slot != 2) << slot;
  }
  // The first is streamed, the others decoded: stopping either kind alone.
  audio_->Stop(0);
  EXPECT_FALSE(audio_->IsPlaying(0));
  EXPECT_TRUE(audio_->IsPlaying(1));
  audio_->Play(0, folder_ / "short.mp3", true);
  EXPECT_TRUE(audio_->IsPlaying(0));
  EXPECT_TRUE(audio_->IsPlaying(1));
}

TEST_F(AudioOutputTest, MissingEmptyOrGarbageFilesLeaveTheSlotEmpty) {
  folder_.WriteBytes("empty.mp3", "");
  folder_.WriteBytes("garbage.mp3", std::string(4096, '\x5A'));
  for (const char* name : {"missing.mp3", "empty.mp3", "garbage.mp3"}) {
    audio_->Play(3, folder_ / "short.mp3", true);
    audio_->Play(3, folder_ / name, true);
    EXPECT_FALSE(audio_->IsPlaying(3)) << name;
  }
}

TEST_F(AudioOutputTest, StoppingAnEmptyOrFinishedSlotDoesNothing) {
  audio_->Stop(7);
  audio_->Play(4, folder_ / "short.mp3", false);
  ASSERT_TRUE(StopsWithin(*audio_, 4, std::chrono::seconds(5)));
  audio_->Play(5, folder_ / "short.mp3", true);  // may reuse the finished channel
  audio_->Stop(4);
  EXPECT_TRUE(audio_->IsPlaying(5));
}

TEST_F(AudioOutputTest, SpecialFilesAreNeverWaitedOn) {
  ASSERT_EQ(::mkfifo((folder_ / "fifo.mp3").c_str(), 0644), 0);
  for (const bool loop : {false, true}) {
    audio_->Play(0, folder_ / "fifo.mp3", loop);
    EXPECT_FALSE(audio_->IsPlaying(0)) << loop;
  }
  audio_->Play(1, "/dev/zero", false);
  EXPECT_FALSE(audio_->IsPlaying(1));
  audio_->Play(2, fs::path(), false);
  EXPECT_FALSE(audio_->IsPlaying(2));
}

// Decoded whole, a sound is held as samples: a long one (here 7 minutes at
// a low rate, a small file) is not decoded, though it may still stream.
TEST_F(AudioOutputTest, ASoundTooLongToHoldIsNotDecoded) {
  folder_.WriteBytes("long.wav", WavBytes(7 * 60 * 1000, 2000));
  audio_->Play(0, folder_ / "short.mp3", true);  // the stream is taken
  audio_->Play(1, folder_ / "long.wav", false);
  EXPECT_FALSE(audio_->IsPlaying(1));
  audio_->Play(2, folder_ / "long.wav", true);
  EXPECT_FALSE(audio_->IsPlaying(2));
  audio_->Stop(0);
  audio_->Play(3, folder_ / "long.wav", true);  // streamed, it plays
  EXPECT_TRUE(audio_->IsPlaying(3));

  folder_.WriteBytes("big.wav", WavBytes(100));
  ASSERT_EQ(::truncate((folder_ / "big.wav").c_str(), 17 * 1024 * 1024), 0);
  audio_->Play(4, folder_ / "big.wav", false);
  EXPECT_FALSE(audio_->IsPlaying(4));
}

TEST_F(AudioOutputTest, KeptSoundsPlayAgainAndFollowChangesOfTheirFile) {
  const fs::path click = folder_ / "click.mp3";
  folder_.WriteBytes("click.mp3", WavBytes(300));
  audio_->KeepDecoded(click);
  audio_->KeepDecoded(click);
  for (int round = 0; round < 3; ++round) {
    audio_->Stop(6);
    audio_->Play(6, click, false);
    EXPECT_TRUE(audio_->IsPlaying(6)) << round;
  }
  // The same name with other content: the kept sound is no longer it.
  audio_->Stop(6);
  std::this_thread::sleep_for(std::chrono::milliseconds(20));  // a new modification time
  folder_.WriteBytes("click.mp3", std::string(4096, '\x5A'));
  audio_->Play(6, click, false);
  EXPECT_FALSE(audio_->IsPlaying(6));
}

TEST_F(AudioOutputTest, AStopBeforeTheDecodingEndsKeepsTheSoundSilent) {
  folder_.WriteBytes("long.wav", WavBytes(3000));
  audio_->Play(0, folder_ / "long.wav", false);
  audio_->Stop(0);
  EXPECT_FALSE(audio_->IsPlaying(0));
  // Whatever was decoded for slot 0 must not start now on slot 0's behalf.
  audio_->Play(1, folder_ / "short.mp3", false);
  ASSERT_TRUE(audio_->IsPlaying(1));
  EXPECT_FALSE(audio_->IsPlaying(0));
}

TEST_F(AudioOutputTest, LeavesTheStopSignalsToTheProgram) {
  for (const int signal : {SIGTERM, SIGINT}) {
    struct sigaction action {};
    ASSERT_EQ(::sigaction(signal, nullptr, &action), 0);
    EXPECT_EQ(action.sa_handler, SIG_DFL) << signal;
  }
}

// The device opens on the worker: what is asked for before it is open waits
// for it and then plays.
TEST(AudioOutputOpening, WhatIsAskedForBeforeTheDeviceOpensStillPlays) {
  const char* driver = std::getenv("SDL_AUDIODRIVER");
  if (driver == nullptr || std::string(driver) != "dummy") {
    GTEST_SKIP() << "runs on the dummy sound driver";
  }
  TempFolder folder;
  folder.WriteBytes("long.wav", WavBytes(44100));
  AudioOutput audio;
  audio.KeepDecoded(folder / "long.wav");
  audio.Play(0, folder / "long.wav", true);
  audio.Play(1, folder / "long.wav", false);
  EXPECT_TRUE(audio.IsPlaying(0));
  EXPECT_TRUE(audio.IsPlaying(1));
  EXPECT_TRUE(audio.available());
}

// Started with a sound driver that does not exist: every call is silent, and
// what was asked for while the device was still opening never waits for it.
TEST(AudioOutputWithoutDevice, EveryCallDoesNothing) {
  const char* driver = std::getenv("SDL_AUDIODRIVER");
  if (driver == nullptr || std::string(driver) != "no-such-driver") {
    GTEST_SKIP() << "runs without a sound device";
  }
  TempFolder folder;
  folder.WriteBytes("a.wav", WavBytes(100));
  AudioOutput audio;
  audio.KeepDecoded(folder / "a.wav");
  audio.Play(0, folder / "a.wav", true);
  audio.Play(1, folder / "a.wav", false);
  EXPECT_FALSE(audio.IsPlaying(0));
  EXPECT_FALSE(audio.IsPlaying(1));
  EXPECT_FALSE(audio.available());
  audio.Play(0, folder / "a.wav", true);
  EXPECT_FALSE(audio.IsPlaying(0));
  audio.Stop(0);
}

}  // namespace
}  // namespace gamedata
