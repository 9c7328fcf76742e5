/*
 * Checks the journal that records a batch of file steps. Write turns each step into a
 * tab-separated line, writes paths relative to the two roots as project: or aside:, and closes the
 * text with an end line. Read gives back the same steps. Parse must refuse text that is cut short,
 * names an unknown step or leads out of its roots, and Format must refuse a step it cannot express
 * against a root.
 */
#include "editor/io/batch_journal.h"

#include <gtest/gtest.h>

#include "tests/support/temp_folder.h"

namespace editor {
namespace {

namespace fs = std::filesystem;
using testing_support::TempFolder;

TEST(BatchJournal, WritesAndReadsEveryKindOfStepAsPlainText) {
  TempFolder dir;
  // The first root is written as project: and the second as aside:, so the journal holds no
  // absolute paths.
  const BatchJournal journal({dir / "проект", dir / "в стороне"});
  // The journal is read back from inside the project root, so that folder is made before Write.
  fs::create_directory(dir / "проект");
  const std::vector<BatchStep> steps = {
      {BatchStep::Kind::kMoveFolder, dir / "проект/Кадры/Река", dir / "в стороне/1-0/0"},
      {BatchStep::Kind::kMakeFolder, dir / "проект/Кадры/.Новый.Ab12Cd",
       dir / "проект/Кадры/Новый"},
      {BatchStep::Kind::kPutFile, dir / "проект/.Кадры.txt.Zx98Yw", dir / "проект/Кадры.txt", 12,
       0xfedcba9876543210ULL},
      {BatchStep::Kind::kRemoveFile, {}, dir / "проект/Кадры/Новый/звук.mp3"},
  };
  // The expected text shows each kind's keyword, the size in decimal and the checksum in lowercase
  // hexadecimal with no prefix. A remove line carries only its target because its from path is
  // empty.
  ASSERT_TRUE(journal.Write(steps).ok());
  EXPECT_EQ(dir.ReadBytes("проект/.razvilka-journal"),
            "move\tproject:Кадры/Река\taside:1-0/0\n"
            "make\tproject:Кадры/.Новый.Ab12Cd\tproject:Кадры/Новый\n"
            "put\tproject:.Кадры.txt.Zx98Yw\tproject:Кадры.txt\t12\tfedcba9876543210\n"
            "remove\tproject:Кадры/Новый/звук.mp3\n"
            "end\n");
  const auto read = journal.Read();
  ASSERT_TRUE(read);
  ASSERT_EQ(read->size(), steps.size());
  for (std::size_t i = 0; i < steps.size(); ++i) {
    EXPECT_EQ((*read)[i].kind, steps[i].kind);
    EXPECT_EQ((*read)[i].from, steps[i].from);
    EXPECT_EQ((*read)[i].to, steps[i].to);
    EXPECT_EQ((*read)[i].size, steps[i].size);
    EXPECT_EQ((*read)[i].checksum, steps[i].checksum);
  }
  // After Remove deletes the journal file, Exists reports false.
  ASSERT_TRUE(journal.Remove().ok());
  EXPECT_FALSE(journal.Exists());
}

TEST(BatchJournal, RefusesWhatIsNotUnderstoodOrLeavesItsRoots) {
  const BatchJournal journal({"/игры/проект", "/в стороне"});
  // Each text must fail. A dot segment such as a/./b is refused like .., copy is no known step, an
  // x as size is no number, and nothing may follow end.
  for (const char* text : {
           "",                                             // no end: not written whole
           "move\tproject:a\tproject:b\n",                 // no end
           "move\tproject:../x\tproject:b\nend\n",         // leaves the project
           "move\t/etc\tproject:b\nend\n",                 // no root
           "put\tproject:.a.Ab12Cd\tproject:a\t1\nend\n",  // no checksum
           "put\tproject:.a.Ab12Cd\tproject:a\tx\t1\nend\n",
           "put\tproject:.a.Ab12Cd\tproject:a\t12x\t1f\nend\n",  // a size with a tail
           "put\tproject:.a.Ab12Cd\tproject:a\t12\t1g\nend\n",   // not hexadecimal
           "put\tproject:.a.Ab12Cd\tproject:a\t\t1f\nend\n",     // no size
           "copy\tproject:a\tproject:b\nend\n",
           "remove\tproject:a/./b\nend\n",
           "end\nmove\tproject:a\tproject:b\n",
       }) {
    EXPECT_FALSE(journal.Parse(text)) << text;
  }
  // A non-ASCII name under the project is accepted, and so is a put with a decimal size and a
  // hexadecimal checksum.
  EXPECT_TRUE(journal.Parse("remove\tproject:Кадры/a\nend\n"));
  EXPECT_TRUE(journal.Parse("put\tproject:.a.Ab12Cd\tproject:a\t12\t1f\nend\n"));
  // The message names the line where the journal stops making sense.
  for (const char* text : {"remove\tproject:a\nend\nremove\tproject:b\n",  // a step after the end
                           "remove\tproject:a\nbogus\nend\n"}) {
    const auto parsed = journal.Parse(text);
    ASSERT_FALSE(parsed) << text;
    EXPECT_NE(parsed.message().find("(строка 2)"), std::string::npos) << parsed.message();
  }
  // The path lies under neither root, so Format fails instead of writing an absolute path.
  EXPECT_FALSE(journal.Format({{BatchStep::Kind::kRemoveFile, {}, "/etc/passwd"}}));
}

}  // namespace
}  // namespace editor
