#pragma once

#include <QImage>

#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "gamedata/file_io.h"
#include "gamedata/game_folder.h"
#include "player/ui/frame_pictures.h"

namespace player {

// Decodes ahead, on a worker thread, the pictures of the frames that one
// click can reach, so that the click presents from memory. It holds at most
// `byte_budget` bytes of decoded pictures. Pictures it does not hold, or
// whose file changed since, are decoded when asked for, the worker taking a
// share of them beside the asking thread.
class PicturePrefetch : public PictureSource {
 public:
  static constexpr std::size_t kDefaultByteBudget = 64 * 1024 * 1024;

  explicit PicturePrefetch(gamedata::GameFolder folder,
                           std::size_t byte_budget = kDefaultByteBudget);
  ~PicturePrefetch() override;
  PicturePrefetch(const PicturePrefetch&) = delete;
  PicturePrefetch& operator=(const PicturePrefetch&) = delete;

  // The frames on these lines of the frame list are the ones to have ready,
  // in this order of importance; pictures held for others are let go.
  void Prefetch(std::vector<std::string> frame_lines);
  // Hands held pictures over (they are then no longer held) and decodes the
  // others, the worker starting on them while `meanwhile` runs. Called from
  // one thread at a time.
  std::vector<QImage> Pictures(const std::vector<PictureJob>& jobs,
                               const std::function<void()>& meanwhile) override;

  // Waits until the pictures asked for are decoded, or the budget is spent.
  void WaitUntilIdle();
  std::size_t held_bytes() const;

 private:
  using Key = std::tuple<std::string, int, int, bool>;  // file, area, stretched
  struct Held {
    QImage image;
    gamedata::FileStamp stamp;
  };
  // Pictures wanted now: the asking thread takes them from the front, the
  // worker from the back.
  struct Urgent {
    const std::vector<PictureJob>* jobs = nullptr;
    std::vector<QImage>* results = nullptr;
    std::vector<std::size_t> indexes;
    std::size_t front = 0;
    std::size_t back = 0;
    int worker_decoding = 0;
  };

  static Key KeyOf(const PictureJob& job);
  void StartWorker();
  void Work();
  // One request: what its frames show, then each picture not held yet.
  void Serve(std::unique_lock<std::mutex>& lock, std::uint64_t request,
             const std::vector<std::string>& lines);
  void LetGoAllBut(const std::vector<PictureJob>& jobs);
  bool UrgentLeft() const { return urgent_ && urgent_->front < urgent_->back; }
  // The worker decodes the last picture wanted now that nobody has taken.
  void DecodeUrgentFromBack(std::unique_lock<std::mutex>& lock);

  const gamedata::GameFolder folder_;
  const std::size_t byte_budget_;

  mutable std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<std::string> lines_;
  std::uint64_t request_ = 0;  // counts the calls of Prefetch
  std::uint64_t served_ = 0;   // the last request served to its end
  std::map<Key, Held> held_;
  std::size_t held_bytes_ = 0;
  std::optional<Key> decoding_;  // what the worker decodes ahead right now
  std::optional<Urgent> urgent_;
  bool stopping_ = false;
  std::thread worker_;
};

}  // namespace player
