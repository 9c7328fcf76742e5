#include "game_menu_window.h"

#include <QKeyEvent>
#include <QLabel>

#include "game_screen.h"
#include "hover_label.h"
#include "picture_file.h"
#include "qt_support.h"

namespace player {

namespace {

// The click areas' names: the pictures' transparent twins.
constexpr std::array<const char*, GameMenuWindow::kItemCount> kClickAreaNames = {
    "Label6", "Label1", "Label2", "Label3", "Label4"};

// A missing or unreadable file is a null picture: the item keeps its
// built-in button.
QImage MenuPicture(const gamedata::GameFolder& folder, std::string_view file) {
  if (const auto path = folder.Resolve(file); path && gamedata::MediaFileSize(*path) >= 0) {
    return imaging::LoadPicture(*path);
  }
  return QImage();
}

}  // namespace

GameMenuWindow::GameMenuWindow(const gamedata::GameFolder& folder,
                               const gamedata::GameSettings& settings,
                               const gamedata::ColourResolver& colours, QWidget* parent)
    : QWidget(parent, kGameScreenFlags) {
  setObjectName(QStringLiteral("GameMenuWindow"));
  setWindowTitle(QStringLiteral("Меню игры"));
  stage::SetWindowColour(*this, Qt::black);

  stage_ = new stage::GameMenuStage(this);
  stage_->setGeometry(kGameScreen);
  stage_->SetBackground(MenuPicture(folder, gamedata::names::kMenuBackground),
                        stage::ToQColor(settings.background_colour, colours));
  for (int i = 0; i < kItemCount; ++i) {
    const auto item = static_cast<stage::MenuItem>(i);
    stage_->SetItemPicture(item, MenuPicture(folder, stage::MenuItems()[item].file));
    stage_->click_area(item)->setObjectName(QString::fromLatin1(kClickAreaNames[i]));
  }
  stage_->points()->setObjectName(QStringLiteral("Label5"));
  stage_->SetPoints(QString(), stage::ToQColor(settings.points_colour, colours),
                    settings.points_in_menu);
  connect(stage_, &stage::GameMenuStage::hovered, this, &GameMenuWindow::hovered);
  connect(stage_, &stage::GameMenuStage::itemClicked, this, &GameMenuWindow::itemClicked);

  SetContinueVisible(false);
  setGeometry(kGameScreen);
}

void GameMenuWindow::SetContinueVisible(bool visible) {
  stage_->SetItemVisible(stage::kMenuContinue, visible);
}

void GameMenuWindow::SetPointsText(const QString& text) {
  stage_->SetPointsText(text);
}

void GameMenuWindow::keyPressEvent(QKeyEvent* event) {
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
