/*
 * Tests FrameTreeEditor against a throwaway installation. Each fixture case opens a fresh project
 * from outline lines, runs an editing command, and checks the in-memory tree, the "Кадры.txt"
 * list, the frame folders and the numeric links stored in ini files. Two free-standing tests pin
 * down the name rule and the IndexShift mapping that the commands depend on. Links() and
 * Contents() take snapshots of the project, so a test can compare its state before and after a
 * command, an undo and a redo.
 */
#include "editor/session/frame_tree_editor.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "editor/commands/frame_links.h"
#include "editor/model/frame_name_rule.h"
#include "editor/model/messages.h"
#include "editor/session/workspace.h"
#include "gamedata/file_io.h"
#include "gamedata/ini_file.h"
#include "tests/editor/support/installation_fixture.h"

namespace editor {
namespace {

namespace fs = std::filesystem;
using editor_testing::InstallationFixture;
using gamedata::Status;

// Both names are already in the outline, "Встреча" only as a subframe. kNew and kRename agree on
// every case but "Глава-1": a dash is refused for a new frame and accepted on rename.
TEST(FrameNameRule, RefusesWhatCannotBeAFrameName) {
  const FrameTree tree({{"Пролог", 1}, {"Встреча", 2}});
  struct Case {
    const char* name;
    bool new_frame_ok;
    bool rename_ok;
  };
  const std::vector<Case> cases = {
      {"Глава", true, true},       {"пролог", true, true},     // names differ by letter case
      {"Пролог", false, false},    {"Встреча", false, false},  // a subframe's name is taken too
      {" Глава", false, false},    {"Глава ", false, false},   {"Гла/ва", false, false},
      {"Гла\\ва", false, false},   {"Глава-1", false, true},   {"", false, false},
      {".", false, false},         {"..", false, false},       {"Гла\tва", false, false},
      {"Гла\x7fва", false, false}, {"Глава 名", false, false},  // Windows-1251 cannot write it
  };
  for (const Case& c : cases) {
    // The loop body is shared, so each failure is labelled with the case's name.
    SCOPED_TRACE(c.name);
    const Status as_new = CheckFrameName(tree, c.name, FrameNaming::kNew);
    EXPECT_EQ(as_new.ok(), c.new_frame_ok);
    EXPECT_EQ(CheckFrameName(tree, c.name, FrameNaming::kRename).ok(), c.rename_ok);
    // Only refusals of new names have their message checked; rename refusals are checked by status
    // alone.
    if (!as_new.ok()) {
      EXPECT_EQ(as_new.message(), messages::kBadFrameName);
    }
  }
}

TEST(IndexShift, MovesLinksWithTheirFrames) {
  // Four frames; one inserted at 2.
  const IndexShift insertion = IndexShift::Insertion(2, 4);
  // Indices below 2 keep their place and 2 and 3 move up by one. An index equal to the old count
  // maps to -1, while -1 and 9 pass through unchanged. An insertion never clears a link.
  const std::map<int, int> inserted = {{-1, -1}, {0, 0}, {1, 1}, {2, 3}, {3, 4}, {4, -1}, {9, 9}};
  for (const auto& [before, after] : inserted) {
    EXPECT_EQ(insertion(before), after) << before;
    EXPECT_FALSE(insertion.Clears(before));
  }
  // Six frames; 1 and 2 removed.
  const IndexShift removal = IndexShift::Removal(1, 2, 6);
  // The two removed indices map to -1 and are the only ones cleared. Later indices drop by two (3
  // becomes 1, 5 becomes 3), and -5 and 6 pass through unchanged.
  const std::map<int, int> removed = {{-5, -5}, {0, 0}, {1, -1}, {2, -1}, {3, 1}, {5, 3}, {6, 6}};
  for (const auto& [before, after] : removed) {
    EXPECT_EQ(removal(before), after) << before;
    EXPECT_EQ(removal.Clears(before), before == 1 || before == 2) << before;
  }
}

// Every file and folder under a folder, with the files' bytes.
std::map<std::string, std::string> Contents(const fs::path& root) {
  // Keyed by relative path, so two snapshots compare equal only if the same files exist with the
  // same bytes.
  std::map<std::string, std::string> contents;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    const std::string relative = fs::relative(entry.path(), root).string();
    // Folders get a marker, so an added or removed empty folder still changes the snapshot; an
    // unreadable file still shows up under its own marker.
    contents[relative] = entry.is_directory()
                             ? std::string("<folder>")
                             : gamedata::ReadFileBytes(entry.path()).value_or("<unreadable>");
  }
  return contents;
}

class FrameTreeEditorTest : public testing::Test {
 protected:
  // Opens a new project; table cases open one each.
  void Open(const std::vector<std::string>& lines) {
    // A counter gives each call a new project name, so table cases never reuse a folder left by an
    // earlier case.
    project = "Игра" + std::to_string(++projects);
    fixture.AddProject(project, lines);
    // The editor is built from *workspace, so it is dropped before that workspace is replaced.
    editor.reset();
    workspace = std::make_unique<Workspace>(fixture.installation());
    // ASSERT inside a void helper only returns from the helper, so the calling test goes on after
    // a failed open.
    ASSERT_TRUE(workspace->OpenProject(project).ok());
    editor = std::make_unique<FrameTreeEditor>(*workspace);
  }
  fs::path Game() const { return fixture.folder / "Игры" / project; }
  std::string GameFile(const std::string& relative) const {
    return "Игры/" + project + "/" + relative;
  }
  fs::path Frame(const std::string& name) const { return Game() / "Кадры" / name; }
  std::vector<std::string> Lines() const { return workspace->project().tree().Lines(); }
  void Select(const std::string& name) {
    const auto index = workspace->project().tree().Find(name);
    // Fails the test if the name is not in the tree, rather than selecting nothing.
    ASSERT_TRUE(index.has_value()) << name;
    workspace->SelectFrame(*index);
  }
  std::string Selected() const {
    const int index = workspace->selected_frame();
    // A negative selection reads as the empty string, so tests can compare selections by name.
    return index < 0 ? std::string() : workspace->project().tree().item(index).name;
  }
  // "Кадры.txt" on disk holds exactly the tree on screen.
  void ExpectListIsTree() const {
    // Reads the list back from disk; the load must not stop on an error, and its tree must equal
    // the one in memory.
    const FrameTree::ReadResult read = FrameTree::Load(Game() / "Кадры.txt");
    EXPECT_TRUE(read.stopped.ok()) << read.stopped.message();
    EXPECT_EQ(read.tree, workspace->project().tree());
  }
  void SetAction(const std::string& frame, std::string_view key, int target) {
    ASSERT_TRUE(gamedata::IniWriteInt(Frame(frame) / "диалог.ini", "действия", key, target).ok());
  }
  int Action(const std::string& frame, std::string_view key) const {
    // A missing key reads as -1, the same as a cleared link.
    return gamedata::IniReadInt(Frame(frame) / "диалог.ini", "действия", key, -1);
  }
  // Where every stored answer and dialog link of the project leads, by
  // frame names: "source/key" -> target.
  std::map<std::string, std::string> Links() const {
    std::map<std::string, std::string> links;
    const FrameTree& tree = workspace->project().tree();
    for (const FrameTreeItem& item : tree.items()) {
      for (const char* key : {"ответ1", "ответ2", "ответ3", "ответ4", "диалог"}) {
        const int target = Action(item.name, key);
        // Targets outside the tree are not frame links (a value such as 7 is drawn from a random
        // list), so they are left out. Mapping each link to a frame name lets a test see that
        // every link still reaches the same frame after its number has shifted.
        if (target >= 0 && target < tree.size()) {
          links[item.name + "/" + key] = tree.item(target).name;
        }
      }
    }
    return links;
  }

