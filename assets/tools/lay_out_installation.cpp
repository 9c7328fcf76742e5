// Lays out a ready editor installation beside the editor's executable: the
// templates, the pictures new projects and frames start from (drawn here),
// the help, the player, and on the first run the demo game as a project. What
// an author made or set there (projects, the list, the preferences) is never
// written over.
#include <QColor>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <cstdio>
#include <filesystem>
#include <string>

#include "gamedata/cp1251.h"
#include "gamedata/file_io.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kDemoProject = "Старая мельница";

bool IsText(const fs::path& path) {
  const std::string ext = path.extension().string();
  return ext == ".ini" || ext == ".txt";
}

std::string ToFormatText(const std::string& utf8) {
  std::string crlf;
  for (const char c : utf8) {
    if (c == '\r') {
      continue;
    }
    crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  }
  return gamedata::Utf8ToCp1251(crlf);
}

// Copies a source tree; files for which `keep` says so are left as they are
// once they exist.
template <typename Keep>
bool CopyTree(const fs::path& source, const fs::path& target, Keep keep) {
  for (const auto& entry : fs::recursive_directory_iterator(source)) {
    const fs::path destination = target / fs::relative(entry.path(), source);
    if (entry.is_directory()) {
      fs::create_directories(destination);
      continue;
    }
    if (keep(destination) && fs::exists(destination)) {
      continue;
    }
    fs::create_directories(destination.parent_path());
    const auto bytes = gamedata::ReadFileBytes(entry.path());
    if (!bytes || gamedata::WriteFileAtomically(
                      destination, IsText(entry.path()) ? ToFormatText(*bytes) : *bytes)) {
      std::fprintf(stderr, "cannot lay out %s\n", entry.path().c_str());
      return false;
    }
  }
  return true;
}

bool CopyExecutable(const fs::path& from, const fs::path& to) {
  std::error_code error;
  fs::create_directories(to.parent_path(), error);
  fs::copy_file(from, to, fs::copy_options::overwrite_existing, error);
  fs::permissions(to,
                  fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                      fs::perms::others_read | fs::perms::others_exec,
                  error);
  return !error;
}

QFont SansFont(int pixels, bool bold) {
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPixelSize(pixels);
  font.setBold(bold);
  return font;
}

// A new frame's background: an evening sky over a road that forks.
QImage Background() {
  QImage image(800, 600, QImage::Format_RGB32);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  QLinearGradient sky(0, 0, 0, 360);
  sky.setColorAt(0, QColor("#f4c98a"));
  sky.setColorAt(1, QColor("#8fb3d9"));
  painter.fillRect(image.rect(), sky);
  QPainterPath hills;
  hills.moveTo(0, 360);
  hills.lineTo(200, 330);
  hills.lineTo(420, 350);
  hills.lineTo(620, 320);
  hills.lineTo(800, 345);
  hills.lineTo(800, 600);
  hills.lineTo(0, 600);
  painter.fillPath(hills, QColor("#6f8f3c"));
  QPainterPath road;
  road.moveTo(370, 600);
  road.lineTo(430, 600);
  road.lineTo(404, 420);
  road.lineTo(560, 345);
  road.lineTo(548, 343);
  road.lineTo(400, 410);
  road.lineTo(252, 343);
  road.lineTo(240, 345);
  road.lineTo(396, 420);
  road.closeSubpath();
  painter.fillPath(road, QColor("#c9b27c"));
  return image;
}

// A new frame's dialog box: a dark panel with a thin light frame.
QImage DialogBox() {
  QImage image(800, 121, QImage::Format_RGB32);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  QLinearGradient shade(0, 0, 0, 121);
  shade.setColorAt(0, QColor("#3a2a1a"));
  shade.setColorAt(1, QColor("#0b0b12"));
  painter.fillRect(image.rect(), shade);
  painter.setPen(QPen(QColor("#d8c89a"), 2));
  painter.drawRoundedRect(QRectF(3, 3, 793, 114), 8, 8);
  return image;
}

// A menu item: a wooden plate with its caption.
QImage MenuButton(const QString& caption) {
  QImage image(177, 25, QImage::Format_RGB32);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  QLinearGradient wood(0, 0, 0, 25);
  wood.setColorAt(0, QColor("#7a5230"));
  wood.setColorAt(1, QColor("#3a2410"));
  painter.fillRect(image.rect(), wood);
  painter.setPen(QPen(QColor("#e6c77a"), 1));
  painter.drawRoundedRect(QRectF(0.5, 0.5, 176, 24), 5, 5);
  painter.setPen(QColor("#f3e2b0"));
  painter.setFont(SansFont(14, true));
  painter.drawText(image.rect(), Qt::AlignCenter, caption);
  return image;
}

bool SavePicture(const QImage& image, const fs::path& path) {
  fs::create_directories(path.parent_path());
  return image.save(QString::fromStdString(path.string()), "JPEG", 90);
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: lay_out_installation TEMPLATES DEMO_GAME PLAYER TARGET\n");
    return 2;
  }
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  const fs::path templates = argv[1];
  const fs::path demo = argv[2];
  const fs::path player = argv[3];
  const fs::path target = argv[4];

  // The preferences are the author's once they exist.
  const fs::path preferences = target / "Системная" / "настройки.ini";
  bool ok = CopyTree(templates, target, [&](const fs::path& file) { return file == preferences; });
  ok = ok && gamedata::WriteFileAtomically(target / "Системная" / "0.txt", "") == std::nullopt;
  ok = ok && CopyExecutable(player, target / "Системная" / "исполнительный.exe");

  const fs::path pictures = target / "Изображения";
  ok = ok && SavePicture(Background(), pictures / "фон.jpg");
  ok = ok && SavePicture(DialogBox(), pictures / "диалог.jpg");
  for (const auto& [file, caption] :
       {std::pair{"новая игра", "Новая игра"}, std::pair{"продолжить", "Продолжить"},
        std::pair{"сохранить", "Сохранить"}, std::pair{"загрузить", "Загрузить"},
        std::pair{"выход", "Выход"}}) {
    ok = ok && SavePicture(MenuButton(QString::fromUtf8(caption)),
                           pictures / (std::string(file) + ".jpg"));
  }

  // The first run brings the demo game in as a project; later runs leave the
  // projects alone.
  const fs::path list = target / "Проекты.txt";
  if (ok && !fs::exists(list)) {
    const fs::path game = target / "Игры" / kDemoProject;
    ok = CopyTree(demo, game, [](const fs::path&) { return true; }) &&
         CopyExecutable(player, game / "Запуск игры.exe") &&
         gamedata::WriteFileAtomically(
             list, gamedata::Utf8ToCp1251(std::string(kDemoProject) + "\r\n")) == std::nullopt;
  }
  fs::create_directories(target / "Игры");
  if (!ok) {
    std::fprintf(stderr, "cannot lay out the installation in %s\n", target.c_str());
    return 1;
  }
  return 0;
}
