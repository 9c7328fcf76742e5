/*
 * Builds the project settings window as two tabs of fixed-position widgets and turns every click
 * into a signal tagged with the sound or picture concerned. The first tab holds one group per
 * interface sound, laid out from kSoundGroups and stacked kGroupStep pixels apart, with the
 * points-display group to their right. The second holds the menu preview, a "Загрузить фон" button
 * and one "Изменить" button per menu item picture. ShowPointsDisplay, ShowMenu and SetPlaying fill
 * the widgets from outside, PointsDisplay reads the fields back, and showEvent emits shown on each
 * showing.
 */
#include "editor/shell/project_settings_window.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>

#include "editor/shell/menu_preview.h"
#include "editor/widgets/colour_box.h"
#include "editor/widgets/storable_text_validator.h"
#include "gamedata/ini_file.h"
#include "stage/qt_support.h"

namespace editor {

namespace {

const QColor kNavy(0, 0, 128);

// How each sound group looks: its caption and its buttons' captions. A stop
// button without a caption is a picture button, a small one where marked.
struct SoundGroupDesign {
  // The group's caption, also the suffix of each of its buttons' accessible names.
  const char* caption;
  const char* load;
  const char* stop;  // nullptr: a picture button
  // For a picture stop button, 21 pixels square instead of 25; ignored when stop has a caption.
  bool small_stop;
  const char* remove;
};

// Rows are looked up by the sound's integer value, so they must follow the order of
// kInterfaceSounds: row 0 is sound 0.
constexpr std::array<SoundGroupDesign, kInterfaceSounds.size()> kSoundGroups = {{
    {"Наведение мыши на пункт меню", "Загрузить", "Стоп", false, "Уалить"},
    {"Выбор(нажатие) пункта меню", "Загрузить", nullptr, false, "Удалить"},
    {"Фоновая музыка меню", "Заг...", nullptr, true, "Очистить"},
    {"Выбор ответа диалога", "Заг...", nullptr, true, "Очистить"},
    {"Наведение мыши на ответ диалога", "Заг...", nullptr, true, "Очистить"},
}};

// kGroupStep is the group height plus an 8-pixel gap: group i starts at 8 + 92·i, so the fifth
// spans 376 to 460.
constexpr int kGroupLeft = 8;
constexpr int kGroupWidth = 340;
constexpr int kGroupHeight = 84;
constexpr int kGroupStep = 92;
// Leftmost x of an "Изменить" button; PlaceChangeButtons moves it further right beside a wide
// picture.
constexpr int kChangeButtonLeft = 416;

// The group's WindowText becomes navy, which draws its caption in navy.
QGroupBox* NavyGroup(const QString& caption, QWidget* parent) {
  auto* group = new QGroupBox(caption, parent);
  QPalette palette = group->palette();
  palette.setColor(QPalette::WindowText, kNavy);
  group->setPalette(palette);
  return group;
}

QPushButton* Button(const char* caption, QWidget* parent, const QRect& geometry) {
  auto* button = new QPushButton(QString::fromUtf8(caption), parent);
  button->setGeometry(geometry);
  return button;
}

}  // namespace

ProjectSettingsWindow::ProjectSettingsWindow(const gamedata::ColourResolver& colours,
                                             QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowCloseButtonHint),
      colours_(colours) {
  setObjectName(QStringLiteral("TForm2"));
  setWindowTitle(QStringLiteral("Настройка проекта: "));
  setFixedSize(kClientSize);
  setFont(stage::ClassicFont(11));

  pages_ = new QTabWidget(this);
  pages_->setObjectName(QStringLiteral("PageControl1"));
  // The tabs cover the whole client area; setFixedSize must come first because rect() is read
  // here.
  pages_->setDocumentMode(true);
  pages_->setGeometry(rect());
  pages_->addTab(BuildSettingsPage(), QStringLiteral("Глобальные настройки"));
  pages_->addTab(BuildMenuPage(), QStringLiteral("Меню"));
  pages_->setCurrentIndex(0);
  // Default GameSettings fill the points fields and the preview's label before any project is
  // shown.
  ShowPointsDisplay(gamedata::GameSettings());
}

QWidget* ProjectSettingsWindow::BuildSettingsPage() {
  auto* page = new QWidget;
  page->setObjectName(QStringLiteral("TabSheet1"));
  for (std::size_t i = 0; i < kInterfaceSounds.size(); ++i) {
    BuildSoundGroup(page, kInterfaceSounds[i], kGroupLeft + static_cast<int>(i) * kGroupStep);
  }
  BuildPointsGroup(page);
  return page;
}

void ProjectSettingsWindow::BuildSoundGroup(QWidget* page, InterfaceSound sound, int top) {
  const auto index = static_cast<std::size_t>(sound);
  const SoundGroupDesign& design = kSoundGroups[index];
  // Object names count from 1: sound 0 gives SoundGroup1, LoadSound1 and so on.
  const QString number = QString::number(index + 1);
  SoundButtons& buttons = sounds_[index];

  buttons.group = NavyGroup(QString::fromUtf8(design.caption), page);
  buttons.group->setObjectName(QStringLiteral("SoundGroup") + number);
  buttons.group->setGeometry(kGroupLeft, top, kGroupWidth, kGroupHeight);

  constexpr int kRow = 34;
  constexpr int kHeight = 25;
  buttons.load = Button(design.load, buttons.group, QRect(12, kRow, 75, kHeight));
  buttons.load->setObjectName(QStringLiteral("LoadSound") + number);
  buttons.play = Button("Проиграть", buttons.group, QRect(95, kRow, 75, kHeight));
  buttons.play->setObjectName(QStringLiteral("PlaySound") + number);
  // A captioned design gets a 60-wide push button; otherwise a tool button with the style's stop
  // icon, centred in the 25-pixel row. A 21-pixel one sits at 34 + (25 − 21) / 2 = 36.
  if (design.stop != nullptr) {
    buttons.stop = Button(design.stop, buttons.group, QRect(178, kRow, 60, kHeight));
  } else {
    auto* picture = new QToolButton(buttons.group);
    const int side = design.small_stop ? 21 : kHeight;
    picture->setGeometry(178, kRow + (kHeight - side) / 2, side, side);
    picture->setIcon(style()->standardIcon(QStyle::SP_MediaStop));
    picture->setToolTip(QStringLiteral("Стоп"));
    // Kept as a QAbstractButton since it may be either kind, which is why its connect uses
    // QAbstractButton::clicked.
    buttons.stop = picture;
  }
  buttons.stop->setObjectName(QStringLiteral("StopSound") + number);

  buttons.remove = Button(design.remove, buttons.group, QRect(246, kRow, 82, kHeight));
  buttons.remove->setObjectName(QStringLiteral("RemoveSound") + number);
  buttons.remove->setToolTip(QStringLiteral("Убрать звук: игра здесь промолчит"));
  // Five groups hold the same buttons, some shortened or drawn: each says
  // in full what it does and whose sound it handles.
  const QString caption = QStringLiteral(": ") + QString::fromUtf8(design.caption);
  buttons.load->setAccessibleName(QStringLiteral("Загрузить") + caption);
  buttons.play->setAccessibleName(QStringLiteral("Проиграть") + caption);
  buttons.stop->setAccessibleName(QStringLiteral("Стоп") + caption);
  buttons.remove->setAccessibleName(QStringLiteral("Убрать звук") + caption);

  // Each lambda captures the sound by value, so all five groups share the same signals and
  // receivers tell them apart by argument.
  connect(buttons.load, &QPushButton::clicked, this,
          [this, sound] { emit loadSoundClicked(sound); });
  connect(buttons.play, &QPushButton::clicked, this, [this, sound] { emit playClicked(sound); });
  connect(buttons.stop, &QAbstractButton::clicked, this,
          [this, sound] { emit stopClicked(sound); });
  connect(buttons.remove, &QPushButton::clicked, this,
          [this, sound] { emit removeSoundClicked(sound); });
}

void ProjectSettingsWindow::BuildPointsGroup(QWidget* page) {
  QGroupBox* group = NavyGroup(QStringLiteral("Отображение очков"), page);
  group->setObjectName(QStringLiteral("PointsGroup"));
  // Placed right of the sound groups at x = 8 + 340 + 12 = 360, top 8.
  group->setGeometry(kGroupLeft + kGroupWidth + 12, kGroupLeft, 276, 222);

  in_menu_ = new QCheckBox(QStringLiteral("Показывать в меню"), group);
  in_menu_->setObjectName(QStringLiteral("CheckBox1"));
  in_menu_->setGeometry(12, 26, 250, 20);
  in_frames_ = new QCheckBox(QStringLiteral("Показывать в кадрах"), group);
  in_frames_->setObjectName(QStringLiteral("CheckBox2"));
  in_frames_->setGeometry(12, 50, 250, 20);

  auto* caption_label = new QLabel(QStringLiteral("Выводить как:"), group);
  caption_label->setGeometry(12, 80, 250, 16);
  caption_ = new QLineEdit(QStringLiteral("Очки:"), group);
  caption_->setObjectName(QStringLiteral("Edit1"));
  caption_->setGeometry(12, 98, 250, 22);
  caption_->setMaxLength(static_cast<int>(gamedata::IniDocument::kMaxValueLength));
  KeepStorable(*caption_);
  caption_label->setBuddy(caption_);

  auto* colour_label = new QLabel(QStringLiteral("Цвет текста:"), group);
  colour_label->setGeometry(12, 130, 250, 16);
  colour_ = new ColourBox(colours_, group);
  colour_->setObjectName(QStringLiteral("ColorBox1"));
  colour_->setGeometry(12, 148, 250, 22);
  // Overwritten by the ShowPointsDisplay call at the end of the constructor.
  colour_->SetValue(0);
  colour_label->setBuddy(colour_);

  apply_ = Button("Применить", group, QRect(12, 184, 100, 25));
  apply_->setObjectName(QStringLiteral("Apply"));
  connect(apply_, &QPushButton::clicked, this, &ProjectSettingsWindow::applyClicked);
}

QWidget* ProjectSettingsWindow::BuildMenuPage() {
  auto* page = new QWidget;
  page->setObjectName(QStringLiteral("TabSheet2"));
  preview_ = new MenuPreview(page);
  preview_->move(0, 0);
  // The preview reports an int: kBackground maps to the background picture, any other value is
  // taken as a menu item index.
  connect(preview_, &MenuPreview::pictureClicked, this, [this](int picture) {
    emit menuPictureClicked(picture == MenuPreview::kBackground ? MenuPicture::kBackground
                                                                : MenuItemPicture(picture));
  });

  background_button_ = Button("Загрузить фон", page, QRect(8, 30, 110, 23));
  background_button_->setObjectName(QStringLiteral("LoadBackground"));
  connect(background_button_, &QPushButton::clicked, this,
          [this] { emit menuPictureClicked(MenuPicture::kBackground); });
  // Each button starts at y 0; PlaceChangeButtons below moves it beside its picture once the
  // preview exists.
  for (int item = 0; item < kMenuItemPictures; ++item) {
    QPushButton* change = Button("Изменить", page, QRect(kChangeButtonLeft, 0, 80, 22));
    change->setObjectName(QStringLiteral("Change") +
                          QString::fromLatin1(stage::MenuItems()[item].picture_name));
    change->setAccessibleName(QStringLiteral("Изменить: ") +
                              QString::fromUtf8(stage::MenuItems()[item].caption));
    connect(change, &QPushButton::clicked, this,
            [this, item] { emit menuPictureClicked(MenuItemPicture(item)); });
    change_buttons_[static_cast<std::size_t>(item)] = change;
  }
  PlaceChangeButtons();
  return page;
}

void ProjectSettingsWindow::PlaceChangeButtons() {
  for (int item = 0; item < kMenuItemPictures; ++item) {
    QPushButton* change = change_buttons_[static_cast<std::size_t>(item)];
    const QRect shown = preview_->ShownBounds(static_cast<stage::MenuItem>(item));
    // Beside its picture, however wide the picture is, but on the page.
    const int left = std::min(std::max(kChangeButtonLeft, shown.right() + 8),
                              preview_->width() - change->width() - 4);
    // Centred on the picture: a picture centred at y 100 puts a 22-high button's top at 89.
    change->move(left, shown.center().y() - change->height() / 2);
  }
}

void ProjectSettingsWindow::ShowProjectName(const QString& name) {
  setWindowTitle(QStringLiteral("Настройка проекта: ") + name);
}

void ProjectSettingsWindow::ShowPointsDisplay(const gamedata::GameSettings& settings) {
  in_menu_->setChecked(settings.points_in_menu);
  in_frames_->setChecked(settings.points_in_frames);
  caption_->setText(QString::fromStdString(settings.points_caption));
  colour_->SetValue(settings.points_colour);
  // The preview gets the caption followed by " 0", in the points colour resolved through colours_.
  preview_->SetPoints(QString::fromStdString(settings.points_caption) + QStringLiteral(" 0"),
                      stage::ToQColor(settings.points_colour, colours_), settings.points_in_menu);
}

gamedata::GameSettings ProjectSettingsWindow::PointsDisplay() const {
  // Only the four points fields are filled; every other member keeps its GameSettings default.
  gamedata::GameSettings display;
  display.points_caption = caption_->text().toStdString();
  display.points_colour = colour_->value();
  display.points_in_menu = in_menu_->isChecked();
  display.points_in_frames = in_frames_->isChecked();
  return display;
}

void ProjectSettingsWindow::ShowMenu(const MenuPictures& pictures, const QColor& background) {
  preview_->ShowMenu(pictures, background);
  // The buttons are placed again after every new set of pictures, since a picture's width decides
  // where its button goes.
  PlaceChangeButtons();
}

void ProjectSettingsWindow::SetPlaying(InterfaceSound sound, bool playing) {
  // Only "Проиграть" changes; stop, load and remove stay enabled throughout.
  sounds_[static_cast<std::size_t>(sound)].play->setEnabled(!playing);
}

void ProjectSettingsWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Emitted after the base handler, on every showing, including a hidden window shown again.
  emit shown();
}

}  // namespace editor
