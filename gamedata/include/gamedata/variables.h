#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace gamedata {

// Variable values live in 101 slots; slot i belongs to line i of the
// variable list, and names past position 100 have no slot.
inline constexpr std::size_t kVariableSlotCount = 101;
using VariableValues = std::array<std::string, kVariableSlotCount>;

// A value, and a text after its tokens are replaced, hold at most this many
// characters; the rest is cut off. Without a bound a frame that adds a
// variable to itself would double it on every visit until memory runs out.
inline constexpr std::size_t kMaxVariableLength = 65536;

enum class VariableOperationKind : std::int32_t {
  kLeave = 1,
  kAdd = 2,
  kSubtract = 3,
  kMultiply = 4,
  kDivide = 5,
  kSet = 6,
};

// `IsNumericText`: only digits, "." and ","; the empty text counts as numeric,
// a sign does not.
bool IsNumericText(std::string_view text);

// An operand beginning with "?" refers to the variable named between its first
// and last character, found without regard to case; an unknown name, or one
// without a slot, gives the empty text. Any other operand stands as written.
std::string ResolveOperand(std::string_view operand, const std::vector<std::string>& names,
                           const VariableValues& values);

// `ApplyVariableOperation` with an already resolved operand. Arithmetic is on
// 32-bit integers with wrap-around; a quotient is written with up to 15
// significant digits and `decimal_separator`. An arithmetic operation on texts
// that look numeric but are no 32-bit whole numbers, or a division by zero,
// leaves the value unchanged. The result is cut to kMaxVariableLength.
void ApplyVariableOperation(std::string& value, std::int32_t operation, std::string_view operand,
                            char decimal_separator);

// Applies one frame's operation to slot `slot`, resolving the operand first.
void ApplyVariableOperation(VariableValues& values, std::size_t slot, std::int32_t operation,
                            std::string_view operand, const std::vector<std::string>& names,
                            char decimal_separator);

// `ReplaceVariableTokens`: for each name in list order, every "?name?" that
// the text holds (case-sensitive) is replaced once by the slot's value; text
// that a replacement inserts is not searched again, so a value holding its own
// token cannot make the replacement endless. The result is cut to
// kMaxVariableLength.
std::string ReplaceVariableTokens(std::string_view text, const std::vector<std::string>& names,
                                  const VariableValues& values);

// A quotient in the shortest general form with up to 15 significant digits.
std::string FormatQuotient(long double quotient, char decimal_separator);

}  // namespace gamedata
