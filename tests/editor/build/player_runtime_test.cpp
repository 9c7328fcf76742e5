#include "editor/build/elf_run_path.h"
#include "editor/build/launcher.h"
#include "editor/build/linked_libraries.h"

#include <elf.h>

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "gamedata/file_io.h"

namespace editor {
namespace {

namespace fs = std::filesystem;

TEST(PlayerRuntime, LddOutputAndSystemLibraries) {
  const auto libraries = ParseLddOutput(
      "\tlinux-vdso.so.1 (0x00007ffd)\n"
      "\tlibQt6Core.so.6 => /lib/x86_64-linux-gnu/libQt6Core.so.6 (0x00007f)\n"
      "\tlibgone.so.2 => not found\n"
      "\t/lib64/ld-linux-x86-64.so.2 (0x00007f)\n");
  ASSERT_EQ(libraries.size(), 4u);
  EXPECT_EQ(libraries[1].soname, "libQt6Core.so.6");
  EXPECT_EQ(libraries[1].path, fs::path("/lib/x86_64-linux-gnu/libQt6Core.so.6"));
  EXPECT_TRUE(libraries[2].path.empty());
  EXPECT_EQ(libraries[3].soname, "ld-linux-x86-64.so.2");
  for (const char* system : {"libc.so.6", "libm.so.6", "ld-linux-x86-64.so.2", "linux-vdso.so.1",
                             "libX11.so.6", "libxcb.so.1", "libGLX.so.0", "libEGL.so.1"}) {
    EXPECT_TRUE(IsSystemLibrary(system)) << system;
  }
  for (const char* carried : {"libQt6Core.so.6", "libxcb-icccm.so.4", "libstdc++.so.6",
                              "libSDL2-2.0.so.0", "libcap.so.2", "libmd4c.so.0"}) {
    EXPECT_FALSE(IsSystemLibrary(carried)) << carried;
  }
  EXPECT_EQ(OwnRunPath(9), std::string("$ORIGIN\0\0", 9));
  EXPECT_EQ(OwnRunPath(7), "$ORIGIN");
  EXPECT_FALSE(OwnRunPath(6).has_value());
  EXPECT_FALSE(OwnRunPath(4).has_value());
}

// A minimal 64-bit ELF file: one loaded segment, from the file's start at
// `kElfBase`, holding a dynamic section at `kDynamicOffset` with the given
// entries and, after it, the string table "\0/opt/lib\0".
constexpr std::uint64_t kElfBase = 0x400000;
constexpr std::uint64_t kDynamicOffset = sizeof(Elf64_Ehdr) + 2 * sizeof(Elf64_Phdr);

std::string ElfWithDynamicEntries(const std::vector<Elf64_Dyn>& entries) {
  const std::uint64_t dynamic_size = entries.size() * sizeof(Elf64_Dyn);
  const std::string strings("\0/opt/lib\0", 10);
  Elf64_Ehdr header{};
  std::memcpy(header.e_ident, ELFMAG, SELFMAG);
  header.e_ident[EI_CLASS] = ELFCLASS64;
  header.e_ident[EI_DATA] = ELFDATA2LSB;
  header.e_phoff = sizeof(Elf64_Ehdr);
  header.e_phentsize = sizeof(Elf64_Phdr);
  header.e_phnum = 2;
  Elf64_Phdr segments[2]{};
  segments[0].p_type = PT_LOAD;
  segments[0].p_vaddr = kElfBase;
  segments[0].p_filesz = kDynamicOffset + dynamic_size + strings.size();
  segments[1].p_type = PT_DYNAMIC;
  segments[1].p_offset = kDynamicOffset;
  segments[1].p_vaddr = kElfBase + kDynamicOffset;
  segments[1].p_filesz = dynamic_size;
  std::string bytes(reinterpret_cast<const char*>(&header), sizeof header);
  bytes.append(reinterpret_cast<const char*>(segments), sizeof segments);
  bytes.append(reinterpret_cast<const char*>(entries.data()), dynamic_size);
  return bytes + strings;
}

TEST(PlayerRuntime, SearchPathsAreReadOnlyFromInsideTheStringTable) {
  // The string table follows the six entries of the first case.
  const std::uint64_t table = kElfBase + kDynamicOffset + 6 * sizeof(Elf64_Dyn);
  const auto entry = [](Elf64_Sxword tag, std::uint64_t value) {
    Elf64_Dyn dyn{};
    dyn.d_tag = tag;
    dyn.d_un.d_val = value;
    return dyn;
  };
  struct Case {
    const char* name;
    std::vector<Elf64_Dyn> entries;
    std::size_t found;
  };
  const Case cases[] = {
      {"a run path, and search paths at and past the table's end",
       {entry(DT_STRTAB, table), entry(DT_STRSZ, 10), entry(DT_RUNPATH, 1), entry(DT_RPATH, 10),
        entry(DT_RPATH, 100), entry(DT_NULL, 0)},
       1},
      {"a string table outside every loaded segment",
       {entry(DT_STRTAB, 0x900000), entry(DT_STRSZ, 10), entry(DT_RUNPATH, 1), entry(DT_NULL, 0)},
       0},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    const fs::path file = fs::path(testing::TempDir()) / "run_path.elf";
    const std::string bytes = ElfWithDynamicEntries(test.entries);
    ASSERT_TRUE(gamedata::WriteFileAtomically(file, bytes).ok());
    const auto found = FindRunPathStrings(file);
    ASSERT_EQ(found.size(), test.found);
    if (test.found > 0) {
      EXPECT_EQ(found[0].offset, table - kElfBase + 1);
      EXPECT_EQ(found[0].length, 8u);
    }
    // Cut short within its segment headers, the file gives no search path it does not hold.
    ASSERT_TRUE(gamedata::WriteFileAtomically(file, bytes.substr(0, 100)).ok());
    EXPECT_TRUE(FindRunPathStrings(file).empty());
  }
}

TEST(PlayerRuntime, LaunchersStartThePlayerBesideThem) {
  EXPECT_NE(LauncherScript().find("cd \"$(dirname \"$0\")\""), std::string::npos);
  EXPECT_NE(LauncherScript().find("exec \"./Запуск игры.exe\""), std::string::npos);
  const std::string entry = LauncherEntry("Сказка");
  EXPECT_NE(entry.find("Name=Сказка\n"), std::string::npos);
  EXPECT_NE(entry.find(" %k\n"), std::string::npos);
  EXPECT_EQ(QtConf(), "[Paths]\nPrefix=.\nPlugins=plugins\n");
}

// The editor's real player: what ldd reports for it in a built game resolves
// inside the game, but for the C library, the loader and the X and GL client
// libraries.

}  // namespace
}  // namespace editor
