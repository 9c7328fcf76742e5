// Lays out a ready editor installation beside the editor's executable: the
// templates, the pictures new projects and frames start from (drawn here),
// the help, the player (unless it is given as "-"), and on the first run the
// demo game as a project. What an author made or set there (projects, the
// list, the preferences) is never written over.
#include <QColor>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QRadialGradient>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <tuple>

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
    if (!bytes || !gamedata::WriteFileAtomically(
                       destination, IsText(entry.path()) ? ToFormatText(*bytes) : *bytes)
                       .ok()) {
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

// A tree in the demo game's manner: a dark green cone on a short trunk.
void DrawTree(QPainter& painter, double x, double base, double height) {
  const double half = height * 0.36;
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor("#4a3020"));
  painter.drawRect(QRectF(x - height * 0.05, base - height * 0.22, height * 0.1, height * 0.22));
  painter.setBrush(QColor("#1f4d26"));
  painter.drawPolygon(QPolygonF({QPointF(x, base - height), QPointF(x - half, base - height * 0.2),
                                 QPointF(x + half, base - height * 0.2)}));
  painter.setBrush(QColor("#2b6133"));
  painter.drawPolygon(
      QPolygonF({QPointF(x, base - height), QPointF(x - half * 0.35, base - height * 0.45),
                 QPointF(x + half, base - height * 0.2)}));
}

// A signpost with one board pointing each way.
void DrawSignpost(QPainter& painter, double x, double base) {
  painter.setPen(QPen(QColor("#3a2410"), 1.5));
  painter.setBrush(QColor("#6b4a2b"));
  painter.drawRect(QRectF(x - 3, base - 70, 6, 70));
  const auto board = [&](double y, double direction) {
    const double tip = x + direction * 44;
    const double back = x - direction * 6;
    painter.setBrush(QColor("#a87a48"));
    painter.drawPolygon(
        QPolygonF({QPointF(back, y), QPointF(tip - direction * 9, y), QPointF(tip, y + 7),
                   QPointF(tip - direction * 9, y + 14), QPointF(back, y + 14)}));
  };
  board(base - 66, -1);
  board(base - 46, 1);
}

