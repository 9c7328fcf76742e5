#include "player_runtime.h"

#include <QProcess>
#include <QProcessEnvironment>

#include <elf.h>

#include <cstring>
#include <fstream>
#include <set>
#include <system_error>

#include "file_helpers.h"

namespace editor {

namespace fs = std::filesystem;
using gamedata::Status;

namespace {

constexpr std::string_view kOwnRunPath = "$ORIGIN";

bool StartsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

// The name of a library before ".so": "libX11" for "libX11.so.6".
std::string_view Stem(std::string_view soname) {
  const std::size_t so = soname.find(".so");
  return so == std::string_view::npos ? soname : soname.substr(0, so);
}

bool ReadAt(std::ifstream& in, std::uint64_t offset, void* data, std::size_t size) {
  in.seekg(static_cast<std::streamoff>(offset));
  in.read(static_cast<char*>(data), static_cast<std::streamsize>(size));
  return static_cast<std::size_t>(in.gcount()) == size;
}

}  // namespace

bool IsSystemLibrary(std::string_view soname) {
  const std::string_view stem = Stem(soname);
  static const std::set<std::string_view> kExact = {
      // The C library, split into its parts, and the loader.
      "libc", "libm", "libdl", "libpthread", "librt", "libresolv", "libutil", "libanl", "libmvec",
      "libBrokenLocale", "libthread_db", "linux-vdso", "linux-gate",
      // X client libraries: the core of xcb and the X session libraries.
      "libxcb", "libSM", "libICE",
      // GL client libraries and the graphics drivers' own.
      "libGL", "libGLX", "libEGL", "libOpenGL", "libGLdispatch", "libGLESv1_CM", "libGLESv2",
      "libdrm", "libgbm"};
  return kExact.count(stem) > 0 || StartsWith(soname, "ld-linux") || StartsWith(soname, "libX") ||
         StartsWith(soname, "libnss_");
}

std::vector<LinkedLibrary> ParseLddOutput(std::string_view output) {
  std::vector<LinkedLibrary> libraries;
  std::size_t start = 0;
  while (start < output.size()) {
    std::size_t stop = output.find('\n', start);
    if (stop == std::string_view::npos) {
      stop = output.size();
    }
    std::string_view line = output.substr(start, stop - start);
    start = stop + 1;
    const std::size_t first = line.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
      continue;
    }
    line.remove_prefix(first);
    const std::size_t arrow = line.find(" => ");
    if (arrow == std::string_view::npos) {
      // "linux-vdso.so.1 (0x...)" or "/lib64/ld-linux-x86-64.so.2 (0x...)".
      const std::string_view name = line.substr(0, line.find(' '));
      libraries.push_back({fs::path(std::string(name)).filename().string(), {}});
      continue;
    }
    std::string_view target = line.substr(arrow + 4);
    const std::size_t address = target.rfind(" (0x");
    if (address != std::string_view::npos) {
      target = target.substr(0, address);
    }
    LinkedLibrary library{std::string(line.substr(0, arrow)), {}};
    if (target != "not found") {
      library.path = fs::path(std::string(target));
    }
    libraries.push_back(std::move(library));
  }
  return libraries;
}

Status ListLinkedLibraries(const fs::path& binary, std::vector<LinkedLibrary>* libraries) {
  QProcess ldd;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  // The libraries the machine itself would load, whatever the editor was
  // started with.
  for (const char* variable : {"LD_LIBRARY_PATH", "LD_PRELOAD", "LD_AUDIT"}) {
    environment.remove(QString::fromLatin1(variable));
  }
  ldd.setProcessEnvironment(environment);
  ldd.start(QStringLiteral("ldd"), {QString::fromStdString(binary.string())});
  if (!ldd.waitForFinished(60000) || ldd.exitStatus() != QProcess::NormalExit) {
    return Status::Error("Не удалось узнать библиотеки проигрывателя (ldd \"" + binary.string() +
                         "\"): " + ldd.errorString().toStdString());
  }
  const std::string output = ldd.readAllStandardOutput().toStdString();
  const std::string errors = ldd.readAllStandardError().toStdString();
  if (ldd.exitCode() != 0) {
    if (output.find("not a dynamic executable") != std::string::npos ||
        errors.find("not a dynamic executable") != std::string::npos) {
      libraries->clear();
      return Status::Ok();
    }
    return Status::Error("Не удалось узнать библиотеки проигрывателя (ldd \"" + binary.string() +
                         "\"): " + errors);
  }
  *libraries = ParseLddOutput(output);
  for (const LinkedLibrary& library : *libraries) {
    if (library.path.empty() && !IsSystemLibrary(library.soname)) {
      return Status::Error("Не найдена библиотека проигрывателя " + library.soname + " (для \"" +
                           binary.string() + "\")");
    }
  }
  return Status::Ok();
}

