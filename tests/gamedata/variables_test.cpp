/*
 * Checks the variable helpers: which texts count as numeric, ApplyVariableOperation with its
 * numbered operations, resolving "?name?" operands, replacing tokens in shown text, and the cap on
 * a value's length. The operation table fixes the rules by example. Whole numbers wrap as 32-bit
 * integers, and quotients use the given decimal separator with at most 15 significant digits.
 * Texts that are not 32-bit whole numbers are joined, cut or replaced instead. Resolving an
 * operand ignores case, but token replacement does not.
 */
#include "gamedata/variables.h"

#include <gtest/gtest.h>

#include "gamedata/cp1251.h"

namespace gamedata {
namespace {

// Empty text counts as numeric and several dots pass, but any sign or space makes a text
// non-numeric.
TEST(IsNumericText, DigitsDotsAndCommasOnly) {
  EXPECT_TRUE(IsNumericText(""));
  EXPECT_TRUE(IsNumericText("0123"));
  EXPECT_TRUE(IsNumericText("3,5"));
  EXPECT_TRUE(IsNumericText("1.2.3"));
  EXPECT_FALSE(IsNumericText("-2"));
  EXPECT_FALSE(IsNumericText("+2"));
  EXPECT_FALSE(IsNumericText(" 2"));
  EXPECT_FALSE(IsNumericText("abc"));
}

// One table row: the starting value, the operation number, the operand, and the value expected
// after applying it with ',' as the separator.
struct OperationCase {
  const char* value;
  std::int32_t operation;
  const char* operand;
  const char* expected;

