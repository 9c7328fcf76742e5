#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QRect>
#include <QWidget>

#include <array>
#include <vector>

#include "gamedata/frame_layout.h"
#include "gamedata/scene_objects.h"
#include "stage/qt_support.h"

namespace stage {

class HoverLabel;
class PictureView;
class StageObjectWidget;

// The dialog box `Image2` on the 800 x 600 game screen.
inline constexpr QRect kDialogBoxGeometry(0, 479, 800, 121);

// What the stage shows of a frame, all pictures decoded.
struct StageFrame {
  QImage background;  // null: the picture area shows the background colour
  bool dialog_visible = true;
  QImage dialog;  // null: the dialog box shows the background colour
  gamedata::FrameTexts texts;
  QColor text_colour = Qt::black;
  QColor highlight_colour = Qt::black;  // answers under the mouse
  QColor background_text_colour = Qt::white;
  QColor background_colour = Qt::black;
};

// One scene object as the stage shows it.
struct StageObject {
  gamedata::ObjectKind kind = gamedata::ObjectKind::kText;
  int number = 0;
  QRect geometry;
  // Text objects: one line on a transparent box, fitted to the text once the
  // box has taken `geometry`.
  QString text;
  QFont font;
  QColor colour = Qt::black;        // until the mouse first enters
  QColor hover_colour = Qt::black;  // while the mouse is over it
  QColor leave_colour = Qt::black;  // once the mouse has left
  // Picture objects: stretched over the box; a null picture leaves the box
  // empty and transparent, still taking presses.
  QImage picture;
  bool outline_when_empty = false;
};

// The 800 x 600 game screen of a frame, drawn the same way by the player and
// by the editor's frame window: the picture area `fon` with the background
// text `Label3` and the points `Label4`, the scene objects over them, and the
// dialog box `Image2` with the message `Label1` and the answers `Label11` to
// `Label14` on top of everything. It shows what it is given and reports what
// the mouse does; it decides nothing.
class FrameStage : public QWidget {
  Q_OBJECT

 public:
  // Text fields, as the editor numbers them.
  enum Field { kBackgroundText = 1, kMessage = 2, kAnswer1 = 3 };

  explicit FrameStage(QWidget* parent = nullptr);
  ~FrameStage() override;

  void ShowFrame(const StageFrame& frame);

  // Piecewise updates, for the editor's edits.
  void SetText(int field, const gamedata::LabelLayout& layout);  // field 1 to 6
  void SetTextColour(const QColor& colour);                      // message and answers
  void SetHighlightColour(const QColor& colour);                 // answers under the mouse
  void SetBackgroundTextColour(const QColor& colour);
  void SetBackgroundColour(const QColor& colour);  // window, picture area and dialog box
  void SetPictureAreaColour(const QColor& colour);
  void SetDialogBoxColour(const QColor& colour);
  void SetBackgroundPicture(const QImage& picture);
  void SetDialogPicture(const QImage& picture);
  void SetDialogVisible(bool visible);
  void SetPoints(const QString& text, const QColor& colour, bool visible);
  void SetPointsText(const QString& text);

  // The editor's preview shows a text label only while it has a text; the
  // player keeps every label, an empty answer being a hot spot one blank wide.
  void SetHideEmptyTexts(bool hide) { hide_empty_texts_ = hide; }
  // Hover colours change only while this is on (the editor turns it off
  // while an object is dragged).
  void SetHoverEnabled(bool enabled) { hover_enabled_ = enabled; }

  // Scene objects, in drawing order, lowest first. Widgets are reused from
  // call to call, since a press on one may lead to the next frame from inside
  // its own handler.
  void SetObjects(const std::vector<StageObject>& objects);
  int object_count() const { return shown_objects_; }
  const StageObject& object(int index) const;
  QWidget* object_widget(int index) const;
  void SetObjectGeometry(int index, const QRect& geometry);
  // A text object takes the text and font and fits its box to them.
  void SetObjectText(int index, const QString& text, const QFont& font);
  void SetObjectColours(int index, const QColor& colour, const QColor& hover_colour);
  void SetObjectPicture(int index, const QImage& picture);

  PictureView* background_view() const { return fon_; }
  PictureView* dialog_view() const { return dialog_; }
  // Whether the dialog box, and with it the message and the answers, shows.
  bool dialog_visible() const;
  HoverLabel* text_label(int field) const;  // field 1 to 6
  HoverLabel* points_label() const { return points_; }

 signals:
  void answerClicked(int answer);  // 1 to 4, a completed left click
  void dialogClicked();            // the dialog box or the message
  void objectPressed(int index, Qt::MouseButton button);
  void hoverEntered();  // an answer or a text object was entered
  // A right click on an object (its index) or elsewhere (-1).
  void contextMenuRequested(int object_index, const QPoint& global_position);

 protected:
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  void ApplyLayout(HoverLabel& label, const gamedata::LabelLayout& layout, bool answer);
  void ConnectHover(HoverLabel* answer);
  StageObjectWidget* ObjectWidget(std::size_t index);
  void FitObject(std::size_t index);

  PictureView* fon_ = nullptr;
  HoverLabel* background_text_ = nullptr;  // Label3
  HoverLabel* points_ = nullptr;           // Label4
  PictureView* dialog_ = nullptr;          // Image2
  HoverLabel* message_ = nullptr;          // Label1
  std::array<HoverLabel*, 4> answers_{};   // Label11 to Label14
  std::vector<StageObjectWidget*> object_widgets_;
  std::vector<StageObject> objects_;
  int shown_objects_ = 0;
  QColor text_colour_ = Qt::black;
  QColor highlight_colour_ = Qt::black;
  bool hide_empty_texts_ = false;
  bool hover_enabled_ = true;
};

}  // namespace stage
