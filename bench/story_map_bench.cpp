// The story map of large projects. Goals: reading 2,000 frames with 3,000
// links and laying them out off the interface thread under 2 s; opening the
// map of a 300-frame project under 200 ms; repainting the visible part of the
// map while it scrolls under 8 ms.
#include <QApplication>
#include <QScrollBar>
#include <cstdlib>

#include <unistd.h>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "editor/map/story_layout.h"
#include "editor/map/story_map_model.h"
#include "editor/mapview/story_map_scene.h"
#include "editor/mapview/story_map_view.h"
#include "editor/mapview/story_map_window.h"
#include "editor/session/workspace.h"
#include "gamedata/cp1251.h"
#include "gamedata/file_io.h"
#include "stage/qt_support.h"

namespace {

namespace fs = std::filesystem;

const fs::path kInstallation = RAZVILKA_INSTALLATION_DIR;

void Write(const fs::path& path, const std::string& utf8) {
  fs::create_directories(path.parent_path());
  if (gamedata::WriteFileAtomically(path, gamedata::Utf8ToCp1251(utf8))) {
    std::fprintf(stderr, "cannot write %s\n", path.c_str());
    std::exit(1);
  }
}

// An installation in a temporary folder holding one project of `frames`
// frames. Answer 1 of each leads to a later frame, answer 2 of every other
// one anywhere (every tenth through a random list): one and a half links per
// frame. The dialog's random list is
// empty, so the click adds no link. Every frame shows the demo's picture.
class GeneratedProject {
 public:
  explicit GeneratedProject(int frames)
      : root_(fs::temp_directory_path() /
              ("razvilka-map-bench-" + std::to_string(::getpid()) + "-" + std::to_string(frames))) {
    const std::string name = "Карта " + std::to_string(frames);
    Write(root_ / "Проекты.txt", name + "\r\n");
    const fs::path game = root_ / "Игры" / name;
    const fs::path picture = kInstallation / "Игры/Старая мельница/Кадры/Пролог/фон.jpg";
    std::string list;
    for (int frame = 0; frame < frames; ++frame) {
      list += "Кадр " + std::to_string(frame) + "\r\n";
    }
    Write(game / "Кадры.txt", list);
    std::mt19937 random(11);
    for (int frame = 0; frame < frames; ++frame) {
      const fs::path folder = game / "Кадры" / ("Кадр " + std::to_string(frame));
      std::uniform_int_distribution<int> later(std::min(frame + 1, frames - 1),
                                               std::min(frame + 8, frames - 1));
      std::uniform_int_distribution<int> anywhere(0, frames - 1);
      std::string dialog = "[диалог]\r\nдиалог=Кадр " + std::to_string(frame) +
                           ": путник стоит на перекрёстке и думает, куда идти дальше\r\n"
                           "ответ1=Вперёд\r\n";
      std::string actions = "[действия]\r\nответ1=" + std::to_string(later(random)) + "\r\n";
      if (frame % 10 == 0) {
        // A random list of one line: a dashed arrow.
        dialog += "ответ2=Наугад\r\n";
        actions += "ответ2=-1\r\n";
        Write(folder / "Рандом_Ответ 2.txt", "Кадр " + std::to_string(anywhere(random)) + "\r\n");
      } else if (frame % 2 == 0) {
        dialog += "ответ2=Свернуть\r\n";
        actions += "ответ2=" + std::to_string(anywhere(random)) + "\r\n";
      }
      Write(folder / "диалог.ini", dialog + actions);
      Write(folder / "Рандом_Диалог.txt", "");
      fs::copy_file(picture, folder / "фон.jpg");
    }
    project_ = name;
  }
  ~GeneratedProject() {
    std::error_code error;
    fs::remove_all(root_, error);
  }

  editor::Installation installation() const { return editor::Installation(root_); }
  const std::string& name() const { return project_; }

