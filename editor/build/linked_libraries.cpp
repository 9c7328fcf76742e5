/*
 * Finds the shared libraries a binary needs and tells which of them are left to the machine.
 * ListLinkedLibraries runs ldd with the loader's override variables removed, and ParseLddOutput
 * turns each line into a soname and a resolved path. Any unresolved library that IsSystemLibrary
 * does not cover fails the listing.
 */
#include "editor/build/linked_libraries.h"

#include "editor/build/build_messages.h"

#include <QProcess>
#include <QProcessEnvironment>

#include <set>

namespace editor {

namespace fs = std::filesystem;
using gamedata::Result;
using gamedata::Status;

namespace {

bool StartsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

// The name of a library before ".so": "libX11" for "libX11.so.6".
std::string_view Stem(std::string_view soname) {
  // Cuts at the first ".so": "libc.so.6" gives "libc". "libxcb-xinerama.so.0" gives
  // "libxcb-xinerama", which is not in the exact set and does not start with "libX", so it is
  // bundled.
  const std::size_t so = soname.find(".so");
  return so == std::string_view::npos ? soname : soname.substr(0, so);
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
  // The exact set compares stems. The prefixes are tested on the full soname:
  // "ld-linux-x86-64.so.2", "libXext.so.6", "libnss_files.so.2".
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
    // Lines that are empty or hold only blanks are skipped; leading blanks are removed from the
    // others.
    const std::size_t first = line.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
      continue;
    }
    line.remove_prefix(first);
    const std::size_t arrow = line.find(" => ");
    if (arrow == std::string_view::npos) {
      // "linux-vdso.so.1 (0x...)" or "/lib64/ld-linux-x86-64.so.2 (0x...)".
      const std::string_view name = line.substr(0, line.find(' '));
      // Such a line keeps only the file name and gets an empty path. That is accepted later only
      // because these names are system libraries.
      libraries.push_back({fs::path(std::string(name)).filename().string(), {}});
      continue;
    }
    std::string_view target = line.substr(arrow + 4);
    // Strips the trailing load address from the last " (0x": "libfoo.so.1 => /usr/lib/libfoo.so.1
    // (0x...)" gives path "/usr/lib/libfoo.so.1".
    const std::size_t address = target.rfind(" (0x");
    if (address != std::string_view::npos) {
      target = target.substr(0, address);
    }
    LinkedLibrary library{std::string(line.substr(0, arrow)), {}};
    // "libbar.so.2 => not found" keeps the soname and leaves the path empty.
    if (target != "not found") {
      library.path = fs::path(std::string(target));
    }
    libraries.push_back(std::move(library));
  }
  return libraries;
}

Result<std::vector<LinkedLibrary>> ListLinkedLibraries(const fs::path& binary) {
  QProcess ldd;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  // The libraries the machine itself would load, whatever the editor was
  // started with.
  for (const char* variable : {"LD_LIBRARY_PATH", "LD_PRELOAD", "LD_AUDIT"}) {
    environment.remove(QString::fromLatin1(variable));
  }
  ldd.setProcessEnvironment(environment);
  ldd.start(QStringLiteral("ldd"), {QString::fromStdString(binary.string())});
  // A timeout after 60 seconds, a failed start or a crash of ldd is reported with Qt's error text.
  if (!ldd.waitForFinished(60000) || ldd.exitStatus() != QProcess::NormalExit) {
    return Status::Error(
        build_messages::CannotListLibraries(binary, ldd.errorString().toStdString()));
  }
  const std::string output = ldd.readAllStandardOutput().toStdString();
  const std::string errors = ldd.readAllStandardError().toStdString();
  // ldd fails on a static binary; when it says "not a dynamic executable", the result is an empty
  // list, not an error.
  if (ldd.exitCode() != 0) {
    if (output.find("not a dynamic executable") != std::string::npos ||
        errors.find("not a dynamic executable") != std::string::npos) {
      return std::vector<LinkedLibrary>{};
    }
    return Status::Error(build_messages::CannotListLibraries(binary, errors));
  }
  std::vector<LinkedLibrary> libraries = ParseLddOutput(output);
  for (const LinkedLibrary& library : libraries) {
    // Fails on the first unresolved library that the build would have to bundle.
    if (library.path.empty() && !IsSystemLibrary(library.soname)) {
      return Status::Error(build_messages::LibraryNotFound(library.soname, binary));
    }
  }
  return libraries;
}

}  // namespace editor
