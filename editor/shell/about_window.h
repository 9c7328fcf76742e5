#pragma once

#include <QUrl>
#include <QWidget>

class QLabel;
class QPushButton;

namespace editor {

class AboutLink;

// `AboutWindow`: the program's name, what it does, who made it and where to
// read more. The links are handed out as addresses to open; the window opens
// nothing itself.
class AboutWindow : public QWidget {
  Q_OBJECT

 public:
  static constexpr QSize kClientSize{400, 202};

  explicit AboutWindow(QWidget* parent = nullptr);

  // Where the author's name, "Сайт" and "Форум" lead.
  void SetLinks(const QUrl& author, const QUrl& site, const QUrl& forum);
  // Shows the window at the centre of the desktop, in front.
  void Present();

  QLabel* author_link() const;
  QLabel* site_link() const;
  QLabel* forum_link() const;
  QPushButton* close_button() const { return close_; }

 signals:
  void linkActivated(const QUrl& address);

 private:
  AboutLink* AddLink(const QString& caption, const QString& text, int top, const QString& style);

  AboutLink* author_ = nullptr;
  AboutLink* site_ = nullptr;
  AboutLink* forum_ = nullptr;
  QPushButton* close_ = nullptr;
};

}  // namespace editor
