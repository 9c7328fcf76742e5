/*
 * Wraps Qt's event delivery so that an exception escaping any handler becomes a reason string
 * passed to the failure handler.
 */
#include "player/ui/guarded_application.h"

#include <new>
#include <stdexcept>

#include "player/core/messages.h"

namespace player {

GuardedApplication::GuardedApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool GuardedApplication::notify(QObject* receiver, QEvent* event) {
  std::string reason;
  try {
    return QApplication::notify(receiver, event);
  } catch (const std::bad_alloc&) {
    reason = messages::kOutOfMemory;
  } catch (const std::exception& error) {
    reason = std::string(messages::kInternalError) + " (" + error.what() + ")";
  } catch (...) {
    reason = messages::kInternalError;
  }
  // With no handler set, the failure is dropped; false reports the event as not handled.
  if (on_failure_) {
    on_failure_(reason);
  }
  return false;
}

}  // namespace player
