/*
 * A Messenger that tells refusals in a small tool window which does not block, and uses a modal
 * box for ShowBox. The window is a background picture drawn once in code with a label over it.
 * Both ignore the mouse, so every click reaches the window's own mousePressEvent, which hides it.
 * Each ShowMessage replaces the text, wraps it into lines, centres the window on the desktop and
 * raises it.
 */
#include "editor/shell/message_window.h"

#include <QLabel>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>

#include "editor/model/message_lines.h"
#include "editor/widgets/dialogs.h"
#include "editor/widgets/window_helpers.h"
#include "stage/qt_support.h"

namespace editor {

namespace {

// One size for the window, its background label and the picture painted for it.
constexpr QSize kSize(400, 100);

// The window's own background: a pale band with a round warning sign.
QPixmap BackgroundPicture() {
  QPixmap picture(kSize);
  QPainter painter(&picture);
  QLinearGradient gradient(0, 0, 0, kSize.height());
  gradient.setColorAt(0, QColor(255, 251, 240));
  gradient.setColorAt(1, QColor(235, 225, 200));
  // The gradient covers the whole pixmap, which starts unfilled.
  painter.fillRect(picture.rect(), gradient);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(QColor(160, 110, 20), 3));
  painter.setBrush(QColor(250, 200, 60));
  painter.drawEllipse(QRect(18, 22, 52, 52));
  painter.setPen(QPen(QColor(90, 60, 10), 6, Qt::SolidLine, Qt::RoundCap));
  painter.drawLine(44, 34, 44, 54);
  painter.drawPoint(44, 64);
  return picture;
}

}  // namespace

MessageWindow::MessageWindow(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("MessageWindow"));
  setWindowTitle(QStringLiteral("Сообщение"));
  setFixedSize(kSize);
  // Opacity 240 of 255, about 0.94.
  setWindowOpacity(240.0 / 255.0);
  setCursor(Qt::PointingHandCursor);

  auto* background = new QLabel(this);
  background->setObjectName(QStringLiteral("Image1"));
  background->setGeometry(QRect(QPoint(0, 0), kSize));
  background->setPixmap(BackgroundPicture());
  // Lets clicks pass through to the window, which closes on any press.
  background->setAttribute(Qt::WA_TransparentForMouseEvents);

  label_ = new QLabel(QStringLiteral("Текст ошибки"), this);
  label_->setObjectName(QStringLiteral("Label1"));
  label_->setGeometry(83, 16, 302, 65);
  label_->setFont(stage::ClassicFont(11));
  label_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  // Plain text, so characters in a message are never read as markup.
  label_->setTextFormat(Qt::PlainText);
  label_->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void MessageWindow::ShowMessage(const std::string& text) {
  QStringList lines;
  for (const std::string& line : BreakMessageLines(text)) {
    lines << QString::fromStdString(line);
  }
  // BreakMessageLines splits the text into lines, which are joined with newlines for the label.
  label_->setText(lines.join(QLatin1Char('\n')));
  CentreOnDesktop(*this);
  show();
  raise();
}

void MessageWindow::ShowBox(const std::string& text) {
  ModalDialogs().Inform(parentWidget(), QString::fromStdString(text));
}

QString MessageWindow::text() const {
  return label_->text();
}

void MessageWindow::mousePressEvent(QMouseEvent* event) {
  // Any button closes the window; the press is accepted so it goes no further.
  hide();
  event->accept();
}

}  // namespace editor
