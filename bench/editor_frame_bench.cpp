// The editor's hot paths on the demo project: `LoadFrame` of a frame with
// 100 scene objects (panels filled and preview rebuilt, offscreen), with
// `BuildFrameObjects` alone, and one keystroke in a text field, written to
// "диалог.ini" at once; and one tick of dragging an object. Goals: under
// 10 ms, under 1 ms for the keystroke, under 2 ms for the drag.
#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "editor/commands/frame_edits.h"
#include "editor/content/frame_loader.h"
#include "editor/content/text_panel.h"
#include "editor/io/file_helpers.h"
#include "editor/objects/scene_object_editing.h"
#include "editor/session/workspace.h"
#include "editor/shell/editor_application.h"
#include "editor/shell/editor_main_window.h"
#include "editor/widgets/frame_window.h"
#include "gamedata/audio_output.h"
#include "gamedata/file_io.h"
#include "gamedata/ini_file.h"
#include "gamedata/scene_objects.h"
#include "stage/frame_stage.h"
#include "stage/picture_view.h"
#include "stage/qt_support.h"

namespace {

namespace fs = std::filesystem;

const fs::path kInstallation = RAZVILKA_INSTALLATION_DIR;
const std::string kProject = "Старая мельница";
constexpr int kObjects = 100;

class SilentAudio : public gamedata::AudioSink {
 public:
  void Play(int, const fs::path&, bool) override {}
  void Stop(int) override {}
};

// 50 text and 50 picture objects, alternating in depth, on the first frame.
void AddObjects(const fs::path& frame) {
  gamedata::IniDocument texts;
  gamedata::IniDocument pictures;
  std::vector<std::string> depth;
  QImage picture(100, 100, QImage::Format_RGB32);
  picture.fill(QColor(120, 80, 40));
  for (int i = 0; i < kObjects / 2; ++i) {
    gamedata::SceneObject text;
    text.kind = gamedata::ObjectKind::kText;
    text.number = i;
    text.active = true;
    text.x = 10 + (i % 10) * 78;
    text.y = 100 + (i / 10) * 60;
    text.width = 70;
    text.height = 13;
    text.text = "Надпись " + std::to_string(i);
    gamedata::WriteSceneObject(texts, text);
    gamedata::SceneObject image = text;
    image.kind = gamedata::ObjectKind::kImage;
    image.y += 20;
    image.width = 60;
    image.height = 30;
    gamedata::WriteSceneObject(pictures, image);
    picture.save(QString::fromStdString((frame / gamedata::ObjectPictureFileName(i)).string()),
                 "JPEG");
    depth.emplace_back(gamedata::object_files::kTextEntry);
    depth.emplace_back(gamedata::object_files::kImageEntry);
  }
  texts.WriteInt(gamedata::object_files::kPropertiesSection, gamedata::object_files::kCountKey,
                 kObjects / 2);
  pictures.WriteInt(gamedata::object_files::kPropertiesSection, gamedata::object_files::kCountKey,
                    kObjects / 2);
  (void)texts.Save(frame / gamedata::object_files::kTextObjects);
  (void)pictures.Save(frame / gamedata::object_files::kImageObjects);
  (void)gamedata::WriteDepthList(frame, depth);
}

// A copy of the built installation in a temporary folder, its demo project
// open with its first frame selected.
class EditorOnDemo {
 public:
  EditorOnDemo() : root_(fs::temp_directory_path() / "razvilka-editor-bench") {
    fs::remove_all(root_);
    // A benchmark of nothing would look fast: a failed copy ends the run.
    if (const gamedata::Status copied = editor::CopyFolderContents(kInstallation, root_);
        !copied.ok()) {
      std::fprintf(stderr, "%s\n", copied.message().c_str());
      std::abort();
    }
    const fs::path frames = root_ / "Игры" / kProject / "Кадры";
    AddObjects(frames / "Пролог");
    workspace_ = std::make_unique<editor::Workspace>(editor::Installation(root_));
    app_ = std::make_unique<editor::EditorApplication>(*workspace_, audio_);
    if (!workspace_->OpenProject(kProject).ok()) {
      std::abort();
    }
  }
  ~EditorOnDemo() {
    app_.reset();
    workspace_.reset();
    fs::remove_all(root_);
  }
  editor::Workspace& workspace() { return *workspace_; }
  editor::EditorApplication& app() { return *app_; }

