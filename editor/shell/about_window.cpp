/*
 * Builds the fixed-size about window from absolutely placed children: the program icon, the name
 * and a three-line description, three rows of caption plus link, and a close button. Each link is
 * an AboutLink whose click is turned into the window's linkActivated signal, so the window itself
 * opens nothing. A freshly built link holds an empty QUrl, which is invalid, so clicks do nothing
 * until SetLinks hands out the addresses and sets the tool tips.
 */
#include "editor/shell/about_window.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

#include <functional>

#include "editor/shell/program_icon.h"
#include "editor/widgets/window_helpers.h"
#include "stage/qt_support.h"

namespace editor {

namespace {

// Layout in pixels: the text column starts after the 48-pixel icon, 12 + 48 + 12 = 72, and every
// caption spans from kMargin to kLinkLeft, 204 - 12 = 192 pixels.
constexpr int kMargin = 12;
constexpr int kTextLeft = 72;
constexpr int kLinkLeft = 204;
constexpr int kLineHeight = 20;

const QString kAuthorStyle = QStringLiteral("color: green;");
const QString kAddressStyle =
    QStringLiteral("color: navy; font-weight: bold; text-decoration: underline;");

// The label gets `parent` as its Qt parent and is deleted with it; callers keep the returned
// pointer only to name it.
QLabel* AddText(QWidget* parent, const QString& text, const QRect& place, bool bold = false) {
  auto* label = new QLabel(text, parent);
  label->setFont(stage::ClassicFont(16, bold));
  label->setGeometry(place);
  return label;
}

}  // namespace

// A label that hands out the address it holds when clicked.
class AboutLink : public QLabel {
 public:
  AboutLink(const QString& text, QWidget* parent) : QLabel(text, parent) {
    setCursor(Qt::PointingHandCursor);
  }
  QUrl address;
  std::function<void(const QUrl&)> on_click;

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override {
    // The click counts only when the button is released inside the label, so a press dragged off
    // it is dropped; with no handler or an invalid address nothing is handed out.
    if (on_click && address.isValid() && rect().contains(event->position().toPoint())) {
      on_click(address);
    }
    // The base handler still runs after the address has been handed out, so the label keeps
    // QLabel's own release handling.
    QLabel::mouseReleaseEvent(event);
  }
};

AboutWindow::AboutWindow(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("AboutWindow"));
  setWindowTitle(QStringLiteral("О программе"));
  setWindowIcon(ProgramIcon());
  setFixedSize(kClientSize);

  auto* picture = new QLabel(this);
  picture->setObjectName(QStringLiteral("Image1"));
  picture->setPixmap(ProgramIcon().pixmap(48, 48));
  picture->setGeometry(kMargin, kMargin, 48, 48);

  // With kClientSize 400 wide this gives 400 - 72 - 12 = 316 pixels for the name and description.
  const int text_width = width() - kTextLeft - kMargin;
  AddText(this, QStringLiteral("Развилка 1.1"), QRect(kTextLeft, 8, text_width, kLineHeight), true)
      ->setObjectName(QStringLiteral("ProgramName"));
  AddText(this,
          QStringLiteral("Создаёт текстовые игры с выбором\n"
                         "ответа: кадры, картинки, музыка —\n"
                         "без всякого программирования."),
          QRect(kTextLeft, 8 + kLineHeight, text_width, 3 * kLineHeight))
      ->setObjectName(QStringLiteral("Description"));

  // The description ends at 8 + 20 + 3 * 20 = 88, so the first link row starts 8 pixels below it
  // and the rows follow at 96, 116 and 136.
  const int links_top = 96;
  author_ = AddLink(QStringLiteral("Автор и программист:"), QStringLiteral("команда «Развилки»"),
                    links_top, kAuthorStyle);
  site_ = AddLink(QStringLiteral("Сайт:"), QStringLiteral("Справка/index.html"),
                  links_top + kLineHeight, kAddressStyle);
  forum_ = AddLink(QStringLiteral("Форум:"), QStringLiteral("Вопросы и ответы"),
                   links_top + 2 * kLineHeight, kAddressStyle);

  close_ = new QPushButton(QStringLiteral("Закрыть"), this);
  close_->setObjectName(QStringLiteral("CloseButton"));
  close_->setFont(stage::ClassicFont(16));
  // Anchored to the bottom right corner: x = 400 - 12 - 100 = 288 and y = 202 - 12 - 28 = 162.
  close_->setGeometry(width() - kMargin - 100, height() - kMargin - 28, 100, 28);
  connect(close_, &QPushButton::clicked, this, &QWidget::close);
}

AboutLink* AboutWindow::AddLink(const QString& caption, const QString& text, int top,
                                const QString& style) {
  AddText(this, caption, QRect(kMargin, top, kLinkLeft - kMargin, kLineHeight));
  auto* link = new AboutLink(text, this);
  link->setFont(stage::ClassicFont(16));
  link->setStyleSheet(style);
  // The link runs from 204 to within half a margin of the right edge: 400 - 204 - 6 = 190 pixels
  // wide.
  link->setGeometry(kLinkLeft, top, width() - kLinkLeft - kMargin / 2, kLineHeight);
  // The lambda captures the window; this is sound because the link is the window's child and is
  // destroyed with it.
  link->on_click = [this](const QUrl& address) { emit linkActivated(address); };
  return link;
}

QLabel* AboutWindow::author_link() const {
  return author_;
}
QLabel* AboutWindow::site_link() const {
  return site_;
}
QLabel* AboutWindow::forum_link() const {
  return forum_;
}

void AboutWindow::SetLinks(const QUrl& author, const QUrl& site, const QUrl& forum) {
  author_->address = author;
  site_->address = site;
  forum_->address = forum;
  // Each tool tip shows the address the link will hand out, so the author can see it before
  // clicking.
  for (AboutLink* link : {author_, site_, forum_}) {
    link->setToolTip(link->address.toDisplayString());
  }
}

void AboutWindow::Present() {
  PresentCentred(*this);
}

}  // namespace editor
