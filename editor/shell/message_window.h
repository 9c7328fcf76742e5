#pragma once

#include <QWidget>

#include "editor/widgets/messenger.h"

class QLabel;

namespace editor {

// `MessageWindow`: a small, slightly transparent window above the others that
// tells the author why a command was refused; a click closes it. It does not
// stop the author: the command has ended when it shows.
class MessageWindow : public QWidget, public Messenger {
  Q_OBJECT

 public:
  explicit MessageWindow(QWidget* parent = nullptr);

  // `ShowMessageWindow`: replaces the text and shows the window.
  void ShowMessage(const std::string& text) override;
  // A modal box with one OK button, for the messages that must stop the author.
  void ShowBox(const std::string& text) override;

  QString text() const;

 protected:
  void mousePressEvent(QMouseEvent* event) override;

 private:
  QLabel* label_ = nullptr;
};

}  // namespace editor