 private:
  fs::path root_;
  std::string project_;
};

GeneratedProject& Large() {
  static GeneratedProject project(2000);
  return project;
}
GeneratedProject& Medium() {
  static GeneratedProject project(300);
  return project;
}

struct OpenProject {
  explicit OpenProject(const GeneratedProject& project) : workspace(project.installation()) {
    if (!workspace.OpenProject(project.name()).ok()) {
      std::abort();
    }
  }
  editor::Workspace workspace;
};

// The map window over an open project, its model active while it shows, as
// the editor wires them.
struct OpenMap {
  explicit OpenMap(const GeneratedProject& project)
      : open(project), model(open.workspace), window(model) {
    QObject::connect(&window, &editor::StoryMapWindow::shownChanged, &model,
                     &editor::StoryMapModel::SetActive);
  }
  OpenProject open;
  editor::StoryMapModel model;
  editor::StoryMapWindow window;
};

void WaitForModel(const editor::StoryMapModel& model) {
  while (model.busy()) {
    QApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
  }
}

// Reading the graph on this thread and laying it out on the model's, until
// the layout has arrived.
void BM_ReadAndLayOut2000Frames(benchmark::State& state) {
  OpenProject open(Large());
  editor::StoryMapModel model(open.workspace);
  bool laid_out = false;
  QObject::connect(&model, &editor::StoryMapModel::placesChanged, [&laid_out] { laid_out = true; });
  for (auto _ : state) {
    laid_out = false;
    model.SetActive(true);
    while (!laid_out) {
      QApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    }
    state.PauseTiming();
    if (model.graph().cards.size() != 2000 || model.graph().link_count() != 3000) {
      state.SkipWithError("the graph was not read whole");
    }
    WaitForModel(model);
    model.SetActive(false);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_ReadAndLayOut2000Frames)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same until the story check and the 2,000 pictures have arrived too.
void BM_ReadLayOutCheckAndPictures2000Frames(benchmark::State& state) {
  OpenProject open(Large());
  editor::StoryMapModel model(open.workspace);
  for (auto _ : state) {
    model.SetActive(true);
    WaitForModel(model);
    state.PauseTiming();
    model.SetActive(false);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_ReadLayOutCheckAndPictures2000Frames)->Unit(benchmark::kMillisecond)->Iterations(3);

// Reading the cards alone, as the model does on the interface thread.
void BM_ReadStoryGraph2000Frames(benchmark::State& state) {
  OpenProject open(Large());
  const editor::Project& project = open.workspace.project();
  for (auto _ : state) {
    benchmark::DoNotOptimize(editor::ReadStoryGraph(project.game_folder(), project.tree().Lines()));
  }
}
BENCHMARK(BM_ReadStoryGraph2000Frames)->Unit(benchmark::kMillisecond)->Iterations(3);

// Graphviz alone on the same graph.
void BM_LayOut2000Frames(benchmark::State& state) {
  OpenProject open(Large());
  const editor::StoryGraph graph = editor::ReadStoryGraph(open.workspace.project().game_folder(),
                                                          open.workspace.project().tree().Lines());
  editor::LayoutRequest request{static_cast<int>(graph.cards.size()),
                                editor::StoryMapModel::kCardWidth,
                                editor::StoryMapModel::kCardHeight,
                                {}};
  for (const auto& card : graph.cards) {
    for (const auto& link : card.links) {
      request.links.emplace_back(link.from, link.to);
    }
  }
  for (auto _ : state) {
    if (!editor::LayOutStory(request).ok()) {
      state.SkipWithError("no layout");
    }
  }
}
BENCHMARK(BM_LayOut2000Frames)->Unit(benchmark::kMillisecond)->Iterations(3);

// Opening the window: the graph read and every card and arrow on the map,
// shown; the layout, the check and the pictures follow from the model's
// thread (the next benchmark waits for them).
void BM_OpenMapOf300Frames(benchmark::State& state) {
  OpenMap map(Medium());
  editor::StoryMapModel& model = map.model;
  editor::StoryMapWindow& window = map.window;
  for (auto _ : state) {
    window.show();
    QApplication::processEvents();
    state.PauseTiming();
    if (window.scene().card_count() != 300) {
      state.SkipWithError("the map did not show every frame");
    }
    WaitForModel(model);
    window.hide();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_OpenMapOf300Frames)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_OpenMapOf300FramesUntilLaidOut(benchmark::State& state) {
  OpenMap map(Medium());
  editor::StoryMapModel& model = map.model;
  editor::StoryMapWindow& window = map.window;
  for (auto _ : state) {
    window.show();
    WaitForModel(model);
    QApplication::processEvents();
    state.PauseTiming();
    window.hide();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_OpenMapOf300FramesUntilLaidOut)->Unit(benchmark::kMillisecond)->Iterations(10);

// One step of scrolling the 2,000-frame map at full size and drawing what
// came into view.
void BM_RepaintWhileScrolling(benchmark::State& state) {
  OpenMap map(Large());
  editor::StoryMapModel& model = map.model;
  editor::StoryMapWindow& window = map.window;
  window.resize(1280, 800);
  window.show();
  WaitForModel(model);
  QApplication::processEvents();
  QScrollBar* bar = window.view().horizontalScrollBar();
  QScrollBar* down = window.view().verticalScrollBar();
  down->setValue((down->minimum() + down->maximum()) / 2);
  // The first drawing after the layout files every moved item in the scene's
  // index and fills the cards' caches; scrolling then reuses both.
  window.view().viewport()->repaint();
  int step = 40;
  for (auto _ : state) {
    if (bar->value() + step > bar->maximum() || bar->value() + step < bar->minimum()) {
      step = -step;
    }
    bar->setValue(bar->value() + step);
    window.view().viewport()->repaint();
  }
}
BENCHMARK(BM_RepaintWhileScrolling)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char* argv[]) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  stage::InstallFontFallbacks();
  Large();
  Medium();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
