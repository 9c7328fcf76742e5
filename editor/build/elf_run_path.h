#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace editor {

// A library's own search path ("RUNPATH" or "RPATH") as stored in its file.
struct RunPathString {
  std::uint64_t offset = 0;
  std::size_t length = 0;  // without the closing NUL
};

// The search-path strings of an ELF file's dynamic section; nothing for a
// file without one or that is no 64-bit ELF file of this machine's byte
// order.
std::vector<RunPathString> FindRunPathStrings(const std::filesystem::path& elf_file);
// The bytes that replace a search path of `length` bytes: "$ORIGIN" and NULs.
// Nothing when the old path is too short to hold it.
std::optional<std::string> OwnRunPath(std::size_t length);

}  // namespace editor
