// A click on an answer, timed the way the player meets it: the press on the
// answer, the session's presentation with its sounds, and the repaint that
// puts the new frame on the screen (offscreen platform, 800 x 600), beside
// the bare decoding of that frame's two pictures in the same run. Once on the
// demo game and once with the target frame's pictures at 4000 x 3000; each
// with the pictures decoded ahead (the click the prefetch foresaw) and
// without (a click it did not).
// Goals: foreseen click / bare decoding at most 1.0, an unforeseen one at
// most 1.5, a 4000 x 3000 frame under 20 ms.
#include <QApplication>
#include <QPainter>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>

#include "gamedata/audio_output.h"
#include "imaging/picture_file.h"
#include "player/ui/fitted_screen.h"
#include "player/ui/game_menu_window.h"
#include "player/ui/picture_memory.h"
#include "player/ui/picture_prefetch.h"
#include "player/ui/player_application.h"
#include "player/ui/player_window.h"
#include "stage/qt_support.h"

namespace {

namespace fs = std::filesystem;

const fs::path kDemoGame = RAZVILKA_DEMO_GAME_DIR;
// The click: answer 2 of "Ловушка" leads to "Мельница" (music, a picture
// object, three answers); answer 2 there leads back, untimed.
constexpr int kFrom = 9;
constexpr int kTo = 6;
constexpr QPoint kAnswer2(24 + 3, 479 + 81 + 3);
const char* const kTarget = "Мельница";

class SilentMessages : public player::MessageSink {
 public:
  void ShowInformation(const std::string&) override {}
};

// A photograph-like picture (smooth shapes and grain), so that its JPEG
// costs what a real one does to decode.
QImage BigPicture(QSize size, QColor tint) {
  QImage image(size, QImage::Format_RGB32);
  QPainter painter(&image);
  QLinearGradient gradient(0, 0, size.width(), size.height());
  gradient.setColorAt(0, tint);
  gradient.setColorAt(1, tint.darker(300));
  painter.fillRect(image.rect(), gradient);
  QRandomGenerator random(7);
  for (int i = 0; i < 400; ++i) {
    painter.setBrush(QColor::fromHsv(random.bounded(360), 120, 200, 90));
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(QPoint(random.bounded(size.width()), random.bounded(size.height())),
                        random.bounded(20, 400), random.bounded(20, 300));
  }
  painter.end();
  for (int y = 0; y < size.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < size.width(); ++x) {
      const int grain = random.bounded(-12, 13);
      const QRgb p = line[x];
      line[x] = qRgb(std::clamp(qRed(p) + grain, 0, 255), std::clamp(qGreen(p) + grain, 0, 255),
                     std::clamp(qBlue(p) + grain, 0, 255));
    }
  }
  return image;
}

// The demo game copied, its target frame's two pictures made 4000 x 3000.
class BigGame {
 public:
  BigGame() : path_(folder_.path().toStdString()) {
    fs::copy(kDemoGame, path_, fs::copy_options::recursive);
    const fs::path frame = path_ / "Кадры" / kTarget;
    for (const char* name : {"фон.jpg", "диалог.jpg"}) {
      const QImage picture = BigPicture(QSize(4000, 3000), QColor(120, 150, 90));
      picture.save(QString::fromStdString((frame / name).string()), "JPG", 90);
    }
  }
  const fs::path& path() const { return path_; }

 private:
  QTemporaryDir folder_;
  fs::path path_;
};

const fs::path& BigGamePath() {
  static const BigGame game;
  return game.path();
}

// The player as a user runs it, sound device included, on `game`.
class Player {
 public:
  explicit Player(const fs::path& game)
      : app_({gamedata::GameFolder(game), false, {}, &messages_}, audio_) {
    app_.Start();
    // To Ловушка, and on screen through the menu's continue item.
    app_.session().SelectFrame(kFrom);
    app_.session().ReturnToMenu();
    emit app_.menu_window().itemClicked(player::GameMenuWindow::kContinue);
    QCoreApplication::processEvents();
    window().installEventFilter(&painted_);
    screen().viewport()->installEventFilter(&painted_);
    Click();  // shows the frame window with Мельница
    Click();  // and back on Ловушка
  }

