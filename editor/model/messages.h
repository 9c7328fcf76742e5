/*
 * Holds the fixed texts that the editor shows, grouped by what they are about, and declares the
 * messages built from a name, line number or folder. Those built messages are defined in
 * messages.cpp.
 */
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace editor::messages {

// Texts the editor shows, in its message window or in a message box.
inline constexpr std::string_view kNoProjectName = "Нужно ввести имя проекта!";
inline constexpr std::string_view kProjectExists = "Проект с таким именем уже существует!";
// These are the rules that IsPlainFolderName checks: empty, "." or "..", a slash or backslash,
// control characters, or a blank at either end.
inline constexpr std::string_view kBadProjectName =
    "Имя проекта не может быть пустым, быть «.» или «..», содержать «/», «\\» или управляющие "
    "знаки, начинаться или заканчиваться пробелом!";
// Shown when FitsWindows1251 refuses a name, since the list file that names the folder is written
// in that encoding.
inline constexpr std::string_view kProjectNameEncoding =
    "Имя проекта содержит знак, которого нет в кодировке игры (Windows-1251)!";
inline constexpr std::string_view kChooseProjectToDelete = "Выберите проект для удаления!";
// Deleting is refused for the project that is open in the editor.
inline constexpr std::string_view kProjectIsOpen =
    "Невозможно удалить, проект открыт в конструкторе!";
inline constexpr std::string_view kNoFrameSelected = "Кадр не выбран!";
inline constexpr std::string_view kNoProjectOpen = "Проект не открыт!";
inline constexpr std::string_view kNoFrames = "Отсутствуют кадры!";
inline constexpr std::string_view kBadFrameName =
    "Кадр с таким именем уже существует или есть  недопустимый знак!";
inline constexpr std::string_view kSubframeNeedsFrame = "Подкадр может быть создан ТОЛЬКО в кадре!";
inline constexpr std::string_view kProjectImported = "Проект удачно импортирован!";
inline constexpr std::string_view kImportCancelled = "Импорт отменён.";
// The text gives the limit of 100 objects on one frame.
inline constexpr std::string_view kTooManyObjects = "На кадре уже 100 объектов, больше нельзя!";
inline constexpr std::string_view kBadStep = "Шаг должен быть целым числом!";
// Shown after an object is deleted: its picture was not written.
inline constexpr std::string_view kObjectDeleted = "Объект удалён, изображение не записано!";
// After a deletion renumbers the frame's pictures, the picture manager must be opened again before
// a picture can be written.
inline constexpr std::string_view kObjectsRenumbered =
    "Изображения кадра перенумерованы после удаления, изображение не записано! Откройте менеджер "
    "изображений снова.";

// Random lists.
inline constexpr std::string_view kNoRandomListTarget = "Объект не обнаружен!";
inline constexpr std::string_view kFrameAlreadyListed = "Данный кадр уже добавлен!";

// Variables.
inline constexpr std::string_view kNoVariableName = "Нужно ввести имя переменной!";
inline constexpr std::string_view kVariableExists = "Переменная с таким именем уже существует!";
// The text gives the limit of 101 variables per game.
inline constexpr std::string_view kTooManyVariables = "В игре может быть не больше 101 переменной!";
// A "?" in a variable's name would clash with the "?" marks that surround a name used in a text.
inline constexpr std::string_view kVariableNameHasToken =
    "Имя переменной не может содержать знак «?»: в тексте им обрамляют имя!";
// These characters are refused because they would break the section that holds the variable; the
// message names them.
inline constexpr std::string_view kVariableNameBreaksSection =
    "Имя переменной не может содержать знаки «[», «]», «=» и управляющие знаки!";
inline constexpr std::string_view kVariableNameSpaces =
    "Имя переменной не может начинаться или заканчиваться пробелом!";
inline constexpr std::string_view kVariableNameEncoding =
    "Имя переменной содержит знак, которого нет в кодировке игры (Windows-1251)!";
inline constexpr std::string_view kDeleteVariableQuestion = "Удалить переменную?";
inline constexpr std::string_view kChooseVariableToDelete = "Выберите переменную для удаления!";
// 2 147 483 647 is the largest std::int32_t, the type the preferences use for numbers.
inline constexpr std::string_view kNumericValueHint = "Предел числового значения: 2 147 483 647";

// Before a path and the system's reason (FileProblem).
inline constexpr std::string_view kProjectFolderExists = "Папка проекта уже существует";
inline constexpr std::string_view kCannotOpenProjectFolder = "Не удалось открыть папку проекта";
inline constexpr std::string_view kCannotReadFrameTemplate = "Не удалось прочитать шаблон кадра";

// Shown while Project::tree_reading() is not Ok, since the tree then holds only part of the list.
inline constexpr std::string_view kTreeNotReadWhole =
    "Пока список кадров не прочитан целиком, кадры нельзя добавлять, удалять и переименовывать.";

// Messages that name what they are about.
std::string ProjectNameNotFolder(std::string_view name);
std::string FrameNameNotFolder(std::string_view name);
std::string FrameFolderOutside(std::string_view name);
std::string FrameListLineTooLong(int line);
std::string FrameListLineTooDeep(int line);
std::string TemplatesNotRefreshed(const std::filesystem::path& folder);
std::string ObjectNotFound(std::string_view object);
std::string LinksCleared(int count, const std::vector<std::string>& frames);

}  // namespace editor::messages
