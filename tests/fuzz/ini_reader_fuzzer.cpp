// Any bytes as an INI file: parsing, reading every record and writing a key
// must neither crash nor break the file's untouched bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "gamedata/frame_record.h"
#include "gamedata/ini_file.h"
#include "gamedata/variables.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  gamedata::IniDocument ini = gamedata::IniDocument::Parse(bytes);
  const auto record = gamedata::DialogRecord::Read(ini);
  const auto op = gamedata::VariableOperation::Read(ini, "деньги");
  gamedata::VariableValues values;
  values[0] = record.message;
  gamedata::ApplyVariableOperation(values, 0, op.operation, op.operand, {"деньги"}, ',');
  (void)gamedata::ReplaceVariableTokens(record.background_text, {"деньги"}, values);

  if (ini.Serialize() != bytes) {
    std::abort();  // parsing alone must not change a byte
  }
  ini.WriteString("диалог", "ответ1", "x");
  const std::string written = ini.Serialize();
  if (gamedata::IniDocument::Parse(written).ReadString("диалог", "ответ1") != "x") {
    std::abort();
  }
  return 0;
}
