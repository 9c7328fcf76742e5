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
  QWidget::keyPressEvent(event);
}

bool GameMenuWindow::event(QEvent* event) {
  if (event->type() == QEvent::WindowActivate) {
    emit activated();
  }
  return QWidget::event(event);
}

}  // namespace player
