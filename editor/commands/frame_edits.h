#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "editor/commands/editor_command.h"
#include "editor/model/edited_frame.h"
#include "gamedata/frame_record.h"

namespace editor {

// The six texts of a frame, numbered as the "Текст" panel and the preview
// number them: 1 background text, 2 message, 3 to 6 answers 1 to 4.
inline constexpr int kTextFieldCount = 6;
struct IniKey {
  std::string_view section;
  std::string_view key;
};
IniKey TextFieldKey(int field);
const std::string& TextFieldOf(const gamedata::DialogRecord& record, int field);

// The colours of a frame in [цвет].
enum class FrameColour { kText, kHighlight, kBackgroundText, kBackground };
std::string_view FrameColourKey(FrameColour colour);
std::int32_t FrameColourOf(const gamedata::DialogRecord& record, FrameColour colour);

// The two pictures, each shown or not by "показывать" of its section.
enum class FramePicture { kBackground, kDialog };
std::string_view FramePictureFile(FramePicture picture);
std::string_view FramePictureSection(FramePicture picture);

// The two sounds.
enum class FrameSound { kMusic, kSound };
std::string_view FrameSoundFile(FrameSound sound);

// The edits of a frame's texts, colours and media. Each writes its file at
// once, atomically, and is undone byte for byte.
std::unique_ptr<FileEditCommand> MakeTextEdit(const EditedFrame& frame, int field,
                                              const std::string& text);
std::unique_ptr<FileEditCommand> MakeColourEdit(const EditedFrame& frame, FrameColour colour,
                                                std::int32_t value);
std::unique_ptr<FileEditCommand> MakePictureShownEdit(const EditedFrame& frame,
                                                      FramePicture picture, bool shown);
// Copies `source` over the sound's file, whatever its format; the empty
// placeholder as source clears the sound.
std::unique_ptr<FileEditCommand> MakeSoundCopyEdit(const EditedFrame& frame, FrameSound sound,
                                                   const std::filesystem::path& source);
// Copies another frame's picture over this frame's.
std::unique_ptr<FileEditCommand> MakePictureCopyEdit(const EditedFrame& frame, FramePicture picture,
                                                     const std::filesystem::path& source);
// Writes a picture file the picture manager made, anywhere in the project.
std::unique_ptr<FileEditCommand> MakePictureWriteEdit(const std::filesystem::path& file,
                                                      std::string bytes, ChangeScope scope);

}  // namespace editor
