/*
 * Pairs a drop-down list of frame lines with a red-cross button in one fixed-size widget. SetLines
 * fills the list with nothing selected, ShowAction and SetRandomLines only change what the list
 * shows, and only the author's own picks and clicks come out as frameChosen and cleared.
 */
#include "editor/widgets/frame_action_picker.h"
#include "editor/widgets/assistive_input.h"

#include <QComboBox>
#include <QPainter>
#include <QPixmap>
#include <QToolButton>

namespace editor {

namespace {

QIcon RedCross() {
  QPixmap picture(12, 12);
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(QColor(220, 0, 0), 2.4, Qt::SolidLine, Qt::RoundCap));
  painter.drawLine(QPointF(2, 2), QPointF(10, 10));
  painter.drawLine(QPointF(10, 2), QPointF(2, 10));
  return QIcon(picture);
}

// How a line shows in the list: each level below the top indents it.
QString DisplayedLine(const std::string& line) {
  QString shown = QString::fromStdString(line);
  // A line at depth 3, with two TABs, is shown indented by eight spaces.
  shown.replace(QLatin1Char('\t'), QStringLiteral("    "));
  return shown;
}

}  // namespace

FrameActionPicker::FrameActionPicker(const QString& combo_name, const QString& action,
                                     QWidget* parent)
    : QWidget(parent) {
  combo_ = new QComboBox(this);
  combo_->setObjectName(combo_name);
  combo_->setAccessibleName(action + QStringLiteral(": кадр"));
  combo_->setGeometry(0, 0, kComboWidth, kHeight);
  combo_->setPlaceholderText(QStringLiteral("Выберите кадр"));
  combo_->setMaxVisibleItems(20);
  clear_ = new QToolButton(this);
  clear_->setObjectName(combo_name + QStringLiteral("Clear"));
  clear_->setGeometry(kComboWidth + 2, 0, 21, kHeight);
  clear_->setIcon(RedCross());
  clear_->setAccessibleName(action + QStringLiteral(": сбросить кадр"));
  clear_->setToolTip(QStringLiteral("Сбросить кадр: действие возьмёт кадр из списка рандома"));
  clear_->setAutoRaise(false);
  // 150 for the list, a 2 pixel gap and the 21 pixel button give a fixed width of 173.
  setFixedSize(kComboWidth + 2 + 21, kHeight);
  TreatSelectionAsChoice(*combo_);
  // activated fires only on the author's pick, so selections set in code by SetLines or ShowAction
  // raise no frameChosen.
  connect(combo_, &QComboBox::activated, this, &FrameActionPicker::frameChosen);
  connect(clear_, &QToolButton::clicked, this, &FrameActionPicker::cleared);
}

void FrameActionPicker::SetLines(const std::vector<std::string>& lines) {
  combo_->clear();
  for (const std::string& line : lines) {
    // The shown text has spaces for TABs, while the item data keeps the line as given.
    combo_->addItem(DisplayedLine(line), QString::fromStdString(line));
  }
  combo_->setCurrentIndex(-1);
}

void FrameActionPicker::SetRandomLines(int lines) {
  if (lines <= 0) {
    combo_->setPlaceholderText(QStringLiteral("Выберите кадр"));
    return;
  }
  const int tens = lines % 100 / 10;
  const int ones = lines % 10;
  // Russian plural: 11 to 19 and endings 0 or 5 to 9 take "кадров", ending 1 takes "кадр", endings
  // 2 to 4 take "кадра"; 21 gives "случайно: 21 кадр", 12 gives "12 кадров" and 3 gives "3 кадра".
  const char* noun = tens == 1 || ones == 0 || ones >= 5 ? "кадров" : ones == 1 ? "кадр" : "кадра";
  combo_->setPlaceholderText(
      QStringLiteral("случайно: %1 %2").arg(lines).arg(QString::fromUtf8(noun)));
}

void FrameActionPicker::ShowAction(std::int32_t action) {
  // With 3 lines, an action of 3 is out of range and shows the placeholder, just as -1 does.
  combo_->setCurrentIndex(action >= 0 && action < combo_->count() ? action : -1);
}

}  // namespace editor
