// The yardstick of the player's start-up: a bare Qt program that shows one
// label in an 800 x 600 window and ends as soon as that has been painted,
// saying so on its standard output.
#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QTimer>

#include <cstdio>

namespace {

// Ends the program once the label has been painted.
class QuitAfterPaint : public QObject {
 public:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && !painted_) {
      painted_ = true;
      std::puts("painted");
      std::fflush(stdout);
      QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  bool painted_ = false;
};

}  // namespace

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QLabel label(QStringLiteral("Меню игры"));
  label.resize(800, 600);
  QuitAfterPaint quit;
  label.installEventFilter(&quit);
  label.show();
  return QApplication::exec();
}
