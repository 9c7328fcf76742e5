/*
 * Reads and writes a frame's image and text objects, kept in one INI file per kind with a section
 * per object number, and its depth list, a section whose keys 1, 2, 3 and on name the kind of
 * object at each stacking position. LoadSceneObjects walks the depth list in order, reads the next
 * object of each listed kind and hands each active one to the caller with its depth. The
 * single-key writers and the depth-list edits each load a file, change it and save it back, so
 * every call is a full read and rewrite.
 */
#include "gamedata/scene_objects.h"

#include "gamedata/frame_record.h"
#include "gamedata/game_folder.h"
#include "gamedata/ini_file.h"

namespace gamedata {
namespace {

namespace fs = std::filesystem;
namespace files = object_files;
namespace keys = object_keys;

fs::path KindFile(const fs::path& frame_folder, ObjectKind kind) {
  return FindEntry(frame_folder, ObjectFileName(kind));
}

fs::path DepthFile(const fs::path& frame_folder) {
  return FindEntry(frame_folder, files::kDepthList);
}

// The list ends at the first position whose key is missing or empty, or after kMaxDepthPositions,
// so it is read as a run without gaps.
std::vector<std::string> ReadDepthEntries(const IniDocument& ini) {
  std::vector<std::string> entries;
  for (int position = 1; position <= files::kMaxDepthPositions; ++position) {
    std::string entry = ini.ReadString(files::kDepthSection, std::to_string(position));
    if (entry.empty()) {
      break;
    }
    entries.push_back(std::move(entry));
  }
  return entries;
}

}  // namespace

std::string_view ObjectFileName(ObjectKind kind) {
  return kind == ObjectKind::kImage ? files::kImageObjects : files::kTextObjects;
}

std::string_view DepthEntryName(ObjectKind kind) {
  return kind == ObjectKind::kImage ? files::kImageEntry : files::kTextEntry;
}

std::string ObjectPictureFileName(int number) {
  return "Изображение_" + std::to_string(number) + ".jpg";
}

std::string ObjectRandomTarget(ObjectKind kind, int number) {
  return (kind == ObjectKind::kImage ? "Изображение " : "Текст ") + std::to_string(number);
}

std::string ObjectRandomListFileName(ObjectKind kind, int number) {
  return RandomListFileName(ObjectRandomTarget(kind, number));
}

SceneObject ReadSceneObject(const IniDocument& ini, ObjectKind kind, int number,
                            const ObjectFont& font_default) {
  const std::string section = std::to_string(number);
  SceneObject object;
  object.kind = kind;
  object.number = number;
  // An object is active only when its key holds exactly 1; a missing action reads as
  // kRandomAction.
  object.active = ini.ReadInt(section, keys::kActive, 0) == 1;
  object.x = ini.ReadInt(section, keys::kX, 0);
  object.y = ini.ReadInt(section, keys::kY, 0);
  object.width = ini.ReadInt(section, keys::kWidth, 0);
  object.height = ini.ReadInt(section, keys::kHeight, 0);
  object.hover_colour = ini.ReadInt(section, keys::kHoverColour, 0);
  object.action = ini.ReadInt(section, keys::kAction, kRandomAction);
  // Only text objects read text and font keys, each font key falling back to the caller's default
  // font.
  if (kind == ObjectKind::kText) {
    object.text = ini.ReadString(section, keys::kText);
    ObjectFont& font = object.font;
    font.size = ini.ReadInt(section, keys::kFontSize, font_default.size);
    font.colour = ini.ReadInt(section, keys::kFontColour, font_default.colour);
    font.height = ini.ReadInt(section, keys::kFontHeight, font_default.height);
    font.pitch = ini.ReadInt(section, keys::kFontPitch, font_default.pitch);
    font.name = ini.ReadString(section, keys::kFontName, font_default.name);
    font.pixels_per_inch =
        ini.ReadInt(section, keys::kFontPixelsPerInch, font_default.pixels_per_inch);
    // A style counts only when its key holds exactly 1.
    font.bold = ini.ReadInt(section, keys::kFontBold, 0) == 1;
    font.italic = ini.ReadInt(section, keys::kFontItalic, 0) == 1;
    font.underline = ini.ReadInt(section, keys::kFontUnderline, 0) == 1;
    font.strike_out = ini.ReadInt(section, keys::kFontStrikeOut, 0) == 1;
  }
  return object;
}

SceneObject ReadSceneObject(const fs::path& frame_folder, ObjectKind kind, int number,
                            const ObjectFont& font_default) {
  return ReadSceneObject(IniDocument::Load(KindFile(frame_folder, kind)), kind, number,
                         font_default);
}

// Existing keys are rewritten in place and new ones are added to the section in this order; image
// objects get no text or font keys.
void WriteSceneObject(IniDocument& ini, const SceneObject& object) {
  const std::string section = std::to_string(object.number);
  ini.WriteInt(section, keys::kActive, object.active ? 1 : 0);
  ini.WriteInt(section, keys::kX, object.x);
  ini.WriteInt(section, keys::kY, object.y);
  ini.WriteInt(section, keys::kWidth, object.width);
  ini.WriteInt(section, keys::kHeight, object.height);
  ini.WriteInt(section, keys::kHoverColour, object.hover_colour);
  ini.WriteInt(section, keys::kAction, object.action);
  if (object.kind != ObjectKind::kText) {
    return;
  }
  ini.WriteString(section, keys::kText, object.text);
  const ObjectFont& font = object.font;
  ini.WriteInt(section, keys::kFontSize, font.size);
  ini.WriteInt(section, keys::kFontColour, font.colour);
  ini.WriteInt(section, keys::kFontHeight, font.height);
  ini.WriteInt(section, keys::kFontPitch, font.pitch);
  ini.WriteString(section, keys::kFontName, font.name);
  ini.WriteInt(section, keys::kFontPixelsPerInch, font.pixels_per_inch);
  ini.WriteInt(section, keys::kFontBold, font.bold ? 1 : 0);
  ini.WriteInt(section, keys::kFontItalic, font.italic ? 1 : 0);
  ini.WriteInt(section, keys::kFontUnderline, font.underline ? 1 : 0);
  ini.WriteInt(section, keys::kFontStrikeOut, font.strike_out ? 1 : 0);
}

// Each call loads, changes and saves the kind's whole file, so writing several keys this way
// rewrites it once per key.
Status WriteObjectKey(const fs::path& frame_folder, ObjectKind kind, int number,
                      std::string_view key, std::string_view value) {
  return IniWriteString(KindFile(frame_folder, kind), std::to_string(number), key, value);
}

Status WriteObjectKey(const fs::path& frame_folder, ObjectKind kind, int number,
                      std::string_view key, std::int32_t value) {
  return IniWriteInt(KindFile(frame_folder, kind), std::to_string(number), key, value);
}

std::vector<std::string> ReadDepthList(const fs::path& frame_folder) {
  return ReadDepthEntries(IniDocument::Load(DepthFile(frame_folder)));
}

// Only positions 1 to the list's size are written; an existing file that cannot be read is
// reported as a write error and left alone.
Status WriteDepthList(const fs::path& frame_folder, const std::vector<std::string>& entries) {
  const fs::path path = DepthFile(frame_folder);
  auto ini = IniDocument::LoadForUpdate(path);
  if (!ini) {
    return Status::Error(UnableToWriteMessage(path));
  }
  for (std::size_t i = 0; i < entries.size(); ++i) {
    ini->WriteString(files::kDepthSection, std::to_string(i + 1), entries[i]);
  }
  return ini->Save(path);
}

Status AppendDepthEntry(const fs::path& frame_folder, ObjectKind kind) {
  std::vector<std::string> entries = ReadDepthList(frame_folder);
  entries.emplace_back(DepthEntryName(kind));
  return WriteDepthList(frame_folder, entries);
}

Status RemoveDepthPosition(const fs::path& frame_folder, int position) {
  const fs::path path = DepthFile(frame_folder);
  auto ini = IniDocument::LoadForUpdate(path);
  if (!ini) {
    return Status::Error(UnableToWriteMessage(path));
  }
  const std::vector<std::string> entries = ReadDepthEntries(*ini);
  const int count = static_cast<int>(entries.size());
  // A position outside the list changes nothing and saves nothing.
  if (position < 1 || position > count) {
    return Status::Ok();
  }
  for (int p = position; p <= count; ++p) {
    // Each later entry moves up one place and the old last position is written empty, which
    // ReadDepthEntries takes as the end: A, B, C with position 2 removed becomes 1=A, 2=C, 3
    // empty, read back as A, C.
    const std::string next = p < count ? entries[static_cast<std::size_t>(p)] : std::string();
    ini->WriteString(files::kDepthSection, std::to_string(p), next);
  }
  return ini->Save(path);
}

void LoadSceneObjects(const fs::path& frame_folder,
                      const std::function<void(const SceneObject&)>& create,
                      const ObjectFont& font_default) {
  const IniDocument depth_list = IniDocument::Load(DepthFile(frame_folder));
  // With no depth entries the two object files are never loaded.
  if (ReadDepthEntries(depth_list).empty()) {
    return;
  }
  LoadSceneObjects(depth_list, IniDocument::Load(KindFile(frame_folder, ObjectKind::kImage)),
                   IniDocument::Load(KindFile(frame_folder, ObjectKind::kText)), create,
                   font_default);
}

void LoadSceneObjects(const IniDocument& depth_list, const IniDocument& images,
                      const IniDocument& texts,
                      const std::function<void(const SceneObject&)>& create,
                      const ObjectFont& font_default) {
  const std::vector<std::string> entries = ReadDepthEntries(depth_list);
  // Objects of each kind are numbered from 0 in the order their kind appears: entries Image, Text,
  // Image read image 0, text 0 and image 1, at depths 1, 2 and 3.
  int next_image = 0;
  int next_text = 0;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    ObjectKind kind;
    if (entries[i] == files::kImageEntry) {
      kind = ObjectKind::kImage;
    } else if (entries[i] == files::kTextEntry) {
      kind = ObjectKind::kText;
    } else {
      // An entry naming neither kind is skipped but still takes a depth, since depth comes from
      // the position i.
      continue;
    }
    int& counter = kind == ObjectKind::kImage ? next_image : next_text;
    SceneObject object =
        ReadSceneObject(kind == ObjectKind::kImage ? images : texts, kind, counter, font_default);
    if (!object.active) {
      continue;
    }
    // The counter moves on only after an active object, so after an inactive one the next entry of
    // that kind reads the same number again.
    ++counter;
    object.depth = static_cast<int>(i) + 1;
    create(object);
  }
}

}  // namespace gamedata
