#pragma once

#include <filesystem>
#include <string>
#include <string_view>

// What the project import tells the author.
namespace editor::import_messages {

// Before a path and the system's reason (FileProblem).
inline constexpr std::string_view kCopyIntoItself = "Проект нельзя скопировать в самого себя";

std::string NotCopiedLinkOrSpecial(std::string_view relative);
std::string NoFrameList(const std::filesystem::path& list);
std::string FrameLineSkipped(std::string_view line);
std::string FrameMovedWithoutFolder(std::string_view name);
std::string FrameFolderInBothPlaces(std::string_view name);
std::string CannotReadProjectList(const std::filesystem::path& list);
std::string ProjectLineSkipped(std::string_view line);

}  // namespace editor::import_messages
