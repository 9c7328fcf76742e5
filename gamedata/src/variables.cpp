/*
 * Applies a variable operation to a string value: set replaces it; add, subtract, multiply and
 * divide do whole-number arithmetic when both sides are digits, and when either side is other text
 * add joins and subtract removes. Operands written as ?name? are first looked up among the
 * variables, and ReplaceVariableTokens fills such tokens into text. Values are held to
 * kMaxVariableLength UTF-8 characters.
 */
#include "gamedata/variables.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "gamedata/cp1251.h"

namespace gamedata {
namespace {

std::optional<std::int32_t> ToWholeNumber(std::string_view text) {
  // Only plain digits pass, with no sign or separator, and anything above INT32_MAX, such as
  // 2147483648, is refused.
  if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos) {
    return std::nullopt;
  }
  std::int64_t value = 0;
  const auto [ptr, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || ptr != text.data() + text.size() || value > INT32_MAX) {
    return std::nullopt;
  }
  return static_cast<std::int32_t>(value);
}

// A UTF-8 character of this text takes at most this many bytes.
constexpr std::size_t kMaxBytesPerCharacter = 3;

void CapLength(std::string& text) {
  // Bytes are never fewer than characters, so a short text needs no count.
  if (text.size() > kMaxVariableLength) {
    text.resize(Utf8Prefix(text, kMaxVariableLength).size());
  }
}

std::int32_t Wrap(std::int64_t value) {
  // Keeps the low 32 bits as a signed value: 2147483647 + 1 becomes -2147483648.
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(value)));
}

std::optional<std::string> Arithmetic(VariableOperationKind kind, std::string_view v,
                                      std::string_view x, char decimal_separator) {
  // Text with '.' or ',' passes IsNumericText but is no whole number here, so such a value, like a
  // division by zero, leaves the variable as it was.
  const auto a = ToWholeNumber(v);
  const auto b = ToWholeNumber(x);
  if (!a || !b) {
    return std::nullopt;
  }
  const std::int64_t left = *a;
  const std::int64_t right = *b;
  switch (kind) {
    case VariableOperationKind::kAdd:
      return std::to_string(Wrap(left + right));
    case VariableOperationKind::kSubtract:
      return std::to_string(Wrap(left - right));
    case VariableOperationKind::kMultiply:
      return std::to_string(Wrap(left * right));
    case VariableOperationKind::kDivide:
      if (right == 0) {
        return std::nullopt;
      }
      return FormatQuotient(static_cast<long double>(left) / static_cast<long double>(right),
                            decimal_separator);
    default:
      return std::nullopt;
  }
}

}  // namespace

bool IsNumericText(std::string_view text) {
  return text.find_first_not_of("0123456789.,") == std::string_view::npos;
}

std::string FormatQuotient(long double quotient, char decimal_separator) {
  constexpr int kDigits = 15;
  char buffer[64];
  // The quotient is printed with 15 significant digits in exponent form, then its digits are laid
  // out again with the caller's separator: 1/3 gives 0,333333333333333, 10/4 gives 2,5, 100/4
  // gives 25 and 1/1000000 gives 1E-6.
  std::snprintf(buffer, sizeof buffer, "%.*Le", kDigits - 1, quotient);
  const std::string_view text(buffer);
  const bool negative = text.front() == '-';
  const auto e = text.find('e');
  std::string digits;
  for (const char c : text.substr(negative ? 1 : 0, e - (negative ? 1 : 0))) {
    if (c >= '0' && c <= '9') {
      digits.push_back(c);
    }
  }
  int exponent = std::atoi(std::string(text.substr(e + 1)).c_str());
  while (digits.size() > 1 && digits.back() == '0') {
    digits.pop_back();
  }
  if (digits == "0") {
    return "0";
  }
  std::string out = negative ? "-" : "";
  const auto fraction_of = [&](std::size_t from) {
    return from < digits.size() ? std::string(1, decimal_separator) + digits.substr(from)
                                : std::string();
  };
  if (exponent < -5 || exponent >= kDigits) {
    out += digits.substr(0, 1) + fraction_of(1) + "E" + std::to_string(exponent);
  } else if (exponent < 0) {
    out += "0" + std::string(1, decimal_separator) +
           std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
  } else {
    const auto whole = static_cast<std::size_t>(exponent) + 1;
    if (digits.size() < whole) {
      digits.append(whole - digits.size(), '0');
    }
    out += digits.substr(0, whole) + fraction_of(whole);
  }
  return out;
}

