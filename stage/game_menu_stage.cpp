/*
 * Builds the game menu screen as a widget tree. A full-stage PictureView background holds, for
 * each of the five menu items, a picture label and a transparent HoverLabel click area of the same
 * bounds, plus a dotted keyboard marker frame and a points label. MenuItemBounds places the item
 * pictures: it centres them horizontally and takes the top edge from the MenuItems table. A null
 * picture falls back to BuiltInMenuButton. The marker follows the marked item when its picture is
 * replaced, and hides when that item is hidden.
 */
#include "stage/game_menu_stage.h"

#include <QFrame>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>

#include "gamedata/game_folder.h"
#include "stage/hover_label.h"
#include "stage/picture_view.h"
#include "stage/qt_support.h"

namespace stage {

namespace names = gamedata::names;

// Indexed by MenuItem; the tops step by 40 pixels from 384 to 544, in menu order.
const std::array<MenuItemDesign, kMenuItemCount>& MenuItems() {
  static const std::array<MenuItemDesign, kMenuItemCount> items = {{
      {"Image6", names::kMenuContinue, "Продолжить", 384},
      {"Image2", names::kMenuNewGame, "Новая игра", 424},
      {"Image5", names::kMenuSave, "Сохранить", 464},
      {"Image3", names::kMenuLoad, "Загрузить", 504},
      {"Image4", names::kMenuExit, "Выход", 544},
  }};
  return items;
}

QRect MenuItemBounds(MenuItem item, const QSize& size) {
  // For the 177-wide built-in button, 400 - 88.5 = 311.5 rounds to the even 312. A 176-wide
  // picture gives exactly 312, and a 175-wide one gives 312.5, which also becomes 312.
  const int left = RoundHalfEven(kStageSize.width() / 2.0 - size.width() / 2.0);
  return QRect(QPoint(left, MenuItems()[item].top), size);
}

QImage BuiltInMenuButton(const QString& caption) {
  // Format_RGB32 has no alpha, so the gradient fill below covers every pixel.
  QImage image(177, 25, QImage::Format_RGB32);
  QPainter painter(&image);
  QLinearGradient gradient(0, 0, 0, image.height());
  gradient.setColorAt(0.0, QColor(236, 241, 248));
  gradient.setColorAt(1.0, QColor(182, 198, 220));
  painter.fillRect(image.rect(), gradient);
  painter.setPen(QColor(128, 150, 182));
  // Shrunk by one on the right and bottom so that the one-pixel outline falls on the last column
  // and row rather than outside the image.
  painter.drawRect(image.rect().adjusted(0, 0, -1, -1));
  painter.setPen(QColor(16, 56, 168));
  painter.setFont(ClassicFont(13, true));
  painter.drawText(image.rect(), Qt::AlignCenter, caption);
  return image;
}

GameMenuStage::GameMenuStage(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("GameMenuStage"));
  resize(kStageSize);

  // Every item widget, the marker and the points label are children of the background, so they
  // move and paint with it.
  background_ = new PictureView(this);
  background_->setObjectName(QStringLiteral("Image1"));
  background_->setGeometry(QRect(QPoint(0, 0), kStageSize));

  for (int i = 0; i < kMenuItemCount; ++i) {
    const QString caption = QString::fromUtf8(MenuItems()[i].caption);
    auto* picture = new QLabel(background_);
    picture->setObjectName(QString::fromLatin1(MenuItems()[i].picture_name));
    // A game's own picture has no text a screen reader could read.
    picture->setAccessibleName(caption);
    pictures_[i] = picture;

    // Created after its picture, so as a later sibling it lies above that picture and receives the
    // mouse.
    auto* area = new HoverLabel(background_);
    area->setAccessibleName(caption);
    area->setCursor(Qt::PointingHandCursor);
    connect(area, &HoverLabel::entered, this, &GameMenuStage::hovered);
    // The lambda captures the loop index, so the signal carries the item's MenuItem value as an
    // int.
    connect(area, &HoverLabel::clicked, this, [this, i] { emit itemClicked(i); });
    click_areas_[i] = area;
    // Starts each item on the built-in button; this also gives the picture and the click area
    // their first geometry. marked_ is still -1 here, so no marker is placed.
    SetItemPicture(static_cast<MenuItem>(i), QImage());
  }

  marker_ = new QFrame(background_);
  marker_->setObjectName(QStringLiteral("KeyboardMarker"));
  // The marker lies over the click areas, so it lets the mouse through to them.
  marker_->setAttribute(Qt::WA_TransparentForMouseEvents);
  marker_->setStyleSheet(QStringLiteral("#KeyboardMarker { border: 2px dotted yellow; }"));
  marker_->hide();

  // Only entered is connected; no click on the points label is handled.
  points_ = new HoverLabel(background_);
  points_->setFont(ClassicFont(13, true));
  points_->move(8, 8);
  connect(points_, &HoverLabel::entered, this, &GameMenuStage::hovered);
}

void GameMenuStage::SetBackground(const QImage& picture, const QColor& colour) {
  background_->SetBackgroundColour(colour);
  background_->SetPicture(picture);
}

void GameMenuStage::SetItemPicture(MenuItem item, const QImage& picture) {
  const QImage shown =
      picture.isNull() ? BuiltInMenuButton(QString::fromUtf8(MenuItems()[item].caption)) : picture;
  // The bounds come from the size actually shown, so a replacement picture of another size is
  // centred again.
  const QRect bounds = MenuItemBounds(item, shown.size());
  pictures_[item]->setPixmap(QPixmap::fromImage(shown));
  pictures_[item]->setGeometry(bounds);
  // The click area is the picture's transparent twin.
  click_areas_[item]->setGeometry(bounds);
  // Re-places the frame so it keeps surrounding the item after its size changed.
  if (marked_ == item) {
    MarkItem(item);
  }
}

bool GameMenuStage::item_visible(MenuItem item) const {
  // isHidden reflects only this label's own hiding, so the answer does not depend on whether the
  // stage itself is shown.
  return !pictures_[item]->isHidden();
}

void GameMenuStage::MarkItem(int item) {
  // Any value out of range, kMenuItemCount included, clears the mark.
  marked_ = item >= 0 && item < kMenuItemCount ? item : -1;
  if (marked_ < 0) {
    marker_->hide();
    return;
  }
  // For the built-in Continue button at (312, 384, 177 x 25) this gives a frame at (308, 381, 185
  // x 31).
  marker_->setGeometry(pictures_[marked_]->geometry().adjusted(-4, -3, 4, 3));
  marker_->show();
  // Raised so the frame is drawn above the pictures and click areas, and above the points label
  // created after it.
  marker_->raise();
}

void GameMenuStage::SetItemVisible(MenuItem item, bool visible) {
  pictures_[item]->setVisible(visible);
  click_areas_[item]->setVisible(visible);
  // Hiding clears the mark, but showing the item again does not restore it.
  if (!visible && marked_ == item) {
    MarkItem(-1);
  }
}

void GameMenuStage::SetPoints(const QString& text, const QColor& colour, bool visible) {
  points_->SetTextColour(colour);
  points_->setVisible(visible);
  SetPointsText(text);
}

void GameMenuStage::SetPointsText(const QString& text) {
  points_->setText(text);
  // The label has no layout, so without adjustSize a longer text would be clipped to its old size.
  points_->adjustSize();
}

}  // namespace stage
