#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "gamedata/status.h"

namespace gamedata {

class IniDocument;

// Scene objects of one frame folder: text objects and picture objects, each
// kind numbered from 0, drawn in the order of the frame's depth list.
enum class ObjectKind { kText, kImage };

namespace object_files {
inline constexpr std::string_view kTextObjects = "Текстовые_объекты.ini";
inline constexpr std::string_view kImageObjects = "Графические_объекты.ini";
inline constexpr std::string_view kDepthList = "Глубина объектов.ini";
inline constexpr std::string_view kDepthSection = "Глубина объектов";
inline constexpr std::string_view kPropertiesSection = "Свойства";
inline constexpr std::string_view kCountKey = "всего";
inline constexpr std::string_view kImageEntry = "image";
inline constexpr std::string_view kTextEntry = "label";
inline constexpr int kMaxDepthPositions = 100;
}  // namespace object_files

// Keys of an object's section.
namespace object_keys {
inline constexpr std::string_view kActive = "актив";
inline constexpr std::string_view kX = "x";
inline constexpr std::string_view kY = "y";
inline constexpr std::string_view kWidth = "w";
inline constexpr std::string_view kHeight = "h";
inline constexpr std::string_view kHoverColour = "цвет";
inline constexpr std::string_view kAction = "действие";
inline constexpr std::string_view kText = "текст";
inline constexpr std::string_view kFontSize = "size";
inline constexpr std::string_view kFontColour = "color";
inline constexpr std::string_view kFontHeight = "height";
inline constexpr std::string_view kFontPitch = "pitch";
inline constexpr std::string_view kFontName = "name";
inline constexpr std::string_view kFontPixelsPerInch = "pixelsperinch";
inline constexpr std::string_view kFontBold = "style1";
inline constexpr std::string_view kFontItalic = "style2";
inline constexpr std::string_view kFontUnderline = "style3";
inline constexpr std::string_view kFontStrikeOut = "style4";
}  // namespace object_keys

// The font of a text object. Its defaults are the editor's font default until
// the author first picks a font.
struct ObjectFont {
  std::int32_t size = 8;
  std::int32_t colour = -16777208;  // system colour for window text
  std::int32_t height = -11;
  std::int32_t pitch = 0;
  std::string name = "MS Sans Serif";
  std::int32_t pixels_per_inch = 96;
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool strike_out = false;
};

struct SceneObject {
  ObjectKind kind = ObjectKind::kText;
  int number = 0;  // section name in its kind's file
  int depth = 0;   // position in the depth list, from 1; 0 when read alone
  bool active = false;
  std::int32_t x = 0;
  std::int32_t y = 0;
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::int32_t hover_colour = 0;
  std::int32_t action = -1;
  std::string text;  // text objects only
  ObjectFont font;   // text objects only
};

std::string_view ObjectFileName(ObjectKind kind);
std::string_view DepthEntryName(ObjectKind kind);
std::string ObjectPictureFileName(int number);                // "Изображение_" N ".jpg"
std::string ObjectRandomTarget(ObjectKind kind, int number);  // "Текст N", "Изображение N"
std::string ObjectRandomListFileName(ObjectKind kind, int number);

// One object of a kind by number, with every default of a missing key.
SceneObject ReadSceneObject(const IniDocument& kind_file, ObjectKind kind, int number,
                            const ObjectFont& font_default = ObjectFont());
SceneObject ReadSceneObject(const std::filesystem::path& frame_folder, ObjectKind kind, int number,
                            const ObjectFont& font_default = ObjectFont());

// Writes every key of the object's section, as a new object's keys are
// written: "актив", position and size, hover colour, action, and for text
// objects the text and the font.
void WriteSceneObject(IniDocument& kind_file, const SceneObject& object);

// Writes one key of an object's section.
Status WriteObjectKey(const std::filesystem::path& frame_folder, ObjectKind kind, int number,
                      std::string_view key, std::string_view value);
Status WriteObjectKey(const std::filesystem::path& frame_folder, ObjectKind kind, int number,
                      std::string_view key, std::int32_t value);

// The depth list: kind names from position 1, ending at the first missing or
// empty key, at most 100 positions.
std::vector<std::string> ReadDepthList(const std::filesystem::path& frame_folder);
// Writes keys "1" to N.
Status WriteDepthList(const std::filesystem::path& frame_folder,
                      const std::vector<std::string>& entries);
// A new object takes the next position; the list is written whole.
Status AppendDepthEntry(const std::filesystem::path& frame_folder, ObjectKind kind);
// Removes position `position` (from 1): every later entry moves down one and
// the old last key is left empty, which ends the list.
Status RemoveDepthPosition(const std::filesystem::path& frame_folder, int position);

// The one loading procedure: hands every live object, in drawing order (lowest
// first), with its number and depth position, to `create`. Whether a picture
// object without its picture file is shown is the creator's business; its
// number is used up all the same.
void LoadSceneObjects(const std::filesystem::path& frame_folder,
                      const std::function<void(const SceneObject&)>& create,
                      const ObjectFont& font_default = ObjectFont());
// The same procedure on documents that the caller has read: the depth list
// and the picture and text objects' files.
void LoadSceneObjects(const IniDocument& depth_list, const IniDocument& images,
                      const IniDocument& texts,
                      const std::function<void(const SceneObject&)>& create,
                      const ObjectFont& font_default = ObjectFont());

}  // namespace gamedata
