#include "player/ui/picture_prefetch.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <set>

#include "player/core/frame_files.h"

namespace player {

PicturePrefetch::PicturePrefetch(gamedata::GameFolder folder, std::size_t byte_budget)
    : folder_(std::move(folder)), byte_budget_(byte_budget) {}

PicturePrefetch::~PicturePrefetch() {
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  changed_.notify_all();
  if (worker_.joinable()) {
    worker_.join();
  }
}

// Started with the first request rather than with the program: a thread
// started while the sound library is being loaded waits for the loader.
void PicturePrefetch::StartWorker() {
  if (!worker_.joinable()) {
    worker_ = std::thread([this] { Work(); });
  }
}

PicturePrefetch::Key PicturePrefetch::KeyOf(const PictureJob& job) {
  return {job.file.string(), job.fit.area.width(), job.fit.area.height(), job.fit.stretched};
}

void PicturePrefetch::Prefetch(std::vector<std::string> frame_lines) {
  StartWorker();
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    lines_ = std::move(frame_lines);
    ++request_;
  }
  changed_.notify_all();
}

std::vector<QImage> PicturePrefetch::Pictures(const std::vector<PictureJob>& jobs,
                                              const std::function<void()>& meanwhile) {
  StartWorker();
  std::vector<QImage> results(jobs.size());
  std::vector<std::optional<Held>> taken(jobs.size());
  std::unique_lock<std::mutex> lock(mutex_);
  // One of them being decoded ahead right now: waiting costs less than
  // decoding it again.
  changed_.wait(lock, [&] {
    return !decoding_ || std::none_of(jobs.begin(), jobs.end(), [&](const PictureJob& job) {
      return KeyOf(job) == decoding_;
    });
  });
  for (std::size_t i = 0; i < jobs.size(); ++i) {
    if (const auto it = held_.find(KeyOf(jobs[i])); it != held_.end()) {
      held_bytes_ -= static_cast<std::size_t>(it->second.image.sizeInBytes());
      taken[i] = std::move(it->second);
      held_.erase(it);
    }
  }
  lock.unlock();
  Urgent urgent;
  urgent.jobs = &jobs;
  urgent.results = &results;
  for (std::size_t i = 0; i < jobs.size(); ++i) {
    if (taken[i] && gamedata::StampOf(jobs[i].file) == taken[i]->stamp) {
      results[i] = std::move(taken[i]->image);
    } else {
      urgent.indexes.push_back(i);
    }
  }
  urgent.back = urgent.indexes.size();
  lock.lock();
  urgent_ = std::move(urgent);
  changed_.notify_all();
  lock.unlock();
  try {
    meanwhile();
  } catch (...) {
    lock.lock();
    urgent_->back = urgent_->front;  // nothing more for the worker to start
    changed_.wait(lock, [this] { return urgent_->worker_decoding == 0; });
    urgent_.reset();
    throw;
  }
  lock.lock();
  while (UrgentLeft()) {
    const std::size_t index = urgent_->indexes[urgent_->front++];
    lock.unlock();
    QImage image;
    try {
      image = imaging::LoadPicture(jobs[index].file, jobs[index].fit);
    } catch (const std::exception&) {
      // Left empty: the frame shows the area without its picture.
    }
    lock.lock();
    results[index] = std::move(image);
  }
  // The worker writes into `results`: it must be done before they go.
  changed_.wait(lock, [this] { return urgent_->worker_decoding == 0; });
  urgent_.reset();
  return results;
}

void PicturePrefetch::DecodeUrgentFromBack(std::unique_lock<std::mutex>& lock) {
  const std::size_t index = urgent_->indexes[--urgent_->back];
  const PictureJob job = (*urgent_->jobs)[index];
  ++urgent_->worker_decoding;
  lock.unlock();
  QImage image;
  try {
    image = imaging::LoadPicture(job.file, job.fit);
  } catch (const std::exception&) {
    // Left empty: the frame shows the area without its picture.
  }
  lock.lock();
  (*urgent_->results)[index] = std::move(image);
  --urgent_->worker_decoding;
  changed_.notify_all();
}

void PicturePrefetch::WaitUntilIdle() {
  std::unique_lock<std::mutex> lock(mutex_);
  changed_.wait(lock, [this] { return served_ == request_ && !decoding_; });
}

std::size_t PicturePrefetch::held_bytes() const {
  const std::lock_guard<std::mutex> lock(mutex_);
  return held_bytes_;
}

void PicturePrefetch::LetGoAllBut(const std::vector<PictureJob>& jobs) {
  std::set<Key> needed;
  for (const PictureJob& job : jobs) {
    needed.insert(KeyOf(job));
  }
  for (auto it = held_.begin(); it != held_.end();) {
    if (needed.count(it->first) != 0) {
      ++it;
      continue;
    }
    held_bytes_ -= static_cast<std::size_t>(it->second.image.sizeInBytes());
    it = held_.erase(it);
  }
}

void PicturePrefetch::Serve(std::unique_lock<std::mutex>& lock, std::uint64_t request,
                            const std::vector<std::string>& lines) {
  const auto superseded = [&] { return stopping_ || request != request_; };
  lock.unlock();
  std::vector<PictureJob> jobs;
  for (const std::string& line : lines) {
    const std::vector<PictureJob> frame_jobs = PicturesToDecode(PicturesOfFrame(folder_, line));
    jobs.insert(jobs.end(), frame_jobs.begin(), frame_jobs.end());
  }
  lock.lock();
  if (superseded()) {
    return;
  }
  LetGoAllBut(jobs);
  for (const PictureJob& job : jobs) {
    while (UrgentLeft()) {
      DecodeUrgentFromBack(lock);  // what is wanted now comes first
    }
    const Key key = KeyOf(job);
    if (superseded() || held_bytes_ >= byte_budget_) {
      break;
    }
    if (held_.count(key) != 0) {
      continue;
    }
    decoding_ = key;
    lock.unlock();
    const auto stamp = gamedata::StampOf(job.file);
    QImage image = imaging::LoadPicture(job.file, job.fit);
    lock.lock();
    decoding_.reset();
    changed_.notify_all();
    const auto bytes = static_cast<std::size_t>(image.sizeInBytes());
    if (!image.isNull() && stamp && !superseded() && held_bytes_ + bytes <= byte_budget_) {
      held_.emplace(key, Held{std::move(image), *stamp});
      held_bytes_ += bytes;
    }
  }
}

void PicturePrefetch::Work() {
  // Decoding ahead must not take a core from the click being answered: on a
  // machine with few cores the scheduler would otherwise share it evenly.
  setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), 10);
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    changed_.wait(lock, [this] { return stopping_ || served_ != request_ || UrgentLeft(); });
    if (stopping_) {
      return;
    }
    if (UrgentLeft()) {
      DecodeUrgentFromBack(lock);
      continue;
    }
    const std::uint64_t request = request_;
    const std::vector<std::string> lines = lines_;
    try {
      Serve(lock, request, lines);
    } catch (const std::exception&) {
      // Decoding ahead is a help only: whatever failed is decoded when shown.
      if (!lock.owns_lock()) {
        lock.lock();
      }
      decoding_.reset();
    }
    if (request == request_) {
      served_ = request;
    }
    changed_.notify_all();
  }
}

}  // namespace player
