#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace editor {

class Project;
struct EditedFrame;

// `RandomList` files of a frame, "Рандом_" + target + ".txt": the targets
// are "Ответ 1" to "Ответ 4", "Диалог", and "Текст N" or "Изображение N" for
// scene objects.

// The list file of `target` in the frame's folder; nothing when the frame
// has no folder or the target would make no plain file name.
std::optional<std::filesystem::path> RandomListPath(const Project& project, int frame,
                                                    std::string_view target);
std::optional<std::filesystem::path> RandomListPath(const EditedFrame& frame,
                                                    std::string_view target);

// The list's lines; a missing file is an empty list.
std::vector<std::string> LoadRandomList(const Project& project, int frame, std::string_view target);

// Why `name` cannot be appended to `list` of `target` ("Объект не
// обнаружен!" without a target, "Данный кадр уже добавлен!" for a name
// already listed, compared exactly), or nothing.
std::optional<std::string_view> RandomListRefusal(std::string_view target,
                                                  const std::vector<std::string>& list,
                                                  std::string_view name);

}  // namespace editor
