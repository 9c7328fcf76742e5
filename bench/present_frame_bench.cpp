// Presenting the demo game's richest frame, window update included, beside
// the bare decoding of that frame's two pictures. The presentation reads and
// lays out everything else too; the goal is at most 1.3 times the decodes.
#include <QApplication>
#include <QImageReader>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>

#include "game_session.h"
#include "gamedata/audio_output.h"
#include "player_window.h"
#include "qt_support.h"

namespace {

namespace fs = std::filesystem;

const fs::path kGame = RAZVILKA_DEMO_GAME_DIR;
constexpr int kRichestFrame = 0;  // music, four answers, variables, two objects
const fs::path kFrameFolder = kGame / "Кадры" / "Пролог";

class SilentMessages : public player::MessageSink {
 public:
  void ShowInformation(const std::string&) override {}
};

// The demo game started up as the player starts it, sound device included.
struct DemoGame {
  DemoGame() { session.StartUp(); }

  gamedata::AudioOutput audio;
  SilentMessages messages;
  player::GameSession session{gamedata::GameFolder(kGame), audio, messages, {}};
};

void BM_DecodeFramePictures(benchmark::State& state) {
  for (auto _ : state) {
    for (const char* name : {"фон.jpg", "диалог.jpg"}) {
      QImageReader reader(QString::fromStdString((kFrameFolder / name).string()));
      QImage image = reader.read();
      benchmark::DoNotOptimize(image);
    }
  }
}
BENCHMARK(BM_DecodeFramePictures)->Unit(benchmark::kMillisecond)->Repetitions(7);

void BM_PresentFrame(benchmark::State& state) {
  DemoGame game;
  player::GameSession& session = game.session;
  gamedata::ColourResolver colours;
  player::PlayerWindow window(session.settings(), false, colours);
  window.SetFrameList(session.frames().lines());
  window.show();
  for (auto _ : state) {
    session.SelectFrame(kRichestFrame);
    window.ShowFrame(session.view());
    window.SetPointsText(QString::fromStdString(session.points_text()));
    window.repaint();
  }
}
BENCHMARK(BM_PresentFrame)->Unit(benchmark::kMillisecond)->Repetitions(7);

// The game logic's part alone: files read, variables, layout, sound slots.
void BM_PresentFrameLogic(benchmark::State& state) {
  DemoGame game;
  for (auto _ : state) {
    game.session.SelectFrame(kRichestFrame);
  }
}
BENCHMARK(BM_PresentFrameLogic)->Unit(benchmark::kMillisecond)->Repetitions(7);

// Prints the benchmarks as usual and keeps their median times for the ratio;
// the median holds up against the odd slow repetition on a busy machine.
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
  qputenv("QT_QPA_PLATFORM", "offscreen");
  qputenv("SDL_AUDIODRIVER", "dummy");
  QApplication app(argc, argv);
  stage::InstallFontFallbacks();
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const double decode = reporter.Time("BM_DecodeFramePictures");
  const double present = reporter.Time("BM_PresentFrame");
  if (decode > 0 && present > 0) {
    std::printf("PresentFrame / bare picture decoding: %.2f (goal: at most 1.30)\n",
                present / decode);
  }
  benchmark::Shutdown();
  return 0;
}
