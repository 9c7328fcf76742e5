/*
 * Queues sound requests and information messages in the order they arrive, and hands each queue
 * over whole when it is taken, leaving it empty.
 */
#include "web/core/pending_output.h"

#include <utility>

namespace web {

void PendingOutput::Play(int slot, const std::filesystem::path& file, bool loop) {
  sounds_.push_back({slot, false, file.string(), loop});
}

void PendingOutput::Stop(int slot) {
  sounds_.push_back({slot, true, {}, false});
}

void PendingOutput::ShowInformation(const std::string& text) {
  messages_.push_back(text);
}

std::vector<SoundRequest> PendingOutput::TakeSounds() {
  return std::exchange(sounds_, {});
}

std::vector<std::string> PendingOutput::TakeMessages() {
  return std::exchange(messages_, {});
}

}  // namespace web
