/*
 * Serialises a list of named byte strings into an uncompressed ZIP archive held in memory.
 * MakeZipArchive writes each local header and its data into the archive while building the central
 * directory in a second buffer. It then appends the directory and the end record. Both buffers are
 * written through LittleEndian, and CommonFields supplies the header fields the two records share.
 * A fixed time and date and zeroed attributes make the bytes depend only on the entries.
 */
#include "editor/build/zip_archive.h"

#include <array>
#include <cstdint>
#include <limits>

namespace editor {
namespace {

constexpr std::uint32_t kLocalHeader = 0x04034b50;
constexpr std::uint32_t kCentralHeader = 0x02014b50;
constexpr std::uint32_t kEndOfCentral = 0x06054b50;
constexpr std::uint16_t kVersion = 20;
// General-purpose flag bit 11, which the ZIP format uses to mark names as UTF-8.
constexpr std::uint16_t kUtf8Names = 1u << 11;
// 1 January 1980, the earliest date the format has: archives of the same
// game come out the same.
constexpr std::uint16_t kDosDate = (0 << 9) | (1 << 5) | 1;

std::uint32_t Crc32(const std::string& bytes) {
  // Table-driven CRC-32 in the reflected form ZIP stores; the 256-entry table is built once, on
  // the first call.
  static const std::array<std::uint32_t, 256> table = [] {
    std::array<std::uint32_t, 256> result{};
    for (std::uint32_t i = 0; i < 256; ++i) {
      std::uint32_t value = i;
      for (int bit = 0; bit < 8; ++bit) {
        value = (value & 1u) != 0 ? 0xEDB88320u ^ (value >> 1) : value >> 1;
      }
      result[i] = value;
    }
    return result;
  }();
  // The register starts all ones and is inverted at the end, so an empty input yields 0.
  std::uint32_t crc = 0xFFFFFFFFu;
  for (const char c : bytes) {
    crc = table[(crc ^ static_cast<unsigned char>(c)) & 0xFFu] ^ (crc >> 8);
  }
  return crc ^ 0xFFFFFFFFu;
}

// Appends unsigned integers to a borrowed string, lowest byte first as ZIP requires; the string
// must outlive it. E.g. U16(0x0102) appends 0x02 then 0x01.
class LittleEndian {
 public:
  explicit LittleEndian(std::string& out) : out_(out) {}
  LittleEndian& U16(std::uint32_t value) { return Bytes(value, 2); }
  LittleEndian& U32(std::uint32_t value) { return Bytes(value, 4); }

 private:
  LittleEndian& Bytes(std::uint32_t value, int count) {
    for (int i = 0; i < count; ++i) {
      out_.push_back(static_cast<char>((value >> (8 * i)) & 0xFFu));
    }
    return *this;
  }
  std::string& out_;
};

// The fields that the local and the central header share, from the version
// needed to the name's length.
void CommonFields(LittleEndian& out, std::uint32_t crc, std::uint32_t size,
                  std::uint32_t name_size) {
  // Version needed, flags, compression method 0 (stored), modification time 0, then the fixed
  // date.
  out.U16(kVersion).U16(kUtf8Names).U16(0).U16(0).U16(kDosDate);
  // The compressed and uncompressed sizes get the same value, since nothing is compressed.
  out.U32(crc).U32(size).U32(size).U16(name_size);
}

}  // namespace

gamedata::Result<std::string> MakeZipArchive(const std::vector<ZipEntry>& entries) {
  constexpr std::uint64_t kLimit = std::numeric_limits<std::uint32_t>::max();
  // Entry counts are 16-bit fields in the end record, so the count must stay below the largest
  // 16-bit value.
  if (entries.size() >= std::numeric_limits<std::uint16_t>::max()) {
    return gamedata::Status::Error("Слишком много файлов для архива ZIP");
  }
  std::string archive;
  std::string central;
  LittleEndian local_out(archive);
  LittleEndian central_out(central);
  for (const ZipEntry& entry : entries) {
    const std::uint64_t offset = archive.size();
    // Offsets and sizes are 32-bit fields; they are checked in 64 bits before the casts below, so
    // nothing wraps silently.
    if (entry.bytes.size() > kLimit || offset + entry.bytes.size() > kLimit) {
      return gamedata::Status::Error("Игра слишком велика для архива ZIP: " + entry.name);
    }
    const std::uint32_t crc = Crc32(entry.bytes);
    const auto size = static_cast<std::uint32_t>(entry.bytes.size());
    const auto name_size = static_cast<std::uint32_t>(entry.name.size());
    local_out.U32(kLocalHeader);
    CommonFields(local_out, crc, size, name_size);
    // Extra field length 0; the name and then the data follow the local header directly.
    local_out.U16(0);
    archive += entry.name;
    archive += entry.bytes;

    central_out.U32(kCentralHeader).U16(kVersion);
    CommonFields(central_out, crc, size, name_size);
    // Extra length, comment length, disk number, internal and external attributes, all zero, then
    // the offset where this entry's local header begins in the archive.
    central_out.U16(0).U16(0).U16(0).U16(0).U32(0).U32(static_cast<std::uint32_t>(offset));
    central += entry.name;
  }
  // The local part and the central directory together must fit the 32-bit offsets of the end
  // record.
  if (archive.size() + central.size() > kLimit) {
    return gamedata::Status::Error("Игра слишком велика для архива ZIP");
  }
  const auto central_offset = static_cast<std::uint32_t>(archive.size());
  const auto count = static_cast<std::uint32_t>(entries.size());
  archive += central;
  // End record: disk numbers 0, the entry count twice (this disk and in total), the directory's
  // size and offset, and an empty archive comment.
  local_out.U32(kEndOfCentral).U16(0).U16(0).U16(count).U16(count);
  local_out.U32(static_cast<std::uint32_t>(central.size())).U32(central_offset).U16(0);
  return archive;
}

}  // namespace editor
