#include "picture_prefetch.h"

#include <set>

#include "frame_files.h"

namespace player {

PicturePrefetch::PicturePrefetch(gamedata::GameFolder folder, std::size_t byte_budget)
    : folder_(std::move(folder)), byte_budget_(byte_budget), worker_([this] { Work(); }) {}

PicturePrefetch::~PicturePrefetch() {
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  changed_.notify_all();
  worker_.join();
}

PicturePrefetch::Key PicturePrefetch::KeyOf(const PictureJob& job) {
  return {job.file.string(), job.fit.area.width(), job.fit.area.height(), job.fit.stretched};
}

void PicturePrefetch::Prefetch(std::vector<std::string> frame_lines) {
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    lines_ = std::move(frame_lines);
    ++request_;
  }
  changed_.notify_all();
}

QImage PicturePrefetch::Picture(const PictureJob& job) {
  const Key key = KeyOf(job);
  std::optional<Held> held;
  {
    std::unique_lock<std::mutex> lock(mutex_);
    // Already being decoded: waiting costs less than decoding it again.
    changed_.wait(lock, [&] { return decoding_ != key; });
    if (const auto it = held_.find(key); it != held_.end()) {
      held_bytes_ -= static_cast<std::size_t>(it->second.image.sizeInBytes());
      held = std::move(it->second);
      held_.erase(it);
    }
  }
  if (held && gamedata::StampOf(job.file) == held->stamp) {
    return held->image;
  }
  return imaging::LoadPicture(job.file, job.fit);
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
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    changed_.wait(lock, [this] { return stopping_ || served_ != request_; });
    if (stopping_) {
      return;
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
