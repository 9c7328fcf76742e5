/*
 * Finds the DT_RUNPATH and DT_RPATH strings of a 64-bit little-endian ELF file and reports each
 * string's file offset and length. OwnRunPath builds a "$ORIGIN" replacement padded with NUL bytes
 * to a given length. The reader goes from the header to the program headers, then to the
 * PT_DYNAMIC entries, then to the string table. It finds the table's place in the file through the
 * PT_LOAD segments. A file that cannot be read or is not supported yields an empty list.
 */
#include "editor/build/elf_run_path.h"

#include <elf.h>

#include <cstring>
#include <fstream>
#include <string_view>

namespace editor {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kOwnRunPath = "$ORIGIN";

bool ReadAt(std::ifstream& in, std::uint64_t offset, void* data, std::size_t size) {
  in.seekg(static_cast<std::streamoff>(offset));
  in.read(static_cast<char*>(data), static_cast<std::streamsize>(size));
  return static_cast<std::size_t>(in.gcount()) == size;
}

}  // namespace

std::vector<RunPathString> FindRunPathStrings(const fs::path& elf_file) {
  std::ifstream in(elf_file, std::ios::binary);
  Elf64_Ehdr header{};
  // Anything other than ELF64 little-endian with standard-size program headers, such as a 32-bit
  // file, gives an empty list.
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
  // Maps a virtual address to a file offset through the PT_LOAD segment that holds it in its file
  // bytes. The result is nullopt if no segment holds it.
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
    // A dynamic segment of 1 MiB or more is skipped. If there are several, the last one read
    // replaces the entries of the others.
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
    // Reads from the index to the table's end, and strlen then finds the string's own length. For
    // example, with table_size 100 and index 40, 60 bytes are read, and a 7-character path reports
    // 7.
    std::string text(static_cast<std::size_t>(table_size - index), '\0');
    if (!ReadAt(in, *table + index, text.data(), text.size())) {
      continue;
    }
    strings.push_back({*table + index, std::strlen(text.c_str())});
  }
  return strings;
}

std::optional<std::string> OwnRunPath(std::size_t length) {
  // A slot shorter than "$ORIGIN" (7 bytes) cannot hold it. For example, a length of 10 gives
  // "$ORIGIN" followed by three NUL bytes.
  if (length < kOwnRunPath.size()) {
    return std::nullopt;
  }
  std::string bytes(kOwnRunPath);
  bytes.resize(length, '\0');
  return bytes;
}

}  // namespace editor
