#pragma once

#include <QApplication>

#include <functional>
#include <string>

namespace player {

// The player's QApplication: an exception that leaves any event handler (a
// paint, a key, a timer) is caught here and handed to `on_failure` with its
// reason, instead of ending the program without a word.
class GuardedApplication : public QApplication {
  Q_OBJECT

 public:
  GuardedApplication(int& argc, char** argv);

  void SetFailureHandler(std::function<void(const std::string& reason)> on_failure) {
    on_failure_ = std::move(on_failure);
  }
  bool notify(QObject* receiver, QEvent* event) override;

 private:
  std::function<void(const std::string& reason)> on_failure_;
};

}  // namespace player
