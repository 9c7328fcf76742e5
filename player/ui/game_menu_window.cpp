#include "player/ui/game_menu_window.h"

#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

#include "imaging/picture_file.h"
#include "player/ui/fitted_screen.h"
#include "player/ui/game_screen.h"
#include "stage/hover_label.h"
#include "stage/qt_support.h"

namespace player {

namespace {

// The click areas' names: the pictures' transparent twins.
constexpr std::array<const char*, GameMenuWindow::kItemCount> kClickAreaNames = {
    "Label6", "Label1", "Label2", "Label3", "Label4"};

// The key under each item's first letter on the Russian layout, so that the
// letters work whatever layout is on: П, Н, С, З and В, in menu order.
constexpr std::array<int, GameMenuWindow::kItemCount> kLatinKeys = {Qt::Key_G, Qt::Key_Y, Qt::Key_C,
                                                                    Qt::Key_P, Qt::Key_D};

// Where each item's file lies in `MenuPictures`, in menu order.
constexpr std::array<std::optional<std::filesystem::path> MenuPictures::*,
                     GameMenuWindow::kItemCount>
    kItemFiles = {&MenuPictures::continue_game, &MenuPictures::new_game, &MenuPictures::save,
                  &MenuPictures::load, &MenuPictures::exit};

// A missing or unreadable file is a null picture: the item keeps its
// built-in button, the background its colour.
QImage MenuPicture(const std::optional<std::filesystem::path>& path,
                   const imaging::PictureFit& fit = {}) {
  return path ? imaging::LoadPicture(*path, fit) : QImage();
}

}  // namespace

GameMenuWindow::GameMenuWindow(const MenuPictures& files, const gamedata::GameSettings& settings,
                               const gamedata::ColourResolver& colours, QWidget* parent)
    : QWidget(parent, kGameScreenFlags) {
  setObjectName(QStringLiteral("GameMenuWindow"));
  setWindowTitle(QStringLiteral("Меню игры"));
  stage::SetWindowColour(*this, Qt::black);
  screen_ = new FittedScreen(this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(screen_);

  stage_ = new stage::GameMenuStage(&game_screen());
  stage_->setGeometry(kGameScreen);
  stage_->SetBackground(MenuPicture(files.background, {kGameScreen.size(), false}),
                        stage::ToQColor(settings.background_colour, colours));
  for (int i = 0; i < kItemCount; ++i) {
    const auto item = static_cast<stage::MenuItem>(i);
    stage_->SetItemPicture(item, MenuPicture(files.*kItemFiles[i]));
    stage_->click_area(item)->setObjectName(QString::fromLatin1(kClickAreaNames[i]));
  }
  stage_->points()->setObjectName(QStringLiteral("Label5"));
  stage_->SetPoints(QString(), stage::ToQColor(settings.points_colour, colours),
                    settings.points_in_menu);
  connect(stage_, &stage::GameMenuStage::hovered, this, &GameMenuWindow::hovered);
  connect(stage_, &stage::GameMenuStage::itemClicked, this, &GameMenuWindow::itemClicked);

  stage_->show();
  SetContinueVisible(false);
  PlaceOnScreen();
}

QWidget& GameMenuWindow::game_screen() const {
  return screen_->content();
}

void GameMenuWindow::SetFullScreen(bool full_screen) {
  full_screen_ = full_screen;
  PlaceOnScreen();
}

void GameMenuWindow::PlaceOnScreen() {
  PlaceGameWindow(*this, full_screen_);
}

void GameMenuWindow::SetContinueVisible(bool visible) {
  stage_->SetItemVisible(stage::kMenuContinue, visible);
}

void GameMenuWindow::SetPointsText(const QString& text) {
  stage_->SetPointsText(text);
}

void GameMenuWindow::keyPressEvent(QKeyEvent* event) {
  if (IsFullScreenToggle(*event)) {
    emit fullScreenToggled();
    return;
  }
  if (event->key() == Qt::Key_Escape) {
    emit escapePressed();
    return;
  }
  if (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down) {
    StepMark(event->key() == Qt::Key_Down ? 1 : -1);
    return;
  }
  const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter ||
                     event->key() == Qt::Key_Space;
  const int item = enter ? stage_->marked_item() : ItemOfKey(*event);
  if (item >= 0) {
    // A held key chooses once.
    if (!event->isAutoRepeat()) {
      emit itemClicked(item);
    }
    return;
  }
  QWidget::keyPressEvent(event);
}

void GameMenuWindow::StepMark(int step) {
  // To the next shown item, round the menu; the first step from no mark
  // lands on the first or the last shown item.
  int item = stage_->marked_item();
  if (item < 0) {
    item = step > 0 ? kItemCount - 1 : 0;
  }
  for (int tried = 0; tried < kItemCount; ++tried) {
    item = (item + step + kItemCount) % kItemCount;
    if (stage_->item_visible(static_cast<stage::MenuItem>(item))) {
      stage_->MarkItem(item);
      emit hovered();  // as the mouse entering it would
      return;
    }
  }
}

int GameMenuWindow::ItemOfKey(const QKeyEvent& event) const {
  const QString typed = event.text();
  for (int item = 0; item < kItemCount; ++item) {
    const QString caption = QString::fromUtf8(stage::MenuItems()[item].caption);
    const bool letter = typed.size() == 1 && caption.front().toLower() == typed.front().toLower();
    if ((letter || event.key() == kLatinKeys[static_cast<std::size_t>(item)]) &&
        stage_->item_visible(static_cast<stage::MenuItem>(item))) {
      return item;
    }
  }
  return -1;
}

bool GameMenuWindow::event(QEvent* event) {
  if (event->type() == QEvent::WindowActivate) {
    emit activated();
  }
  return QWidget::event(event);
}

}  // namespace player
