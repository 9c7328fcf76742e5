/*
 * Russian prefixes for the editor's file-failure messages; FileProblem joins one with the quoted
 * path and the system's reason, so a constant holds only the action, with no trailing space or
 * colon.
 */
#pragma once

#include <string_view>

// What the editor says when a file operation fails, before the path and the
// system's reason (see FileProblem).
namespace editor::file_messages {

// The entries without File or Folder in their name do not say which kind of entry failed.
inline constexpr std::string_view kCannotRead = "Не удалось прочитать";
inline constexpr std::string_view kCannotReadFile = "Не удалось прочитать файл";
inline constexpr std::string_view kCannotReadFolder = "Не удалось прочитать папку";
inline constexpr std::string_view kCannotOpenFile = "Не удалось открыть файл";
inline constexpr std::string_view kCannotOpenFolder = "Не удалось открыть папку";
inline constexpr std::string_view kCannotWriteFile = "Не удалось записать файл";
inline constexpr std::string_view kCannotDelete = "Не удалось удалить";
inline constexpr std::string_view kCannotDeleteFile = "Не удалось удалить файл";
inline constexpr std::string_view kCannotDeleteFolder = "Не удалось удалить папку";
inline constexpr std::string_view kCannotCreateFolder = "Не удалось создать папку";
inline constexpr std::string_view kCannotMoveFolder = "Не удалось перенести папку";
inline constexpr std::string_view kCannotRenameFolder = "Не удалось переименовать папку";
inline constexpr std::string_view kReadOnlyFile = "Файл только для чтения";
inline constexpr std::string_view kReadOnlyFolder = "Папка только для чтения";
// These two name the batch's journal rather than a project file.
inline constexpr std::string_view kCannotReadJournal = "Не удалось прочитать журнал правки";
inline constexpr std::string_view kCannotWriteJournal = "Не удалось записать журнал правки";

}  // namespace editor::file_messages
