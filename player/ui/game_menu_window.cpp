#include "game_menu_window.h"

#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

#include "fitted_screen.h"
#include "game_screen.h"
#include "hover_label.h"
#include "menu_button_pictures.h"
#include "picture_file.h"
#include "picture_view.h"
#include "qt_support.h"

namespace player {

using stage::ClassicFont;
using stage::HoverLabel;
using stage::PictureView;
using stage::RoundHalfEven;
using stage::SetWindowColour;
using stage::ToQColor;

namespace {

struct ItemDesign {
  const char* picture_name;
  const char* click_name;
  std::optional<std::filesystem::path> MenuPictures::*file;
  const char* caption;
  int top;
};

// In menu order; the click areas are the pictures' transparent twins.
const std::array<ItemDesign, GameMenuWindow::kItemCount> kItems = {{
    {"Image6", "Label6", &MenuPictures::continue_game, "Продолжить", 384},
    {"Image2", "Label1", &MenuPictures::new_game, "Новая игра", 424},
    {"Image5", "Label2", &MenuPictures::save, "Сохранить", 464},
    {"Image3", "Label3", &MenuPictures::load, "Загрузить", 504},
    {"Image4", "Label4", &MenuPictures::exit, "Выход", 544},
}};

QImage MenuPicture(const MenuPictures& files, const ItemDesign& item) {
  if (const auto& path = files.*item.file) {
    QImage picture = imaging::LoadPicture(*path);
    if (!picture.isNull()) {
      return picture;
    }
  }
  return BuiltInMenuButton(QString::fromUtf8(item.caption));
}

}  // namespace

GameMenuWindow::GameMenuWindow(const MenuPictures& files, const gamedata::GameSettings& settings,
                               const gamedata::ColourResolver& colours, QWidget* parent)
    : QWidget(parent, kGameScreenFlags) {
  setObjectName(QStringLiteral("GameMenuWindow"));
  setWindowTitle(QStringLiteral("Меню игры"));
  SetWindowColour(*this, Qt::black);
  screen_ = new FittedScreen(this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(screen_);

  background_ = new PictureView(&game_screen());
  background_->setObjectName(QStringLiteral("Image1"));
  background_->setGeometry(kGameScreen);
  background_->SetBackgroundColour(ToQColor(settings.background_colour, colours));
  if (files.background) {
    background_->SetPicture(imaging::LoadPicture(*files.background, {kGameScreen.size(), false}));
  }

  points_ = new HoverLabel(background_);
  points_->setObjectName(QStringLiteral("Label5"));
  points_->setFont(ClassicFont(13, true));
  points_->move(8, 8);
  points_->SetTextColour(ToQColor(settings.points_colour, colours));
  points_->setVisible(settings.points_in_menu);
  connect(points_, &HoverLabel::entered, this, &GameMenuWindow::hovered);

  for (std::size_t i = 0; i < kItems.size(); ++i) {
    const ItemDesign& design = kItems[i];
    const QImage image = MenuPicture(files, design);
    // Centred in the 800-pixel picture, halves going to the even neighbour.
    const int left = RoundHalfEven(kGameScreen.width() / 2.0 - image.width() / 2.0);
    const QRect bounds(left, design.top, image.width(), image.height());

    auto* picture = new QLabel(background_);
    picture->setObjectName(QString::fromLatin1(design.picture_name));
    picture->setPixmap(QPixmap::fromImage(image));
    picture->setGeometry(bounds);
    pictures_[i] = picture;

    auto* area = new HoverLabel(background_);
    area->setObjectName(QString::fromLatin1(design.click_name));
    area->setGeometry(bounds);
    area->setCursor(Qt::PointingHandCursor);
    connect(area, &HoverLabel::entered, this, &GameMenuWindow::hovered);
    connect(area, &HoverLabel::clicked, this, [this, i] { emit itemClicked(static_cast<int>(i)); });
    click_areas_[i] = area;
  }
  points_->raise();
  background_->show();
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
  pictures_[kContinue]->setVisible(visible);
  click_areas_[kContinue]->setVisible(visible);
}

void GameMenuWindow::SetPointsText(const QString& text) {
  points_->setText(text);
  points_->adjustSize();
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
