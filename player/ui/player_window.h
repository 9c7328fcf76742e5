#pragma once

#include <QWidget>

#include <array>
#include <functional>
#include <vector>

#include "frame_view.h"
#include "gamedata/colour.h"
#include "gamedata/game_settings.h"

class QListWidget;

namespace player {

class HoverLabel;
class PictureView;

// `PlayerWindow`: the borderless 800 x 600 frame screen. It shows what a
// presentation decided and reports what the user does; it takes no decision.
class PlayerWindow : public QWidget {
  Q_OBJECT

 public:
  PlayerWindow(const gamedata::GameSettings& settings, bool debug_mode,
               const gamedata::ColourResolver& colours, QWidget* parent = nullptr);

  void SetFrameList(const std::vector<std::string>& lines);
  void ShowFrame(const FrameView& view);
  void SetPointsText(const QString& text);
  // Puts the window at its place and size, as every activation does.
  void PlaceOnScreen();

 signals:
  void answerClicked(int answer);
  void dialogClicked();
  void objectPressed(int kind, int number);
  void hoverEntered();
  void escapePressed();
  void frameSelected(int index);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool event(QEvent* event) override;

 private:
  void BuildDebugPanel(bool visible);
  void ApplyLabel(HoverLabel& label, const gamedata::LabelLayout& layout);
  void ShowObjects(const std::vector<ObjectView>& objects);
  HoverLabel* ObjectWidget(std::size_t index);
  // Highlight on hover, and the hover sound; `highlights` may limit it to
  // the moments it answers true.
  void ConnectHighlight(HoverLabel* label, std::function<bool()> highlights = {});

  const gamedata::ColourResolver& colours_;
  PictureView* fon_ = nullptr;
  HoverLabel* background_text_ = nullptr;    // Label3
  HoverLabel* points_ = nullptr;             // Label4
  PictureView* dialog_ = nullptr;            // Image2
  HoverLabel* message_ = nullptr;            // Label1
  std::array<HoverLabel*, 4> answers_{};     // Label11 to Label14
  QWidget* debug_panel_ = nullptr;           // Panel1
  QListWidget* frame_list_ = nullptr;        // ep
  std::vector<HoverLabel*> object_widgets_;  // the first ones show the frame's objects
  std::vector<std::pair<gamedata::ObjectKind, int>> object_ids_;  // kind and number of each
  QColor text_colour_;
  QColor highlight_colour_;
};

}  // namespace player