  InstallationFixture fixture;
  std::string project;
  int projects = 0;
  std::unique_ptr<Workspace> workspace;
  std::unique_ptr<FrameTreeEditor> editor;
};

TEST_F(FrameTreeEditorTest, TheFirstFrameMakesTheFramesFolderWithTheTemplates) {
  Open({});
  // The frames folder is removed first, so the first NewFrame must create it again.
  fs::remove_all(Game() / "Кадры");
  ASSERT_TRUE(editor->NewFrame("Начало").ok());
  EXPECT_EQ(Lines(), (std::vector<std::string>{"Начало"}));
  EXPECT_EQ(Selected(), "Начало");
  for (const char* file : {"диалог.jpg", "фон.jpg", "фон.mp3", "звук.mp3", "диалог.ini"}) {
    EXPECT_TRUE(fs::is_regular_file(Frame("Начало") / file)) << file;
  }
  // The new frame's ini is a byte-for-byte copy of the installation's template.
  EXPECT_EQ(fixture.folder.ReadBytes(GameFile("Кадры/Начало/диалог.ini")),
            fixture.folder.ReadBytes("Системная/диалог.ini"));
  EXPECT_EQ(fs::file_size(Frame("Начало") / "фон.mp3"), 0u);
  ExpectListIsTree();

  ASSERT_TRUE(editor->NewFrame("Дальше").ok());
  EXPECT_EQ(Lines(), (std::vector<std::string>{"Начало", "Дальше"}));
  ExpectListIsTree();
}

TEST_F(FrameTreeEditorTest, NewFramesAndSubframesFollowTheOutline) {
  // NewFrame puts the new line after the whole subtree of the selected line, at the same depth.
  // NewSubframe adds a last child one level deeper.
  Open({"A", "\tA1", "\tA2", "B"});
  Select("A");
  ASSERT_TRUE(editor->NewFrame("C").ok());
  EXPECT_EQ(Lines(), (std::vector<std::string>{"A", "\tA1", "\tA2", "C", "B"}));
  EXPECT_EQ(Selected(), "C");
  Select("A1");
  // With A1 selected, D becomes A1's sibling right after it, not a child of A1.
  ASSERT_TRUE(editor->NewFrame("D").ok());
  EXPECT_EQ(Lines(), (std::vector<std::string>{"A", "\tA1", "\tD", "\tA2", "C", "B"}));
  Select("B");
  ASSERT_TRUE(editor->NewSubframe("B1").ok());
  EXPECT_EQ(Lines(), (std::vector<std::string>{"A", "\tA1", "\tD", "\tA2", "C", "B", "\tB1"}));
  EXPECT_EQ(Selected(), "B1");
  // Subframes' folders are siblings of their frames'.
  EXPECT_TRUE(fs::is_directory(Frame("B1")));
  // B1 is selected after it is made, so B11 nests under it two tabs deep.
  ASSERT_TRUE(editor->NewSubframe("B11").ok());
  EXPECT_EQ(Lines().back(), "\t\tB11");
  ExpectListIsTree();
}

TEST_F(FrameTreeEditorTest, RefusalsChangeNothing) {
  Open({"A", "\tA1", "B"});
  Select("A");
  const auto before = Contents(Game());
  // In order: a taken name, a leading space, a slash, a dash (refused for new frames), an empty
  // name, and "..".
  for (const char* name : {"A1", " C", "C/D", "C-D", "", ".."}) {
    EXPECT_EQ(editor->NewFrame(name).message(), messages::kBadFrameName) << name;
    EXPECT_EQ(editor->NewSubframe(name).message(), messages::kBadFrameName) << name;
  }
  // Renaming A to its own name is refused, just like taking B's name.
  EXPECT_EQ(editor->RenameSelected("A").message(), messages::kBadFrameName);
  EXPECT_EQ(editor->RenameSelected("B").message(), messages::kBadFrameName);
  EXPECT_EQ(Contents(Game()), before);
  // A refusal pushes nothing onto the undo stack.
  EXPECT_EQ(workspace->undo_stack().count(), 0);

  // With nothing selected, each of these commands gives its own message and still leaves the disk
  // untouched.
  workspace->SelectFrame(-1);
  EXPECT_EQ(editor->NewSubframe("C").message(), messages::kSubframeNeedsFrame);
  EXPECT_EQ(editor->DeleteSelected().message(), messages::kNoFrameSelected);
  EXPECT_EQ(editor->RenameSelected("C").message(), messages::kNoFrameSelected);
  EXPECT_EQ(Contents(Game()), before);
}

TEST_F(FrameTreeEditorTest, RenameAcceptsADashAndMovesTheFolder) {
  Open({"A", "B"});
  Select("B");
  ASSERT_TRUE(editor->RenameSelected("Б-2").ok());
  EXPECT_EQ(Lines(), (std::vector<std::string>{"A", "Б-2"}));
  EXPECT_EQ(Selected(), "Б-2");
  // The stored selection path uses a backslash separator.
  EXPECT_EQ(workspace->state().selected_frame_path, "Кадры\\Б-2");
  EXPECT_FALSE(fs::exists(Frame("B")));
  // The ini under the new name still holds "диалог=B": the folder is moved and that value is not
  // rewritten.
  EXPECT_EQ(fixture.folder.ReadText(GameFile("Кадры/Б-2/диалог.ini")), "[диалог]\r\nдиалог=B\r\n");
  ExpectListIsTree();
}

TEST_F(FrameTreeEditorTest, DeleteRemovesTheSubtreeAndSelectsTheNeighbour) {
  Open({"A", "\tA1", "\tA2", "B"});
  Select("A");
  // Deleting A also removes its subframes A1 and A2, and the selection moves to the next line
  // left, B.
  ASSERT_TRUE(editor->DeleteSelected().ok());
  EXPECT_EQ(Lines(), (std::vector<std::string>{"B"}));
  EXPECT_EQ(Selected(), "B");
  for (const char* gone : {"A", "A1", "A2"}) {
    EXPECT_FALSE(fs::exists(Frame(gone))) << gone;
  }
  ExpectListIsTree();
  // The folders wait in the installation, outside the game.
  EXPECT_TRUE(fs::exists(fixture.folder / "Системная/Удалённые кадры"));

  // Deleting the only frame leaves no selection and an empty list file of zero bytes.
  ASSERT_TRUE(editor->DeleteSelected().ok());
  EXPECT_TRUE(Lines().empty());
  EXPECT_EQ(workspace->selected_frame(), -1);
  ExpectListIsTree();
  EXPECT_EQ(fixture.folder.ReadBytes(GameFile("Кадры.txt")), "");
}

TEST_F(FrameTreeEditorTest, AFolderThatALineStillNamesIsNotDeleted) {
  // A hand-edited list that names one frame twice.
  Open({"A", "\tB", "B"});
  Select("A");
  ASSERT_TRUE(editor->DeleteSelected().ok());
  EXPECT_EQ(Lines(), (std::vector<std::string>{"B"}));
  EXPECT_TRUE(fs::is_directory(Frame("B")));
}

TEST_F(FrameTreeEditorTest, LinksKeepTheirTargetsWhenFramesAreInserted) {
  struct Case {
    const char* what;
    const char* selected;  // the new frame comes right after it
    int b_answer;          // B's answer 1, which led to D (index 3)
    int d_answer;          // D's answer 1, which led to B (index 1)
  };
  // Indices start as A0 B1 C2 D3. After A, the new frame takes index 1, so B's link to D becomes 4
  // and D's link to B becomes 2. After B it takes index 2, so only the link to D moves. After D
  // nothing moves. The name map stays the same in every case, the self-link and C's link to D
  // included.
  const std::vector<Case> cases = {
      {"before source and target", "A", 4, 2},
      {"between the two", "B", 4, 1},
      {"after both", "D", 3, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Open({"A", "B", "C", "D"});
    SetAction("B", "ответ1", 3);
    SetAction("D", "ответ1", 1);
    SetAction("A", "диалог", 0);  // to itself
    SetAction("C", "ответ4", 3);
    const auto links = Links();
    Select(c.selected);
    ASSERT_TRUE(editor->NewFrame("Новый").ok());
    EXPECT_EQ(Action("B", "ответ1"), c.b_answer);
    EXPECT_EQ(Action("D", "ответ1"), c.d_answer);
    EXPECT_EQ(Links(), links);
    ExpectListIsTree();
  }
}

TEST_F(FrameTreeEditorTest, ASubframeInsertedAboveLinksShiftsThem) {
  Open({"A", "B", "C"});
  SetAction("A", "ответ2", 2);
  SetAction("C", "диалог", 1);
  const auto links = Links();
  Select("A");
  // A1 takes index 1, so A's link to C goes from 2 to 3 and C's link to B from 1 to 2.
  ASSERT_TRUE(editor->NewSubframe("A1").ok());
  EXPECT_EQ(Action("A", "ответ2"), 3);
  EXPECT_EQ(Action("C", "диалог"), 2);
  EXPECT_EQ(Links(), links);
}

TEST_F(FrameTreeEditorTest, DeletingATargetClearsItsLinksAndCountsThem) {
  // Indices are A0 B1 C2 C1 3 D4. Deleting C removes 2 and 3, clears both of A's links to them,
  // and moves B's link to D from 4 to 2.
  Open({"A", "B", "C", "\tC1", "D"});
  SetAction("A", "ответ1", 2);  // C
  SetAction("A", "ответ2", 3);  // C1, under C
  SetAction("B", "ответ1", 4);  // D
  SetAction("D", "диалог", 1);  // B
  SetAction("D", "ответ3", 7);  // no frame: drawn from the random list
  Select("C");
  const gamedata::Result<ClearedLinks> cleared = editor->DeleteSelected();
  ASSERT_TRUE(cleared.ok());
  EXPECT_EQ(cleared->count, 2);
  // Two cleared links in the same frame list that frame once.
  EXPECT_EQ(cleared->frames, std::vector<std::string>{"A"});
  EXPECT_EQ(Lines(), (std::vector<std::string>{"A", "B", "D"}));
  // The selection moves to D, the line right after the removed subtree.
  EXPECT_EQ(Selected(), "D");
  EXPECT_EQ(Action("A", "ответ1"), -1);
  EXPECT_EQ(Action("A", "ответ2"), -1);
  EXPECT_EQ(Action("B", "ответ1"), 2);
  EXPECT_EQ(Action("D", "диалог"), 1);
  // An index past the end of the tree is left as it is, as in the IndexShift removal case.
  EXPECT_EQ(Action("D", "ответ3"), 7);
  // The message format is checked on its own numbers and names, apart from the deletion above.
  const std::string told = messages::LinksCleared(3, {"A", "Б"});
  EXPECT_NE(told.find("3 (в кадрах «A», «Б»)"), std::string::npos) << told;
}

TEST_F(FrameTreeEditorTest, ObjectActionsFollowTheirFrames) {
  Open({"A", "B", "C"});
  fixture.folder.WriteText(GameFile("Кадры/A/Текстовые_объекты.ini"),
                           "[Свойства]\r\nвсего=1\r\n[0]\r\nактив=1\r\nтекст=дуб\r\nдействие=2\r\n"
                           "[1]\r\nактив=0\r\nдействие=2\r\n");
  fixture.folder.WriteText(GameFile("Кадры/C/Графические_объекты.ini"),
                           "[0]\r\nактив=1\r\nдействие=0\r\n[1]\r\nактив=1\r\nдействие=-1\r\n");
  Select("A");
  // A2 takes index 1, so A's active text object, which led to C at 2, now leads to 3. Object [1]
  // is inactive and lies past всего=1, and it keeps 2. C's picture file is unchanged, since its
  // targets 0 and -1 do not move.
  ASSERT_TRUE(editor->NewFrame("A2").ok());
  EXPECT_EQ(fixture.folder.ReadText(GameFile("Кадры/A/Текстовые_объекты.ini")),
            "[Свойства]\r\nвсего=1\r\n[0]\r\nактив=1\r\nтекст=дуб\r\nдействие=3\r\n"
            "[1]\r\nактив=0\r\nдействие=2\r\n");
  EXPECT_EQ(fixture.folder.ReadText(GameFile("Кадры/C/Графические_объекты.ini")),
            "[0]\r\nактив=1\r\nдействие=0\r\n[1]\r\nактив=1\r\nдействие=-1\r\n");

  // Selecting A again is needed because NewFrame left A2 selected. A is still index 0, so C's
  // picture with действие=0 is the link that gets cleared.
  Select("A");
  const gamedata::Result<ClearedLinks> cleared = editor->DeleteSelected();
  ASSERT_TRUE(cleared.ok());
  EXPECT_EQ(cleared->count, 1);  // C's picture led to A
  EXPECT_EQ(cleared->frames, std::vector<std::string>{"C"});
  // The default of 5 makes sure that the -1 read here is a written value, not a missing key.
  EXPECT_EQ(gamedata::IniReadInt(Frame("C") / "Графические_объекты.ini", "0", "действие", 5), -1);
}

TEST_F(FrameTreeEditorTest, OnlyFilesWhoseLinksMoveAreWrittenAndLinksAreNotFollowed) {
  Open({"A", "B", "C"});
  // C's link points at index 0, before the insertion point, so the file has no reason to be
  // written.
  SetAction("C", "ответ1", 0);  // before the new frame: stays
  fixture.folder.WriteText("чужое/объекты.ini", "[0]\r\nактив=1\r\nдействие=2\r\n");
  // B's object file is a symlink to a file outside the game whose действие=2 would become 3 if the
  // link were followed.
  fs::create_symlink(fixture.folder / "чужое/объекты.ini", Frame("B") / "Текстовые_объекты.ini");
  const auto inode = [this](const std::string& frame) {
    struct stat info {};
    ::stat((Frame(frame) / "диалог.ini").c_str(), &info);
    return info.st_ino;
  };
  // An unchanged inode shows that C's диалог.ini was not replaced.
  const auto untouched = inode("C");
  Select("A");
  ASSERT_TRUE(editor->NewFrame("A2").ok());
  EXPECT_EQ(inode("C"), untouched);
  EXPECT_TRUE(fs::is_symlink(Frame("B") / "Текстовые_объекты.ini"));
  EXPECT_EQ(fixture.folder.ReadText("чужое/объекты.ini"), "[0]\r\nактив=1\r\nдействие=2\r\n");
}

// A line that names no folder of its own ("..") leads no rewrite out of the
// frames folder.
TEST_F(FrameTreeEditorTest, ALineThatIsNoFolderNameRewritesNothingOutside) {
  // The ".." line is index 1. The game folder's own диалог.ini holds ответ1=2, which would shift
  // if that line were treated as a frame folder.
  Open({"A", "..", "B"});
  fixture.folder.WriteText(GameFile("диалог.ini"), "[действия]\r\nответ1=2\r\n");
  Select("A");
  ASSERT_TRUE(editor->NewFrame("A2").ok());
  EXPECT_EQ(fixture.folder.ReadText(GameFile("диалог.ini")), "[действия]\r\nответ1=2\r\n");
}

TEST_F(FrameTreeEditorTest, AFrameWithoutItsFolderIsRenamedAllTheSame) {
  Open({"A", "B"});
  // The folder is gone before the rename; the rename still succeeds, changes the list, and creates
  // no folder.
  fs::remove_all(Frame("B"));
  Select("B");
  ASSERT_TRUE(editor->RenameSelected("Б").ok());
  EXPECT_EQ(Lines(), (std::vector<std::string>{"A", "Б"}));
  EXPECT_FALSE(fs::exists(Frame("Б")));
}

TEST_F(FrameTreeEditorTest, RenameRewritesEveryRandomList) {
  Open({"A", "B", "C"});
  // Only files named Рандом_… are rewritten, and in them only whole lines equal to the old name.
  // "BB" stays, the tabbed "\tB" becomes a bare "Берег", and each file keeps its own line endings.
  fixture.folder.WriteText(GameFile("Кадры/A/Рандом_Ответ 1.txt"), "B\r\nC\r\nBB\r\n");
  fixture.folder.WriteText(GameFile("Кадры/C/Рандом_Текст 0.txt"), "\tB\nA");
  fixture.folder.WriteText(GameFile("Кадры/B/Рандом_Диалог.txt"), "B\r\n");
  fixture.folder.WriteText(GameFile("Кадры/C/заметки.txt"), "B\r\n");
  Select("B");
  ASSERT_TRUE(editor->RenameSelected("Берег").ok());
  EXPECT_EQ(fixture.folder.ReadText(GameFile("Кадры/A/Рандом_Ответ 1.txt")),
            "Берег\r\nC\r\nBB\r\n");
  EXPECT_EQ(fixture.folder.ReadText(GameFile("Кадры/C/Рандом_Текст 0.txt")), "Берег\nA");
  // B's own list moves with the folder and is rewritten under the new name.
  EXPECT_EQ(fixture.folder.ReadText(GameFile("Кадры/Берег/Рандом_Диалог.txt")), "Берег\r\n");
  EXPECT_EQ(fixture.folder.ReadText(GameFile("Кадры/C/заметки.txt")), "B\r\n");
  // Undo names the old frame again, in the lists too.
  workspace->undo_stack().undo();
  EXPECT_EQ(fixture.folder.ReadText(GameFile("Кадры/A/Рандом_Ответ 1.txt")), "B\r\nC\r\nBB\r\n");
  EXPECT_EQ(Lines(), (std::vector<std::string>{"A", "B", "C"}));
  EXPECT_EQ(Selected(), "B");
}

TEST_F(FrameTreeEditorTest, EveryCommandIsUndoneAndRedoneByteForByte) {
  struct Case {
    const char* what;
    const char* selected;
    std::function<Status(FrameTreeEditor&)> run;
    const char* selected_after_undo;
  };
  // Setup links: B leads to C, C leads to B and A, B's random list names C and A1, and A1's text
  // object leads to C. Every command therefore has links to shift, clear or rename.
  const std::vector<Case> cases = {
      {"new frame", "A", [](FrameTreeEditor& e) { return e.NewFrame("Новый"); }, "A"},
      {"new subframe", "B", [](FrameTreeEditor& e) { return e.NewSubframe("Под"); }, "B"},
      // Not the first line: a redo must show the neighbour, not fall back to the top.
      {"delete", "B", [](FrameTreeEditor& e) { return e.DeleteSelected().status(); }, "B"},
      {"rename", "C", [](FrameTreeEditor& e) { return e.RenameSelected("Це"); }, "C"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Open({"A", "\tA1", "B", "C"});
    SetAction("B", "ответ1", 3);
    SetAction("C", "ответ2", 1);
    SetAction("C", "ответ3", 0);
    fixture.folder.WriteText(GameFile("Кадры/B/Рандом_Ответ 2.txt"), "C\r\nA1\r\n");
    fixture.folder.WriteText(GameFile("Кадры/A1/Текстовые_объекты.ini"),
                             "[0]\r\nактив=1\r\nдействие=3\r\n");
    Select(c.selected);
    const auto before = Contents(Game());
    ASSERT_TRUE(c.run(*editor).ok());
    const auto after = Contents(Game());
    const auto lines_after = Lines();
    const std::string selected_after = Selected();
    // The command must change something on disk, or the undo checks below would prove nothing.
    ASSERT_NE(after, before);
    // Two rounds show that undo and redo can be repeated and restore the same bytes each time.
    for (int round = 0; round < 2; ++round) {
      workspace->undo_stack().undo();
      EXPECT_EQ(Contents(Game()), before);
      EXPECT_EQ(Selected(), c.selected_after_undo);
      ExpectListIsTree();
      workspace->undo_stack().redo();
      EXPECT_EQ(Contents(Game()), after);
      EXPECT_EQ(Lines(), lines_after);
      EXPECT_EQ(Selected(), selected_after);
      ExpectListIsTree();
    }
  }
}

TEST_F(FrameTreeEditorTest, KeptFoldersGoWithTheCommandsAndTheSession) {
  Open({"A", "B"});
  Select("A");
  ASSERT_TRUE(editor->DeleteSelected().ok());
  const fs::path kept = fixture.folder / "Системная/Удалённые кадры";
  const auto kept_files = [&kept] {
    int files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(kept)) {
      // .lock files are not counted, so the count reflects only kept frame files.
      files += entry.is_regular_file() && entry.path().extension() != ".lock" ? 1 : 0;
    }
    return files;
  };
  EXPECT_GT(kept_files(), 0);
  // Opening a project ends every undo: the deleted folder is gone for good.
  EXPECT_TRUE(workspace->OpenProject(project).ok());
  // Reopening the project drops the kept files, but the folder is expected to be empty only once
  // the editor is gone.
  EXPECT_EQ(kept_files(), 0);
  editor.reset();
  EXPECT_TRUE(fs::is_empty(kept));
}

TEST_F(FrameTreeEditorTest, AFailedFolderChangeIsReportedAndChangesNothing) {
  Open({"A", "B"});
  // The folder "Старый" exists on disk but is not in the list, and the snapshot below includes it.
  fixture.folder.WriteText(GameFile("Кадры/Старый/диалог.ini"), "");
  Select("B");
  const auto before = Contents(Game());
  // Another folder already carries the new name.
  const Status renamed = editor->RenameSelected("Старый");
  EXPECT_FALSE(renamed.ok());
  EXPECT_NE(renamed.message().find("Старый"), std::string::npos);
  // Deleted frames cannot be kept aside: the installation's place is a file.
  fixture.folder.WriteBytes("Системная/Удалённые кадры", "");
  EXPECT_FALSE(editor->DeleteSelected().ok());
  EXPECT_EQ(Contents(Game()), before);
  EXPECT_EQ(Lines(), (std::vector<std::string>{"A", "B"}));
  // Neither failure leaves an entry on the undo stack.
  EXPECT_EQ(workspace->undo_stack().count(), 0);
}

TEST_F(FrameTreeEditorTest, ANewFrameNeedsItsTemplates) {
  Open({"A"});
  // Without the template, NewFrame must fail, name the missing file, and write nothing.
  fs::remove(fixture.folder / "Системная/диалог.ini");
  const auto before = Contents(Game());
  const Status made = editor->NewFrame("B");
  EXPECT_FALSE(made.ok());
  EXPECT_NE(made.message().find("диалог.ini"), std::string::npos);
  EXPECT_EQ(Contents(Game()), before);
  EXPECT_EQ(Lines(), (std::vector<std::string>{"A"}));
}

TEST_F(FrameTreeEditorTest, AFolderLeftByAnOldEditorIsTakenAsItIs) {
  Open({"A"});
  // Folder B is on disk but not in the list, so the name is still free for a new frame.
  fixture.folder.WriteText(GameFile("Кадры/B/диалог.ini"), "[диалог]\r\nдиалог=старый\r\n");
  fixture.folder.WriteText(GameFile("Кадры/B/Рандом_Диалог.txt"), "A\r\n");
  const auto before = Contents(Game());
  Select("A");
  ASSERT_TRUE(editor->NewFrame("B").ok());
  // The template replaces the old ini, while the other files in that folder are kept.
  EXPECT_EQ(fixture.folder.ReadBytes(GameFile("Кадры/B/диалог.ini")),
            fixture.folder.ReadBytes("Системная/диалог.ini"));
  EXPECT_TRUE(fs::exists(Frame("B") / "Рандом_Диалог.txt"));
  // Undo brings back the old folder byte for byte, not an empty or missing one.
  workspace->undo_stack().undo();
  EXPECT_EQ(Contents(Game()), before);
}

TEST_F(FrameTreeEditorTest, SaveFrameListWritesTheTreeOrNothing) {
  // A workspace with no open project saves successfully and writes no list.
  Workspace idle(fixture.installation());
  EXPECT_TRUE(idle.SaveFrameList().ok());
  EXPECT_FALSE(fs::exists(fixture.folder / "Игры/Кадры.txt"));
  Open({"A", "\tA1"});
  fs::remove(Game() / "Кадры.txt");
  ASSERT_TRUE(workspace->SaveFrameList().ok());
  // The list is written with CRLF line ends and tabs for depth.
  EXPECT_EQ(fixture.folder.ReadText(GameFile("Кадры.txt")), "A\r\n\tA1\r\n");
}

}  // namespace
}  // namespace editor