  player::PlayerWindow& window() { return app_.player_window(); }
  player::FittedScreen& screen() { return window().fitted_screen(); }
  player::PicturePrefetch& prefetch() { return app_.prefetch(); }
  int frame() { return app_.session().current_frame(); }

  // Answer 2, until the new frame is painted.
  void Click() {
    const int paints = painted_.count;
    // Far apart in time, so that two clicks never make a double click.
    QTest::mouseClick(window().windowHandle(), Qt::LeftButton, {},
                      screen().MapFromGameScreen(kAnswer2), 1000);
    for (int round = 0; painted_.count == paints && round < 1000; ++round) {
      QCoreApplication::processEvents();
    }
  }

 private:
  struct PaintCounter : QObject {
    bool eventFilter(QObject*, QEvent* event) override {
      count += event->type() == QEvent::Paint ? 1 : 0;
      return false;
    }
    int count = 0;
  };

  gamedata::AudioOutput audio_;
  SilentMessages messages_;
  player::PlayerApplication app_;
  PaintCounter painted_;
};

void BareDecoding(benchmark::State& state, const fs::path& game) {
  const fs::path frame = game / "Кадры" / kTarget;
  for (auto _ : state) {
    for (const char* name : {"фон.jpg", "диалог.jpg"}) {
      QImage image = imaging::LoadPicture(frame / name);
      benchmark::DoNotOptimize(image);
    }
  }
}

void Click(benchmark::State& state, const fs::path& game, bool foreseen) {
  Player player(game);
  for (auto _ : state) {
    state.PauseTiming();
    if (player.frame() != kFrom) {
      player.Click();
    }
    if (!foreseen) {
      player.prefetch().Prefetch({});  // let go of what was decoded ahead
    }
    player.prefetch().WaitUntilIdle();
    state.ResumeTiming();
    player.Click();
  }
  if (player.frame() != kTo) {
    state.SkipWithError("the click did not reach its frame");
  }
}

void Register(const char* name, std::function<void(benchmark::State&)> run) {
  benchmark::RegisterBenchmark(name, std::move(run))
      ->Unit(benchmark::kMillisecond)
      ->Repetitions(9)
      ->ReportAggregatesOnly(true);
}

// Prints the benchmarks as usual and keeps their medians for the ratios; the
// median holds up against the odd slow repetition on a busy machine.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.aggregate_name == "median") {
        times_[run.run_name.function_name] = run.GetAdjustedRealTime();
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }
  double Time(const std::string& name) const {
    const auto it = times_.find(name);
    return it == times_.end() ? 0.0 : it->second;
  }

 private:
  std::map<std::string, double> times_;
};

}  // namespace

int main(int argc, char* argv[]) {
  player::KeepPictureMemoryForReuse();  // as the player does
  qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" RAZVILKA_OFFSCREEN_SCREEN);
  qputenv("SDL_AUDIODRIVER", "dummy");
  QApplication app(argc, argv);
  stage::InstallFontFallbacks();
  benchmark::Initialize(&argc, argv);

  for (const auto& [game, path] : {std::pair<const char*, fs::path>{"demo", kDemoGame},
                                   std::pair<const char*, fs::path>{"4000x3000", BigGamePath()}}) {
    const std::string prefix = game;
    Register(("BareDecoding/" + prefix).c_str(),
             [path = path](benchmark::State& s) { BareDecoding(s, path); });
    Register(("ClickForeseen/" + prefix).c_str(),
             [path = path](benchmark::State& s) { Click(s, path, true); });
    Register(("ClickUnforeseen/" + prefix).c_str(),
             [path = path](benchmark::State& s) { Click(s, path, false); });
  }

  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const double bare = reporter.Time("BareDecoding/demo");
  if (bare > 0) {
    std::printf("demo: foreseen click / bare decoding   %.2f (goal: at most 1.00)\n",
                reporter.Time("ClickForeseen/demo") / bare);
    std::printf("demo: unforeseen click / bare decoding %.2f (goal: at most 1.50)\n",
                reporter.Time("ClickUnforeseen/demo") / bare);
  }
  std::printf("4000x3000: foreseen click %.2f ms, unforeseen click %.2f ms (goal: under 20 ms)\n",
              reporter.Time("ClickForeseen/4000x3000"), reporter.Time("ClickUnforeseen/4000x3000"));
  benchmark::Shutdown();
  return 0;
}
