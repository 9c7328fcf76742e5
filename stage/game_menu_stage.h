#pragma once

#include <QColor>
#include <QImage>
#include <QRect>
#include <QString>
#include <QWidget>

#include <array>
#include <string_view>

class QLabel;

namespace stage {

class HoverLabel;
class PictureView;

// The game menu's five items, in menu order.
enum MenuItem : int {
  kMenuContinue,
  kMenuNewGame,
  kMenuSave,
  kMenuLoad,
  kMenuExit,
  kMenuItemCount
};

struct MenuItemDesign {
  const char* picture_name;  // the picture's object name
  std::string_view file;     // its picture file in the game folder, in the format's spelling
  const char* caption;       // the caption of the built-in picture
  int top;                   // top edge on the 800 x 600 screen
};

const std::array<MenuItemDesign, kMenuItemCount>& MenuItems();

// Where a picture of `size` stands: centred in the 800-pixel menu, halves
// going to the even neighbour, at the item's top.
QRect MenuItemBounds(MenuItem item, const QSize& size);

// The menu's own 177 x 25 button picture, used where a game has no picture
// for an item: a light grey-blue gradient with the caption in blue.
QImage BuiltInMenuButton(const QString& caption);

// The game menu as the player shows it: the background picture `Image1`,
// the five item pictures with a transparent click area over each, and the
// points display. The player's menu window and the editor's menu preview
// are both made of it, so the two cannot disagree.
class GameMenuStage : public QWidget {
  Q_OBJECT

 public:
  explicit GameMenuStage(QWidget* parent = nullptr);

  void SetBackground(const QImage& picture, const QColor& colour);
  // A null picture shows the built-in button. The item is centred again.
  void SetItemPicture(MenuItem item, const QImage& picture);
  void SetItemVisible(MenuItem item, bool visible);
  void SetPoints(const QString& text, const QColor& colour, bool visible);
  void SetPointsText(const QString& text);
  bool item_visible(MenuItem item) const;

  // The item the keyboard is on, framed; -1: none, no frame.
  void MarkItem(int item);
  int marked_item() const { return marked_; }

  PictureView* background() const { return background_; }
  QLabel* picture(MenuItem item) const { return pictures_[item]; }
  HoverLabel* click_area(MenuItem item) const { return click_areas_[item]; }
  HoverLabel* points() const { return points_; }

 signals:
  void itemClicked(int item);
  // The mouse entered an item's click area or the points display.
  void hovered();

 private:
  PictureView* background_ = nullptr;
  HoverLabel* points_ = nullptr;
  std::array<QLabel*, kMenuItemCount> pictures_{};
  std::array<HoverLabel*, kMenuItemCount> click_areas_{};
  QWidget* marker_ = nullptr;
  int marked_ = -1;
};

}  // namespace stage
