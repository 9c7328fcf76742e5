#pragma once

#include <cstring>
#include <string_view>

namespace gamedata {

// Where the next line end (CR or LF) at or after `from` is, or npos. Files of
// many megabytes are scanned often, so this runs at memchr's speed.
inline std::size_t FindLineEnd(std::string_view bytes, std::size_t from) {
  if (from >= bytes.size()) {
    return std::string_view::npos;
  }
  const char* const begin = bytes.data() + from;
  const std::size_t length = bytes.size() - from;
  const void* const lf = std::memchr(begin, '\n', length);
  const std::size_t lf_length =
      lf == nullptr ? length : static_cast<std::size_t>(static_cast<const char*>(lf) - begin);
  const void* const cr = std::memchr(begin, '\r', lf_length);
  if (cr != nullptr) {
    return from + static_cast<std::size_t>(static_cast<const char*>(cr) - begin);
  }
  return lf == nullptr ? std::string_view::npos : from + lf_length;
}

}  // namespace gamedata
