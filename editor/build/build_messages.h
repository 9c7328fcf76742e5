/*
 * Declares what the game build tells the author: fixed openings as string_view constants, and
 * functions defined in build_messages.cpp that put a path, library name or reason into a whole
 * sentence.
 */
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

// What the game build tells the author.
namespace editor::build_messages {

// Before a path and the system's reason (FileProblem).
inline constexpr std::string_view kCannotReadGameFolder = "Не удалось прочитать папку игры";
// These are inline constexpr, so every file that includes this header shares one definition of
// each.
inline constexpr std::string_view kNoGameFolder = "Не найдена папка игры";
inline constexpr std::string_view kNoPlayer = "Не найден проигрыватель";
inline constexpr std::string_view kNoQtPlugin = "Не найден модуль Qt для игры";
// LibraryNotFound also begins with this text, so a change here changes that message too.
inline constexpr std::string_view kNoPlayerLibrary = "Не найдена библиотека проигрывателя";

std::string FullTargetNeeded(const std::filesystem::path& example);
std::string BuildCancelled(const std::filesystem::path& target);
std::string TargetInsideGame(const std::filesystem::path& target);
std::string TargetAmongProjects(const std::filesystem::path& target);
// The reason is copied into the message as it stands.
std::string CannotListLibraries(const std::filesystem::path& binary, std::string_view reason);
std::string LibraryNotFound(std::string_view soname, const std::filesystem::path& binary);
std::string LibraryCannotLookBeside(std::string_view soname);
std::string NoWebRuntime(const std::filesystem::path& runtime);
std::string WebTargetNotEmpty(const std::filesystem::path& target);

}  // namespace editor::build_messages
