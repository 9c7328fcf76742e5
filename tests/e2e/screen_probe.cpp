// A helper of the end-to-end tests: looks at what a window on the X display
// shows, and makes plain pictures to load.
//
//   screen_probe count WINDOW X Y W H RRGGBB TOLERANCE
//     Prints how many pixels of a part of the window are within TOLERANCE
//     (per channel) of the colour.
//   screen_probe count-game WINDOW X Y W H RRGGBB TOLERANCE
//     The same with X, Y, W and H in the 800 x 600 game screen's units: the
//     screen is found where the window shows it scaled to fit and centred
//     (a player's full-screen window), or at its own size.
//   screen_probe picture FILE W H RRGGBB
//     Writes a one-colour JPEG picture.
#include <QColor>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

int Usage() {
  std::fprintf(stderr,
               "usage: screen_probe count|count-game WINDOW X Y W H RRGGBB TOLERANCE\n"
               "       screen_probe picture FILE W H RRGGBB\n");
  return 2;
}

QColor Colour(const char* hex) {
  return QColor(QStringLiteral("#") + QString::fromLatin1(hex));
}

int Count(char** argv, bool game_screen) {
  const auto window = static_cast<WId>(std::strtoull(argv[2], nullptr, 0));
  const QRect part(std::atoi(argv[3]), std::atoi(argv[4]), std::atoi(argv[5]), std::atoi(argv[6]));
  const QColor wanted = Colour(argv[7]);
  const int tolerance = std::atoi(argv[8]);
  const QImage shot = QGuiApplication::primaryScreen()->grabWindow(window).toImage();
  if (shot.isNull()) {
    std::fprintf(stderr, "screen_probe: window %s cannot be read\n", argv[2]);
    return 1;
  }
  const double scale = game_screen ? std::min(shot.width() / 800.0, shot.height() / 600.0) : 1.0;
  const QPointF origin =
      game_screen ? QPointF((shot.width() - 800 * scale) / 2, (shot.height() - 600 * scale) / 2)
                  : QPointF();
  const QRect area = QRectF(origin + QPointF(part.topLeft()) * scale, QSizeF(part.size()) * scale)
                         .toAlignedRect()
                         .intersected(shot.rect());
  long count = 0;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) {
      const QColor pixel = shot.pixelColor(x, y);
      if (std::abs(pixel.red() - wanted.red()) <= tolerance &&
          std::abs(pixel.green() - wanted.green()) <= tolerance &&
          std::abs(pixel.blue() - wanted.blue()) <= tolerance) {
        ++count;
      }
    }
  }
  std::printf("%ld\n", count);
  return 0;
}

int Picture(char** argv) {
  QImage picture(std::atoi(argv[3]), std::atoi(argv[4]), QImage::Format_RGB32);
  picture.fill(Colour(argv[5]));
  return picture.save(QString::fromLocal8Bit(argv[2]), "JPEG", 100) ? 0 : 1;
}

}  // namespace

int main(int argc, char* argv[]) {
  const QString command = argc > 1 ? QString::fromLatin1(argv[1]) : QString();
  if (command == QStringLiteral("picture") && argc == 6) {
    // Needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    return Picture(argv);
  }
  const bool game_screen = command == QStringLiteral("count-game");
  if ((command == QStringLiteral("count") || game_screen) && argc == 9) {
    QGuiApplication application(argc, argv);
    return Count(argv, game_screen);
  }
  return Usage();
}
