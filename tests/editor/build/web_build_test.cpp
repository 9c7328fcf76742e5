/*
 * Tests the web export: Base64 and JavaScript quoting of game files, a stored ZIP archive checked
 * byte by byte against the ZIP layout, and BuildWebGame. BuildWebGame copies the runtime page,
 * writes game-data.js from the game folder and puts a .zip beside the output folder. The fixture
 * gives every build test the same tree: a fake runtime, and a game mixed with desktop-player
 * files, a saved game, an executable and a hidden file. DefaultWebRuntime is checked for three
 * sources: the environment variable, a folder beside the program and an installed share folder.
 */
#include "editor/build/web_build.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>

#include "editor/build/game_data_script.h"
#include "editor/build/zip_archive.h"
#include "tests/support/temp_folder.h"

namespace editor {
namespace {

namespace fs = std::filesystem;
using testing_support::TempFolder;

struct TextCase {
  std::string input;
  std::string expected;
};

class Base64Test : public testing::TestWithParam<TextCase> {};

// Padding follows the standard: "f" gives two characters and "==", and "foob" gives "Zm9v" for
// "foo" and "Yg==" for its fourth byte. The last case checks the '/' and '+' alphabet, and that a
// zero byte is encoded rather than ending the input.
TEST_P(Base64Test, EncodesAsTheBrowsersDecode) {
  EXPECT_EQ(Base64(GetParam().input), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Bytes, Base64Test,
                         testing::Values(TextCase{"", ""}, TextCase{"f", "Zg=="},
                                         TextCase{"fo", "Zm8="}, TextCase{"foo", "Zm9v"},
                                         TextCase{"foob", "Zm9vYg=="},
                                         TextCase{std::string("\xFF\x00\xFE", 3), "/wD+"}));

class JsStringTest : public testing::TestWithParam<TextCase> {};

TEST_P(JsStringTest, QuotesEveryNameSafelyForAScript) {
  EXPECT_EQ(JsStringLiteral(GetParam().input), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Names, JsStringTest,
                         testing::Values(TextCase{"Кадры/фон.jpg", "\"Кадры/фон.jpg\""},
                                         TextCase{"a\"b\\c", "\"a\\\"b\\\\c\""},
                                         TextCase{"x\ny\r", "\"x\\u000ay\\u000d\""},
                                         TextCase{"</script>", "\"\\u003c/script>\""},
                                         TextCase{"a\xE2\x80\xA8z", "\"a\\u2028z\""}));

// Reads four bytes at `at` as a little-endian number, the way ZIP stores them. The loop starts
// from the highest byte, so "PK\x03\x04" gives 0x04034b50. The caller keeps at + 4 within the
// bytes.
std::uint32_t ReadU32(const std::string& bytes, std::size_t at) {
  std::uint32_t value = 0;
  for (int i = 3; i >= 0; --i) {
    value = (value << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
  }
  return value;
}

TEST(ZipArchiveTest, StoresEachFileWithItsChecksumAndAUtf8Name) {
  const auto archive = MakeZipArchive({{"hello.txt", "hello"}, {"Кадры.txt", ""}});
  ASSERT_TRUE(archive.ok());
  const std::string& bytes = *archive;
  // This is the local file header signature. The header's fixed part is 30 bytes, so the first
  // name starts at 30 and, with no extra field, the data starts at 39.
  EXPECT_EQ(ReadU32(bytes, 0), 0x04034b50u);
  EXPECT_EQ(static_cast<unsigned char>(bytes[7]), 0x08);  // names in UTF-8
  EXPECT_EQ(ReadU32(bytes, 14), 0x3610a686u);             // CRC-32 of "hello"
  // Offset 18 holds the compressed size, which must equal the length of "hello", as a stored entry
  // needs.
  EXPECT_EQ(ReadU32(bytes, 18), 5u);
  EXPECT_EQ(bytes.substr(30, 9), "hello.txt");
  EXPECT_EQ(bytes.substr(39, 5), "hello");
  // The end record counts both entries and points at the central directory.
  const std::size_t end = bytes.size() - 22;
  // The end record is 22 bytes long when it has no comment. Byte 10 is the low byte of the total
  // entry count, and offset 16 holds the central directory's offset.
  EXPECT_EQ(ReadU32(bytes, end), 0x06054b50u);
  EXPECT_EQ(static_cast<unsigned char>(bytes[end + 10]), 2);
  EXPECT_EQ(ReadU32(bytes, ReadU32(bytes, end + 16)), 0x02014b50u);
}

class WebBuildTest : public testing::Test {
 protected:
  WebBuildTest() {
    folder.WriteBytes("runtime/index.html", "<html></html>");
    folder.WriteBytes("runtime/razvilka-core.js", "core");
    folder.WriteLines("game/Кадры.txt", {"Начало"});
    folder.WriteText("game/Кадры/Начало/диалог.ini", "[диалог]\r\nдиалог=Привет\r\n");
    folder.WriteBytes("game/игра.ini", "saved by a test run");
    folder.WriteBytes("game/Запуск игры.exe", "player");
    folder.WriteBytes("game/lib/libQt6Core.so.6", "library");
    folder.WriteBytes("game/plugins/platforms/libqxcb.so", "plugin");
    folder.WriteBytes("game/qt.conf", "[Paths]");
    folder.WriteBytes("game/Запуск игры.sh", "#!/bin/sh");
    folder.WriteBytes("game/Отладка.exe", "debug player");
    folder.WriteBytes("game/помощник", "a program of the author's");
    // The helper is marked executable, and the build test expects it left out even though its name
    // matches no player file.
    fs::permissions(folder / "game/помощник", fs::perms::owner_exec, fs::perm_options::add);
    folder.WriteBytes("game/.hidden", "hidden");
  }

  WebBuildSource Source() const { return {folder / "game", "Сказка", folder / "runtime"}; }

  TempFolder folder;
};

TEST_F(WebBuildTest, WritesThePageTheGameDataAndAnArchiveBeside) {
  const gamedata::Status built = BuildWebGame(Source(), folder / "out/Сказка");
  ASSERT_TRUE(built.ok()) << built.message();
  EXPECT_EQ(folder.ReadBytes("out/Сказка/index.html"), "<html></html>");
  EXPECT_EQ(folder.ReadBytes("out/Сказка/razvilka-core.js"), "core");
  const std::string data = folder.ReadBytes("out/Сказка/game-data.js");
  EXPECT_NE(data.find("\"title\": \"Сказка\""), std::string::npos);
  // Each file is expected as a [name, Base64 of its bytes] pair. The bytes are read back from disk
  // so that whatever WriteLines wrote is what gets compared.
  EXPECT_NE(data.find("[\"Кадры.txt\", \"" + Base64(folder.ReadBytes("game/Кадры.txt")) + "\"]"),
            std::string::npos);
  EXPECT_NE(data.find("\"Кадры/Начало/диалог.ini\""), std::string::npos);
  // The desktop player's files, the saved game and hidden files stay behind.
  for (const char* left_out : {"игра.ini", "Запуск игры", "libQt6Core", "libqxcb", "qt.conf",
                               "Отладка.exe", "помощник", ".hidden"}) {
    EXPECT_EQ(data.find(left_out), std::string::npos) << left_out;
  }
  EXPECT_TRUE(fs::is_regular_file(WebArchivePath(folder / "out/Сказка")));
  // The archive lies beside the output folder and is named after it; a trailing slash on the
  // folder still gives out/Сказка.zip.
  EXPECT_EQ(WebArchivePath(folder / "out/Сказка/"), folder / "out/Сказка.zip");
  // Building again over an earlier web build is allowed.
  EXPECT_TRUE(BuildWebGame(Source(), folder / "out/Сказка").ok());
}

TEST_F(WebBuildTest, RefusesFoldersItMustNotWriteIn) {
  folder.WriteBytes("other/notes.txt", "the author's");
  // A folder that already holds other files is refused with a message containing "не пуста", and
  // the author's file keeps its bytes. An output folder inside the game folder is refused too.
  const gamedata::Status foreign = BuildWebGame(Source(), folder / "other");
  EXPECT_FALSE(foreign.ok());
  EXPECT_NE(foreign.message().find("не пуста"), std::string::npos);
  EXPECT_EQ(folder.ReadBytes("other/notes.txt"), "the author's");

  const gamedata::Status inside = BuildWebGame(Source(), folder / "game/web");
  EXPECT_FALSE(inside.ok());
  EXPECT_FALSE(fs::exists(folder / "game/web"));
}

TEST_F(WebBuildTest, AMissingRuntimeSaysHowToBuildIt) {
  WebBuildSource source = Source();
  source.runtime = folder / "no-runtime";
  const gamedata::Status built = BuildWebGame(source, folder / "out/Сказка");
  EXPECT_FALSE(built.ok());
  EXPECT_NE(built.message().find("scripts/build-web.sh"), std::string::npos);
}

TEST(WebRuntimeTest, TheEnvironmentNamesTheRuntimeElseItLiesBesideTheProgram) {
  ::unsetenv("RAZVILKA_WEB_RUNTIME");
  EXPECT_EQ(DefaultWebRuntime("/opt/razvilka"), fs::path("/opt/razvilka/web-runtime"));
  ::setenv("RAZVILKA_WEB_RUNTIME", "/srv/runtime", 1);
  // Once set, with overwrite, the variable takes the place of the folder beside the program. It is
  // unset again afterwards so that later tests do not see it.
  EXPECT_EQ(DefaultWebRuntime("/opt/razvilka"), fs::path("/srv/runtime"));
  ::unsetenv("RAZVILKA_WEB_RUNTIME");
}

// Installed under a prefix, the programs lie in PREFIX/bin and the runtime in
// PREFIX/share/razvilka-web; one beside the program comes first.
TEST(WebRuntimeTest, AnInstalledProgramFindsTheSharedRuntime) {
  ::unsetenv("RAZVILKA_WEB_RUNTIME");
  testing_support::TempFolder prefix;
  fs::create_directories(prefix / "bin");
  fs::create_directories(prefix / "share/razvilka-web");
  // With no web-runtime beside bin, the sibling share/razvilka-web is chosen; once bin/web-runtime
  // exists, it wins.
  EXPECT_EQ(DefaultWebRuntime(prefix / "bin"), prefix / "share/razvilka-web");
  fs::create_directories(prefix / "bin/web-runtime");
  EXPECT_EQ(DefaultWebRuntime(prefix / "bin"), prefix / "bin/web-runtime");
}

}  // namespace
}  // namespace editor