 private:
  fs::path root_;
  SilentAudio audio_;
  std::unique_ptr<editor::Workspace> workspace_;
  std::unique_ptr<editor::EditorApplication> app_;
};

void BM_LoadFrameWith100Objects(benchmark::State& state) {
  EditorOnDemo editor;
  state.counters["objects"] =
      static_cast<double>(editor.workspace().DescribeSelectedFrame().objects.size());
  for (auto _ : state) {
    editor.app().frame_loader().LoadFrame();
  }
}
BENCHMARK(BM_LoadFrameWith100Objects)->Unit(benchmark::kMillisecond)->Repetitions(5);

// The same, with the frame window painted as well.
void BM_LoadFrameAndPaint(benchmark::State& state) {
  EditorOnDemo editor;
  editor::FrameWindow& window = editor.app().frame_window();
  for (auto _ : state) {
    editor.app().frame_loader().LoadFrame();
    window.repaint();
  }
}
BENCHMARK(BM_LoadFrameAndPaint)->Unit(benchmark::kMillisecond)->Repetitions(5);

// `BuildFrameObjects`: the frame's object files read, their pictures
// decoded, and the objects built in the frame window.
void BM_BuildFrameObjects(benchmark::State& state) {
  EditorOnDemo editor;
  editor::FrameDescription frame = editor.workspace().DescribeSelectedFrame();
  editor::SceneObjectEditing& objects = editor.app().scene_object_editing();
  for (auto _ : state) {
    frame.objects =
        editor::DescribeSceneObjects(frame.folder, editor.workspace().object_font_default());
    objects.ShowFrame(frame);
  }
  state.counters["objects"] = static_cast<double>(objects.layer().size());
}
BENCHMARK(BM_BuildFrameObjects)->Unit(benchmark::kMillisecond)->Repetitions(5);

// The same with the files already read: the frame window's part alone.
void BM_BuildFrameObjectWidgets(benchmark::State& state) {
  EditorOnDemo editor;
  const editor::FrameDescription frame = editor.workspace().DescribeSelectedFrame();
  for (auto _ : state) {
    editor.app().scene_object_editing().ShowFrame(frame);
  }
}
BENCHMARK(BM_BuildFrameObjectWidgets)->Unit(benchmark::kMillisecond)->Repetitions(5);

// One tick of dragging a text object among the 100: the object follows the
// cursor, the objects layer keeps its place and the panel shows it.
void BM_DragTick(benchmark::State& state) {
  EditorOnDemo editor;
  editor::FrameWindow& window = editor.app().frame_window();
  window.show();
  editor.app().scene_object_editing().SelectObject(0);
  window.StartDrag(0);
  window.picture_drag_timer().stop();
  window.text_drag_timer().stop();
  const QPoint origin = window.stage().background_view()->mapToGlobal(QPoint(0, 0));
  int step = 0;
  for (auto _ : state) {
    window.DragTo(origin + QPoint(100 + step % 300, 100 + step % 200));
    ++step;
  }
}
BENCHMARK(BM_DragTick)->Unit(benchmark::kMicrosecond)->Repetitions(5);

// The same tick with the whole frame window painted afresh, as the screen
// would show it.
void BM_DragTickAndPaint(benchmark::State& state) {
  EditorOnDemo editor;
  editor::FrameWindow& window = editor.app().frame_window();
  window.show();
  window.StartDrag(0);
  window.text_drag_timer().stop();
  const QPoint origin = window.stage().background_view()->mapToGlobal(QPoint(0, 0));
  int step = 0;
  for (auto _ : state) {
    window.DragTo(origin + QPoint(100 + step % 300, 100 + step % 200));
    benchmark::DoNotOptimize(window.grab());
    ++step;
  }
}
BENCHMARK(BM_DragTickAndPaint)->Unit(benchmark::kMicrosecond)->Repetitions(5);

// One keystroke in "Сообщение диалога": the write through the undo stack,
// merged with the typing before it, and the preview laid out again.
void BM_KeystrokeInTheMessage(benchmark::State& state) {
  EditorOnDemo editor;
  QLineEdit& edit = *editor.app().main_window().text_panel().edit(2);
  edit.end(false);
  bool add = true;
  for (auto _ : state) {
    if (add) {
      edit.insert(QStringLiteral("ж"));
    } else {
      edit.backspace();
    }
    add = !add;
  }
}
BENCHMARK(BM_KeystrokeInTheMessage)->Unit(benchmark::kMicrosecond)->Repetitions(5);

// The write alone: one text command on a typical "диалог.ini".
void BM_TextWriteCommand(benchmark::State& state) {
  EditorOnDemo editor;
  editor::Workspace& workspace = editor.workspace();
  const auto frame = *editor::SelectedFrame(workspace);
  const std::string message = workspace.DescribeSelectedFrame().record.message;
  int n = 0;
  for (auto _ : state) {
    auto command = editor::MakeTextEdit(frame, 2, message + std::to_string(n++ % 10));
    command->SetMergeKey(workspace.MergeKey("text2"));
    benchmark::DoNotOptimize(workspace.Run(std::move(command)));
  }
}
BENCHMARK(BM_TextWriteCommand)->Unit(benchmark::kMicrosecond)->Repetitions(5);

// What the disk alone asks of every keystroke: replacing "диалог.ini"
// atomically (temporary file, flush to disk, rename), without any editing.
void BM_AtomicReplaceOfTheRecord(benchmark::State& state) {
  EditorOnDemo editor;
  const fs::path file = editor::SelectedFrame(editor.workspace())->File("диалог.ini");
  const std::string bytes = *gamedata::ReadFileBytes(file);
  for (auto _ : state) {
    benchmark::DoNotOptimize(gamedata::WriteFileAtomically(file, bytes).ok());
  }
}
BENCHMARK(BM_AtomicReplaceOfTheRecord)->Unit(benchmark::kMicrosecond)->Repetitions(5);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  stage::InstallFontFallbacks();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