  friend std::ostream& operator<<(std::ostream& out, const OperationCase& c) {
    return out << "\"" << c.value << "\" op " << c.operation << " \"" << c.operand << "\"";
  }
};

class VariableOperationTable : public testing::TestWithParam<OperationCase> {};

TEST_P(VariableOperationTable, FollowsTheRules) {
  std::string value = GetParam().value;
  ApplyVariableOperation(value, GetParam().operation, GetParam().operand, ',');
  EXPECT_EQ(value, GetParam().expected);
}

// From the rows: 1 leaves the value, 2 adds or appends, 3 subtracts or removes the first
// occurrence of the operand, 4 multiplies, 5 divides, and 6 replaces. Any other number changes
// nothing, and an empty value takes the operand for 2 to 6. Sums wrap, so 2147483647 plus 1 gives
// -2147483648. Leading zeros disappear, so "007" plus 1 gives "8". Numeric texts such as "1.5" or
// numbers past 32 bits stay unchanged instead of being joined.
INSTANTIATE_TEST_SUITE_P(
    Cases, VariableOperationTable,
    testing::Values(
        // leave, and unknown operations
        OperationCase{"5", 1, "3", "5"}, OperationCase{"", 1, "3", ""},
        OperationCase{"5", 0, "3", "5"}, OperationCase{"5", 7, "3", "5"},
        OperationCase{"", 9, "3", ""},
        // an empty value takes the operand for every operation 2 to 6
        OperationCase{"", 2, "x", "x"}, OperationCase{"", 3, "5", "5"},
        OperationCase{"", 4, "4", "4"}, OperationCase{"", 5, "2", "2"},
        OperationCase{"", 6, "", ""},
        // whole numbers
        OperationCase{"2", 2, "3", "5"}, OperationCase{"3", 3, "5", "-2"},
        OperationCase{"6", 4, "7", "42"}, OperationCase{"007", 2, "1", "8"},
        OperationCase{"2147483647", 2, "1", "-2147483648"},
        OperationCase{"2147483647", 4, "2", "-2"},
        OperationCase{"0", 3, "2147483647", "-2147483647"},
        // division
        OperationCase{"10", 5, "4", "2,5"}, OperationCase{"7", 5, "2", "3,5"},
        OperationCase{"6", 5, "3", "2"}, OperationCase{"1", 5, "3", "0,333333333333333"},
        OperationCase{"2", 5, "3", "0,666666666666667"}, OperationCase{"0", 5, "7", "0"},
        OperationCase{"1", 5, "2147483647", "4,6566128752458E-10"},
        OperationCase{"1", 5, "100000", "0,00001"}, OperationCase{"201", 5, "2", "100,5"},
        OperationCase{"19", 5, "2", "9,5"}, OperationCase{"90", 5, "7", "12,8571428571429"},
        // texts
        OperationCase{"-2", 2, "1", "-21"}, OperationCase{"abc", 2, "def", "abcdef"},
        OperationCase{"abcabc", 3, "bc", "aabc"}, OperationCase{"abc", 3, "x", "abc"},
        OperationCase{"abc", 4, "2", "abc"}, OperationCase{"abc", 5, "2", "abc"},
        OperationCase{"abc", 6, "z", "z"}, OperationCase{"5", 6, "", ""},
        OperationCase{"5", 2, "a", "5a"},
        // numeric-looking texts that are no 32-bit whole numbers: unchanged
        OperationCase{"1.5", 2, "1", "1.5"}, OperationCase{"3,5", 4, "2", "3,5"},
        OperationCase{"5", 2, "", "5"}, OperationCase{"12345678901", 2, "1", "12345678901"},
        OperationCase{"2147483648", 3, "1", "2147483648"},
        OperationCase{"99999999999999999999", 2, "1", "99999999999999999999"},
        OperationCase{"1", 4, "99999999999999999999", "1"},
        // division by zero: unchanged
        OperationCase{"5", 5, "0", "5"}));

// The separator only shapes the quotient, so 10 divided by 4 with '.' gives "2.5".
TEST(VariableOperation, QuotientUsesTheGivenSeparator) {
  std::string value = "10";
  ApplyVariableOperation(value, 5, "4", '.');
  EXPECT_EQ(value, "2.5");
}

// Subtracting gives "-2", which IsNumericText rejects for its minus sign. The next addition
// therefore joins texts instead of adding, so a value that went negative stops acting as a number.
TEST(VariableOperation, MinusTwoThenAddOneJoinsTexts) {
  std::string value = "3";
  ApplyVariableOperation(value, 3, "5", ',');
  ASSERT_EQ(value, "-2");
  ApplyVariableOperation(value, 2, "1", ',');
  EXPECT_EQ(value, "-21");
}

// Only an operand that is a whole "?name?" is resolved, ignoring case even in Cyrillic. Unknown
// names and a lone "?" give empty text, and text with a "?" inside passes through unchanged.
TEST(ResolveOperand, ReferencesIgnoreCase) {
  const std::vector<std::string> names = {"Сила", "Деньги"};
  VariableValues values;
  values[1] = "7";
  EXPECT_EQ(ResolveOperand("?деньги?", names, values), "7");
  EXPECT_EQ(ResolveOperand("?ДЕНЬГИ?", names, values), "7");
  EXPECT_EQ(ResolveOperand("?нет?", names, values), "");
  EXPECT_EQ(ResolveOperand("?", names, values), "");
  EXPECT_EQ(ResolveOperand("12", names, values), "12");
  EXPECT_EQ(ResolveOperand("a?b", names, values), "a?b");
}

// With 103 names and every slot set, v100 at index 100 still finds a value, but v101 does not and
// resolves to empty.
TEST(ResolveOperand, NamesPastTheLastSlotResolveToEmpty) {
  std::vector<std::string> names;
  for (int i = 0; i < 103; ++i) {
    names.push_back("v" + std::to_string(i));
  }
  VariableValues values;
  values.fill("1");
  EXPECT_EQ(ResolveOperand("?v100?", names, values), "1");
  EXPECT_EQ(ResolveOperand("?v101?", names, values), "");
}

// The slot-index overload resolves "?B?" to b's value 3 before adding, giving 4 plus 3, that is 7.
// Slot 200 does not exist, so that call is ignored without error.
TEST(ApplyVariableOperation, ResolvesAReferenceBeforeApplying) {
  const std::vector<std::string> names = {"a", "b"};
  VariableValues values;
  values[0] = "4";
  values[1] = "3";
  ApplyVariableOperation(values, 0, 2, "?B?", names, ',');
  EXPECT_EQ(values[0], "7");
  ApplyVariableOperation(values, 200, 6, "x", names, ',');  // no such slot: ignored
}

// Token replacement matches case exactly, in both the text and the names, and with no names
// nothing is replaced.
TEST(ReplaceVariableTokens, ReplacesEveryTokenCaseSensitively) {
  VariableValues values;
  values[0] = "7";
  values[1] = "Анна";
  const std::vector<std::string> names = {"деньги", "имя"};
  EXPECT_EQ(ReplaceVariableTokens("У вас ?деньги? монет", names, values), "У вас 7 монет");
  EXPECT_EQ(ReplaceVariableTokens("?имя?, ?деньги? и ?деньги?", names, values), "Анна, 7 и 7");
  EXPECT_EQ(ReplaceVariableTokens("?Деньги?", names, values), "?Деньги?");
  EXPECT_EQ(ReplaceVariableTokens("?деньги?", {"Деньги"}, values), "?деньги?");
  EXPECT_EQ(ReplaceVariableTokens("?деньги?", {}, values), "?деньги?");
}

// The inserted value is not scanned again for the same name, so a value holding its own token is
// inserted once per token in the original text.
TEST(ReplaceVariableTokens, AValueHoldingItsOwnTokenEnds) {
  VariableValues values;
  values[0] = "[?x?]";
  EXPECT_EQ(ReplaceVariableTokens("?x? ?x?", {"x"}, values), "[?x?] [?x?]");
}

// Names are handled in list order over the whole text, so the token that a's value inserts is
// replaced when b's turn comes.
TEST(ReplaceVariableTokens, LaterNamesSeeEarlierReplacements) {
  VariableValues values;
  values[0] = "?b?";
  values[1] = "2";
  EXPECT_EQ(ReplaceVariableTokens("?a?", {"a", "b"}, values), "2");
}

// A frame that adds a variable to itself doubles it on every visit; the value
// stops growing at 65,536 characters and keeps its beginning.
TEST(VariableCap, AValueAddedToItselfStopsAtTheCap) {
  VariableValues values;
  // "ёж" is two characters of two bytes each. Forty doublings would pass the cap many times over,
  // so the length must stop at kMaxVariableLength counted in characters, and comparing the first 8
  // bytes shows that the cut keeps the beginning.
  values[0] = "ёж";
  const std::vector<std::string> names = {"x"};
  for (int visit = 0; visit < 40; ++visit) {
    ApplyVariableOperation(values, 0, 2, "?x?", names, ',');
    ASSERT_LE(Utf8Length(values[0]), kMaxVariableLength);
  }
  EXPECT_EQ(Utf8Length(values[0]), kMaxVariableLength);
  EXPECT_EQ(values[0].substr(0, 8), "ёжёж");
  EXPECT_EQ(kMaxVariableLength, 65536u);
}

// Setting with operation 6 cuts an overlong operand to the cap. Appending "b" to a value already
// at the cap leaves it unchanged, because the join is cut at the same length.
TEST(VariableCap, SettingAndJoiningAreCutTheSameWay) {
  std::string value;
  ApplyVariableOperation(value, 6, std::string(kMaxVariableLength + 5, 'a'), ',');
  EXPECT_EQ(value.size(), kMaxVariableLength);
  ApplyVariableOperation(value, 2, "b", ',');
  EXPECT_EQ(value, std::string(kMaxVariableLength, 'a'));
}

// A text with no tokens at all is still cut to the cap.
TEST(VariableCap, ALongTextWithoutTokensIsCutToo) {
  const std::string text(kMaxVariableLength + 10, 'q');
  EXPECT_EQ(ReplaceVariableTokens(text, {"v"}, VariableValues()).size(), kMaxVariableLength);
}

// 600 tokens, each replaced by a value of cap length, must be cut back to the cap. The two-byte
// "А" stays first, followed by z, which shows that the cut counts characters and keeps the start.
TEST(VariableCap, AFullTextAfterReplacementIsCut) {
  VariableValues values;
  values[0] = std::string(kMaxVariableLength, 'z');
  std::string text;
  for (int i = 0; i < 600; ++i) {
    text += "?v?";
  }
  const std::string shown = ReplaceVariableTokens("А" + text, {"v"}, values);
  EXPECT_EQ(Utf8Length(shown), kMaxVariableLength);
  EXPECT_EQ(shown.substr(0, 3), "Аz");
}

}  // namespace
}  // namespace gamedata