std::string ResolveOperand(std::string_view operand, const std::vector<std::string>& names,
                           const VariableValues& values) {
  if (operand.empty() || operand.front() != '?') {
    return std::string(operand);
  }
  // The first and last characters are taken as the two '?'; matching ignores case after conversion
  // to CP1251, and an unknown name resolves to empty text.
  const std::string_view name =
      operand.size() >= 2 ? operand.substr(1, operand.size() - 2) : std::string_view();
  const std::string folded = Cp1251ToLower(Utf8ToCp1251(name));
  for (std::size_t i = 0; i < names.size() && i < values.size(); ++i) {
    if (Cp1251ToLower(Utf8ToCp1251(names[i])) == folded) {
      return values[i];
    }
  }
  return {};
}

void ApplyVariableOperation(std::string& value, std::int32_t operation, std::string_view operand,
                            char decimal_separator) {
  const auto kind = static_cast<VariableOperationKind>(operation);
  if (kind < VariableOperationKind::kAdd || kind > VariableOperationKind::kSet) {
    return;
  }
  // An empty value takes the operand whatever the operation, so the first add to a new variable
  // sets it.
  if (value.empty() || kind == VariableOperationKind::kSet) {
    value = std::string(operand);
    CapLength(value);
    return;
  }
  // "abc" add "def" gives abcdef and "abc" subtract "b" gives ac, removing only the first match;
  // multiply and divide leave text unchanged.
  if (!IsNumericText(value) || !IsNumericText(operand)) {
    if (kind == VariableOperationKind::kAdd) {
      value += operand;
      CapLength(value);
    } else if (kind == VariableOperationKind::kSubtract) {
      if (const auto at = value.find(operand); at != std::string::npos) {
        value.erase(at, operand.size());
      }
    }
    return;
  }
  if (auto result = Arithmetic(kind, value, operand, decimal_separator)) {
    value = std::move(*result);
  }
}

void ApplyVariableOperation(VariableValues& values, std::size_t slot, std::int32_t operation,
                            std::string_view operand, const std::vector<std::string>& names,
                            char decimal_separator) {
  if (slot >= values.size()) {
    return;
  }
  // The operand is resolved before the change, so ?x? may name the very variable being changed.
  const std::string resolved = ResolveOperand(operand, names, values);
  ApplyVariableOperation(values[slot], operation, resolved, decimal_separator);
}

std::string ReplaceVariableTokens(std::string_view text, const std::vector<std::string>& names,
                                  const VariableValues& values) {
  std::string result(text);
  // Variables are replaced one after another, so a value holding the token of a later variable is
  // expanded in its turn and one of an earlier variable is not; tokens must match names exactly,
  // case included.
  for (std::size_t i = 0; i < names.size() && i < values.size(); ++i) {
    const std::string token = "?" + names[i] + "?";
    std::string replaced;
    std::size_t from = 0;
    for (auto at = result.find(token); at != std::string::npos; at = result.find(token, from)) {
      replaced.append(result, from, at - from);
      replaced += values[i];
      from = at + token.size();
      if (replaced.size() > kMaxVariableLength * kMaxBytesPerCharacter) {
        from = result.size();  // past the cut already: the rest would go
        break;
      }
    }
    // from stays 0 only when no token was found, since each match moves it past the token.
    if (from == 0) {
      continue;
    }
    replaced.append(result, from, std::string::npos);
    result = std::move(replaced);
    CapLength(result);
  }
  CapLength(result);
  return result;
}

}  // namespace gamedata
