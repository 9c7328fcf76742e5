// A large project in the editor: 2,000 frames in three levels, every frame
// with linked answers and every fifth with a linked text object. Opening it
// (tree filled, first frame selected and shown) and inserting a frame near
// the top of the tree, which moves nearly every stored link. Goals: open
// under 0.5 s, insert under 0.2 s.
#include <QApplication>

#include <unistd.h>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

#include "editor/session/frame_tree_editor.h"
#include "editor/session/workspace.h"
#include "editor/shell/editor_application.h"
#include "editor/shell/editor_main_window.h"
#include "editor/shell/frame_tree_view.h"
#include "gamedata/audio_output.h"
#include "gamedata/cp1251.h"
#include "gamedata/file_io.h"
#include "stage/qt_support.h"

namespace {

namespace fs = std::filesystem;

const fs::path kInstallation = RAZVILKA_INSTALLATION_DIR;
constexpr const char* kProject = "Большая игра";
// 80 frames, each with 4 subframes, each of those with 5 of its own.
constexpr int kTopFrames = 80;
constexpr int kSubframes = 4;
constexpr int kSubSubframes = 5;

void Write(const fs::path& path, const std::string& utf8) {
  fs::create_directories(path.parent_path());
  if (!gamedata::WriteFileAtomically(path, gamedata::Utf8ToCp1251(utf8)).ok()) {
    std::fprintf(stderr, "cannot write %s\n", path.c_str());
    std::exit(1);
  }
}

// An editor installation in a temporary folder holding the large project.
class LargeProject {
 public:
  LargeProject()
      : root_(fs::temp_directory_path() / ("razvilka-bench-" + std::to_string(::getpid()))) {
    fs::create_directories(root_ / "Игры" / kProject);
    for (const char* folder : {"Системная", "Изображения"}) {
      fs::copy(kInstallation / folder, root_ / folder, fs::copy_options::recursive);
    }
    Write(root_ / "Проекты.txt", std::string(kProject) + "\r\n");
    const fs::path game = root_ / "Игры" / kProject;
    fs::copy(kInstallation / "Игры/Старая мельница/Запуск игры.exe", game / "Запуск игры.exe");
    Write(game / "Переменные.txt", "");

    std::vector<std::string> lines;
    for (int top = 0; top < kTopFrames; ++top) {
      lines.push_back("Кадр " + std::to_string(top));
      for (int sub = 0; sub < kSubframes; ++sub) {
        lines.push_back("\tКадр " + std::to_string(top) + "." + std::to_string(sub));
        for (int subsub = 0; subsub < kSubSubframes; ++subsub) {
          lines.push_back("\t\tКадр " + std::to_string(top) + "." + std::to_string(sub) + "." +
                          std::to_string(subsub));
        }
      }
    }
    std::string list;
    for (const std::string& line : lines) {
      list += line + "\r\n";
    }
    Write(game / "Кадры.txt", list);

    std::mt19937 random(7);
    std::uniform_int_distribution<int> target(0, static_cast<int>(lines.size()) - 1);
    for (std::size_t i = 0; i < lines.size(); ++i) {
      const std::string name = gamedata::FrameName(lines[i]);
      const fs::path folder = game / "Кадры" / name;
      std::string dialog =
          "[фон]\r\nтекст=Фон кадра " + name + "\r\nпоказывать=1\r\n[диалог]\r\n" +
          "диалог=Что дальше?\r\nответ1=Вперёд\r\nответ2=Назад\r\nответ3=Ждать\r\n" +
          "ответ4=Уйти\r\nпоказывать=1\r\n[цвет]\r\nтекст=0\r\n[действия]\r\n";
      for (const char* key : {"ответ1", "ответ2", "ответ3", "ответ4", "диалог"}) {
        dialog += std::string(key) + "=" + std::to_string(target(random)) + "\r\n";
      }
      dialog += "очки=1\r\n";
      Write(folder / "диалог.ini", dialog);
      // Pictures are shared: only the first frame's are ever read here.
      fs::create_hard_link(root_ / "Изображения/фон.jpg", folder / "фон.jpg");
      fs::create_hard_link(root_ / "Изображения/диалог.jpg", folder / "диалог.jpg");
      Write(folder / "фон.mp3", "");
      Write(folder / "звук.mp3", "");
      if (i % 5 == 0) {
        Write(folder / "Текстовые_объекты.ini",
              "[Свойства]\r\nвсего=1\r\n[0]\r\nактив=1\r\nx=50\r\ny=50\r\nтекст=Дверь\r\n"
              "действие=" +
                  std::to_string(target(random)) + "\r\n");
        Write(folder / "Глубина объектов.ini", "[Глубина объектов]\r\n1=label\r\n");
      }
    }
  }
  ~LargeProject() {
    std::error_code error;
    fs::remove_all(root_, error);
  }

  const fs::path& root() const { return root_; }

 private:
  fs::path root_;
};

LargeProject& Project() {
  static LargeProject project;
  return project;
}

class SilentAudio : public gamedata::AudioSink {
 public:
  void Play(int, const fs::path&, bool) override {}
  void Stop(int) override {}
};

// The real editor's windows over the large project's installation.
struct Editor {
  Editor() : workspace(editor::Installation(Project().root())), application(workspace, audio) {}

  editor::Workspace workspace;
  SilentAudio audio;
  editor::EditorApplication application;
};

void BM_OpenLargeProject(benchmark::State& state) {
  Editor editor;
  editor.application.Start();
  for (auto _ : state) {
    if (!editor.workspace.OpenProject(kProject).ok()) {
      std::abort();
    }
    // The windows laid out and painted, as the author sees them.
    QApplication::processEvents();
    state.PauseTiming();
    if (editor.application.main_window().frame_tree().item_count() != 2000 ||
        editor.workspace.selected_frame() != 0) {
      state.SkipWithError("the project did not open with its first frame selected");
    }
    editor.workspace.CloseProject();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_OpenLargeProject)->Unit(benchmark::kMillisecond)->Repetitions(5);

void BM_InsertFrameNearTheTop(benchmark::State& state) {
  Editor editor;
  editor.application.Start();
  if (!editor.workspace.OpenProject(kProject).ok()) {
    std::abort();
  }
  editor::FrameTreeEditor tree_editor(editor.workspace);
  for (auto _ : state) {
    state.PauseTiming();
    // The third line, a subframe without subframes of its own: the new frame
    // becomes line 4 and moves the links to nearly every frame.
    editor.workspace.SelectFrame(2);
    state.ResumeTiming();
    if (!tree_editor.NewFrame("Вставленный кадр").ok()) {
      state.SkipWithError("the frame was not inserted");
    }
    QApplication::processEvents();
    state.PauseTiming();
    editor.workspace.undo_stack().undo();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_InsertFrameNearTheTop)->Unit(benchmark::kMillisecond)->Repetitions(5);

}  // namespace

int main(int argc, char* argv[]) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  stage::InstallFontFallbacks();
  Project();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