std::vector<RunPathString> FindRunPathStrings(const fs::path& elf_file) {
  std::ifstream in(elf_file, std::ios::binary);
  Elf64_Ehdr header{};
  if (!in || !ReadAt(in, 0, &header, sizeof header) ||
      std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 || header.e_ident[EI_CLASS] != ELFCLASS64 ||
      header.e_ident[EI_DATA] != ELFDATA2LSB || header.e_phentsize != sizeof(Elf64_Phdr)) {
    return {};
  }
  std::vector<Elf64_Phdr> segments(header.e_phnum);
  if (segments.empty() ||
      !ReadAt(in, header.e_phoff, segments.data(), segments.size() * sizeof(Elf64_Phdr))) {
    return {};
  }
  const auto file_offset = [&segments](std::uint64_t address) -> std::optional<std::uint64_t> {
    for (const Elf64_Phdr& segment : segments) {
      if (segment.p_type == PT_LOAD && address >= segment.p_vaddr &&
          address < segment.p_vaddr + segment.p_filesz) {
        return address - segment.p_vaddr + segment.p_offset;
      }
    }
    return std::nullopt;
  };
  std::vector<Elf64_Dyn> entries;
  for (const Elf64_Phdr& segment : segments) {
    if (segment.p_type == PT_DYNAMIC && segment.p_filesz < (1u << 20)) {
      entries.resize(segment.p_filesz / sizeof(Elf64_Dyn));
      if (!ReadAt(in, segment.p_offset, entries.data(), entries.size() * sizeof(Elf64_Dyn))) {
        return {};
      }
    }
  }
  std::uint64_t table_address = 0;
  std::uint64_t table_size = 0;
  std::vector<std::uint64_t> string_indexes;
  for (const Elf64_Dyn& entry : entries) {
    if (entry.d_tag == DT_NULL) {
      break;
    }
    if (entry.d_tag == DT_STRTAB) {
      table_address = entry.d_un.d_ptr;
    } else if (entry.d_tag == DT_STRSZ) {
      table_size = entry.d_un.d_val;
    } else if (entry.d_tag == DT_RUNPATH || entry.d_tag == DT_RPATH) {
      string_indexes.push_back(entry.d_un.d_val);
    }
  }
  const auto table = file_offset(table_address);
  std::vector<RunPathString> strings;
  for (const std::uint64_t index : string_indexes) {
    if (!table || index >= table_size) {
      continue;
    }
    std::string text(static_cast<std::size_t>(table_size - index), '\0');
    if (!ReadAt(in, *table + index, text.data(), text.size())) {
      continue;
    }
    strings.push_back({*table + index, std::strlen(text.c_str())});
  }
  return strings;
}

std::optional<std::string> OwnRunPath(std::size_t length) {
  if (length < kOwnRunPath.size()) {
    return std::nullopt;
  }
  std::string bytes(kOwnRunPath);
  bytes.resize(length, '\0');
  return bytes;
}

std::string LauncherScript() {
  return "#!/bin/sh\n"
         "# Starts the game in this folder with the libraries and plugins beside it.\n"
         "cd \"$(dirname \"$0\")\" || exit 1\n"
         "unset QT_PLUGIN_PATH QT_QPA_PLATFORM_PLUGIN_PATH QT_QPA_PLATFORMTHEME QT_STYLE_OVERRIDE\n"
         "export QT_QPA_PLATFORM=xcb\n"
         "exec \"./Запуск игры.exe\" \"$@\"\n";
}

std::string LauncherEntry(std::string_view game_name) {
  // %k is this file's own path: the script lies beside it. The quoting is
  // the desktop entry's: backslashes doubled for the file, then escaped
  // quotes and dollars for the command line.
  return "[Desktop Entry]\nType=Application\nName=" + std::string(game_name) +
         "\nComment=Текстовая игра\n" +
         R"(Exec=sh -c "exec \\"\\$(dirname \\"\\$1\\")/Запуск игры.sh\\"" sh %k)" +
         "\nTerminal=false\nCategories=Game;\n";
}

std::string QtConf() {
  return "[Paths]\nPrefix=.\nPlugins=plugins\n";
}

Status ResolvePlayerRuntime(const fs::path& player, const fs::path& qt_plugins,
                            std::string_view game_name, PlayerRuntime* runtime) {
  runtime->files.clear();
  runtime->generated = {
      {std::string(runtime_names::kLauncherScript), LauncherScript(), true},
      {std::string(runtime_names::kLauncherEntry), LauncherEntry(game_name), true},
  };
  std::vector<LinkedLibrary> libraries;
  if (Status listed = ListLinkedLibraries(player, &libraries); !listed.ok()) {
    return listed;
  }
  if (libraries.empty()) {
    return Status::Ok();
  }
  for (const std::string_view plugin : kPlayerPlugins) {
    const fs::path source = qt_plugins / fs::path(std::string(plugin));
    std::error_code error;
    if (!fs::is_regular_file(source, error)) {
      return Status::Error(FileProblem("Не найден модуль Qt для игры", source,
                                       std::make_error_code(std::errc::no_such_file_or_directory)));
    }
    runtime->files.push_back(
        {source, std::string(runtime_names::kPlugins) + "/" + std::string(plugin), {}});
    std::vector<LinkedLibrary> more;
    if (Status listed = ListLinkedLibraries(source, &more); !listed.ok()) {
      return listed;
    }
    libraries.insert(libraries.end(), more.begin(), more.end());
  }
  std::set<std::string> taken;
  for (const LinkedLibrary& library : libraries) {
    if (IsSystemLibrary(library.soname) || !taken.insert(library.soname).second) {
      continue;
    }
    std::error_code error;
    const fs::path source = fs::canonical(library.path, error);
    if (error) {
      return Status::Error(FileProblem("Не найдена библиотека проигрывателя", library.path, error));
    }
    RuntimeFile file{source, std::string(runtime_names::kLibraries) + "/" + library.soname,
                     FindRunPathStrings(source)};
    for (const RunPathString& run_path : file.run_paths) {
      if (!OwnRunPath(run_path.length)) {
        return Status::Error("Библиотеку " + library.soname +
                             " нельзя настроить на поиск рядом с игрой");
      }
    }
    runtime->files.push_back(std::move(file));
  }
  runtime->generated.push_back({std::string(runtime_names::kQtConf), QtConf(), false});
  return Status::Ok();
}

}  // namespace editor
