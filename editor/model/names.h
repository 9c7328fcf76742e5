#pragma once

#include <string>
#include <string_view>

namespace editor {

// A name that can stand as one folder name and reach nothing else: not
// empty, not "." or "..", without "/", "\" or control characters, and
// without blanks at either end.
bool IsPlainFolderName(std::string_view name);

// Whether Windows-1251 can write every character of a UTF-8 name, so that a
// list file in the game's encoding names the same folder after a round trip.
bool FitsWindows1251(std::string_view name);

// Why a frame cannot be edited although it is selected: its name, read from
// the frame list, can be no folder name, so it has no files.
std::string FrameNameIsNoFolder(std::string_view name);

// A name in «» for a message, its control characters shown as \xNN so that
// nothing read from a file can reshape the message.
std::string QuotedForMessage(std::string_view name);

}  // namespace editor