// A new frame's background and the new game menu's: an evening sky with the
// first stars over hills, and a road that forks at a signpost. The lower part
// stays calm for the menu buttons and the dialog box.
QImage Background() {
  QImage image(800, 600, QImage::Format_RGB32);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  QLinearGradient sky(0, 0, 0, 360);
  sky.setColorAt(0, QColor("#1f2a4d"));
  sky.setColorAt(0.45, QColor("#6a5a8c"));
  sky.setColorAt(0.8, QColor("#e49a76"));
  sky.setColorAt(1, QColor("#f4c98a"));
  painter.fillRect(image.rect(), sky);

  // Stars, scattered the same way at every build.
  unsigned seed = 7;
  const auto next = [&seed](unsigned range) {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 16) % range;
  };
  painter.setPen(Qt::NoPen);
  for (int i = 0; i < 60; ++i) {
    const double x = next(800);
    const double y = next(170);
    const int alpha = 90 + static_cast<int>(next(150)) - static_cast<int>(y * 0.4);
    painter.setBrush(QColor(255, 248, 220, std::max(alpha, 30)));
    const double r = next(3) == 0 ? 1.6 : 1.0;
    painter.drawEllipse(QPointF(x, y), r, r);
  }

  // The setting sun with its glow.
  QRadialGradient glow(QPointF(590, 292), 150);
  glow.setColorAt(0, QColor(255, 226, 150, 200));
  glow.setColorAt(1, QColor(255, 226, 150, 0));
  painter.setBrush(glow);
  painter.drawEllipse(QPointF(590, 292), 150, 150);
  painter.setBrush(QColor("#ffe3a0"));
  painter.drawEllipse(QPointF(590, 292), 40, 40);

  QPainterPath far_hills;
  far_hills.moveTo(0, 318);
  far_hills.quadTo(120, 282, 250, 306);
  far_hills.quadTo(380, 330, 500, 300);
  far_hills.quadTo(640, 268, 800, 310);
  far_hills.lineTo(800, 600);
  far_hills.lineTo(0, 600);
  painter.fillPath(far_hills, QColor("#5e6f86"));

  QPainterPath hills;
  hills.moveTo(0, 362);
  hills.quadTo(190, 322, 400, 350);
  hills.quadTo(610, 376, 800, 336);
  hills.lineTo(800, 600);
  hills.lineTo(0, 600);
  QLinearGradient grass(0, 330, 0, 600);
  grass.setColorAt(0, QColor("#7d9c45"));
  grass.setColorAt(1, QColor("#4f6b2a"));
  painter.fillPath(hills, grass);

  for (const auto& [x, base, height] :
       {std::tuple{70.0, 352.0, 120.0}, std::tuple{128.0, 346.0, 90.0},
        std::tuple{176.0, 342.0, 70.0}, std::tuple{672.0, 350.0, 80.0},
        std::tuple{726.0, 346.0, 118.0}, std::tuple{780.0, 342.0, 96.0}}) {
    DrawTree(painter, x, base, height);
  }

  // The road from the viewer up to the fork, then away to both sides.
  QPainterPath road;
  road.moveTo(330, 600);
  road.quadTo(380, 500, 392, 430);
  road.quadTo(330, 380, 232, 350);
  road.lineTo(246, 348);
  road.quadTo(350, 372, 400, 412);
  road.quadTo(450, 372, 556, 346);
  road.lineTo(570, 348);
  road.quadTo(470, 380, 408, 430);
  road.quadTo(420, 500, 470, 600);
  road.closeSubpath();
  painter.fillPath(road, QColor("#c9b27c"));
  painter.setPen(QPen(QColor("#a98f5a"), 2));
  painter.setBrush(Qt::NoBrush);
  painter.drawPath(road);
  DrawSignpost(painter, 400, 418);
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
  painter.setPen(QPen(QColor(216, 200, 154, 70), 1));
  painter.drawRoundedRect(QRectF(8, 8, 783, 104), 6, 6);
  return image;
}

// A menu item: a wooden plate with its caption.
QImage MenuButton(const QString& caption) {
  QImage image(177, 25, QImage::Format_RGB32);
  image.fill(QColor("#1a120a"));
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  QLinearGradient wood(0, 0, 0, 25);
  wood.setColorAt(0, QColor("#8a5e36"));
  wood.setColorAt(0.5, QColor("#6b4526"));
  wood.setColorAt(1, QColor("#3a2410"));
  painter.setBrush(wood);
  painter.setPen(QPen(QColor("#e6c77a"), 1));
  painter.drawRoundedRect(QRectF(0.5, 0.5, 176, 24), 5, 5);
  painter.setPen(QPen(QColor(255, 236, 190, 90), 1));
  painter.drawLine(QPointF(6, 2.5), QPointF(171, 2.5));
  painter.setFont(SansFont(14, true));
  painter.setPen(QColor(30, 18, 8));
  painter.drawText(image.rect().translated(1, 1), Qt::AlignCenter, caption);
  painter.setPen(QColor("#f3e2b0"));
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
    std::fprintf(stderr, "usage: lay_out_installation TEMPLATES DEMO_GAME PLAYER|- TARGET\n");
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
  ok = ok && gamedata::WriteFileAtomically(target / "Системная" / "0.txt", "").ok();
  // A shared installation holds no program: the installed editor puts its
  // player in place itself.
  const bool with_player = player != "-";
  ok = ok && (!with_player || CopyExecutable(player, target / "Системная" / "исполнительный.exe"));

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
         (!with_player || CopyExecutable(player, game / "Запуск игры.exe")) &&
         gamedata::WriteFileAtomically(
             list, gamedata::Utf8ToCp1251(std::string(kDemoProject) + "\r\n")).ok();
  }
  fs::create_directories(target / "Игры");
  if (!ok) {
    std::fprintf(stderr, "cannot lay out the installation in %s\n", target.c_str());
    return 1;
  }
  return 0;
}
