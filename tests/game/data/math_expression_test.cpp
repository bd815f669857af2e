/*
 * Checks the expression language on its own, through a small subclass whose names have known
 * values. Compiling a text passes its names to resolve_name, which stores a code in the node;
 * evaluating it passes the nodes to evaluate_node, which turns that code back into an index of the
 * same name list. Operators and constants go to the base class in both steps. The tests cover the
 * values of whole texts, the order of the compiled nodes, the messages for refused texts and the
 * limits on length.
 */
#include "game/data/math_expression.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "game/data/expression_tokenizer.h"

namespace {

// Variables with fixed values, f (its argument count), g (the sum of its
// arguments) and tick, which counts its calls.
class TestExpression : public MathExpression {
 public:
  // The first names pair up with VALUES by position, and the functions f, g and tick come after
  // them. A new variable has to go before f, with its value at the same place in VALUES.
  static constexpr const char* NAMES[] = {"a", "b", "c", "x", "one", "two", "f", "g", "tick"};
  static constexpr float VALUES[] = {10, 4, 3, 0, 1, 2};

  int ticks = 0;

  bool resolve_name(ExpressionNode& node, const ExpressionToken& token) override {
    for (int i = 0; i < int(std::size(NAMES)); ++i)
      if (std::strcmp(NAMES[i], token.text) == 0) {
        // The code is the position plus 2, so "a" gets 2 and "g", at position 7, gets 9.
        // evaluate_node takes the 2 off again, and the node test below expects these very numbers.
        node.set_code(static_cast<std::uint16_t>(i + 2));
        return true;
      }
    // Sets the value and then still goes through the base class; "MINUS_ONE * two" giving -2 shows
    // that the constant survives that call.
    if (std::strcmp(token.text, "MINUS_ONE") == 0) node.set_value(-1);
    return MathExpression::resolve_name(node, token);
  }

  float evaluate_node(const ExpressionNode& node, const float* arguments) override {
    // Codes from 0x8000 up are the language's own operators, for instance 0x8002 for "+". They and
    // the constants must not reach the index below, which would point outside NAMES.
    if (node.kind != NODE_CODE || node.code() >= 0x8000)
      return MathExpression::evaluate_node(node, arguments);
    const int index = node.code() - 2;
    // A variable written as a call, such as a(1), gives 0 and not its value.
    if (index < int(std::size(VALUES))) return node.argument_count == 0 ? VALUES[index] : 0;
    if (std::strcmp(NAMES[index], "f") == 0) return node.argument_count;
    if (std::strcmp(NAMES[index], "g") == 0) {
      float sum = 0;
      for (int i = 0; i < node.argument_count; ++i) sum += arguments[i];
      return sum;
    }
    // Only tick is left at this point. Each call raises the count, which shows whether an operand
    // was really evaluated.
    return float(++ticks);
  }
};

struct ValueCase {
  const char* text;
  float value;
  int ticks;  // calls of tick the evaluation makes
};

}  // namespace

TEST(MathExpression, EvaluatesTheLanguage) {
  // With 2 ^ 3 ^ 2 grouped to the left the result is 8 ^ 2 = 64, not 2 ^ 9 = 512. "a + b * c ^
  // two" goes 3 ^ 2 = 9, times 4 is 36, plus 10 is 46. "a*b" without spaces is one word, unknown
  // and so 0, while "a/b" splits. The tick counts show that && and || leave out the right side
  // once the left one decides, even when that side is a call with calls inside it.
  const ValueCase cases[] = {
      {"2 ^ 3 ^ 2 == 64", 1, 0},  // powers group to the left too
      {"a - b - c", 3, 0},        // (a - b) - c
      {"a / b * c", 7.5f, 0},     // (a / b) * c
      {"! x + 1", 2, 0},          // (! x) + 1
      {"!x", 1, 0},               // "!" splits off its word
      {"!(x || one)", 0, 0},      // negates the group
      {"a != b", 1, 0},           // "!=" stays one operator
      {"two < c == one", 1, 0},   // (two < c) == one
      {"12abc", 12, 0},           // the longest number prefix
      {"1e3", 1000, 0},
      {"f(a, g(b, c))", 2, 0},  // the inner comma does not split
      {"g(a, g(b, c))", 17, 0},
      {"f()", 0, 0},
      {"f(1, 2, 3, 4, 5, 6, 7, 8)", 8, 0},  // the most arguments a call takes
      {"1 / 0 > 5", 1, 0},                  // division by zero gives an infinity
      {"a/b", 2.5f, 0},                     // "/" always stands alone
      {"a*b", 0, 0},                        // one unknown name
      {"a + b * c ^ two", 46, 0},
      {"(a + b) * c", 42, 0},
      {"a > b && b > c || x", 1, 0},
      {"a && b", 1, 0},       // truth values, never the operand
      {"x && tick()", 0, 0},  // right side skipped
      {"one || tick()", 1, 0},
      {"x && g(tick(), tick()) || one", 1, 0},
      {"one && tick()", 1, 1},
      {"x || tick() + tick()", 1, 2},
      {"0 - 1", -1, 0},            // no negative literals
      {"MINUS_ONE * two", -2, 0},  // named constants
      {"a(1)", 0, 0},              // a variable read with arguments
      {"a // comment\n + b /* and\n another */ * two", 18, 0},
  };
  for (const ValueCase& c : cases) {
    SCOPED_TRACE(c.text);
    // A new object for each text, so that ticks starts at 0.
    TestExpression expression;
    ASSERT_TRUE(expression.compile(c.text)) << expression.compile_message();
    EXPECT_FLOAT_EQ(expression.evaluate(), c.value);
    EXPECT_EQ(expression.ticks, c.ticks);
  }
}

TEST(MathExpression, NaNAndInfinityFollowFloatRules) {
  TestExpression zero_by_zero;
  ASSERT_TRUE(zero_by_zero.compile("x / x"));
  // A NaN is not equal even to itself, so it needs isnan and not a comparison.
  EXPECT_TRUE(std::isnan(zero_by_zero.evaluate()));
  TestExpression infinity;
  ASSERT_TRUE(infinity.compile("0 - 1 / x"));
  EXPECT_EQ(infinity.evaluate(), -std::numeric_limits<float>::infinity());
  // Compared as doubles: a result rounded to float would be too far from the square root to pass.
  EXPECT_DOUBLE_EQ(expression_pow(2, 0.5f), std::sqrt(2.0));
}

TEST(MathExpression, CompilesToPrefixNodes) {
  TestExpression expression;
  ASSERT_TRUE(expression.compile("! a + g(1, b)"));
  // + (! a) g(1, b)
  const int kinds[] = {NODE_CODE, NODE_CODE, NODE_CODE, NODE_CODE, NODE_CONSTANT, NODE_CODE};
  // 2, 9 and 3 are a, g and b as resolve_name codes them. The 0 in the fifth place only fills the
  // row for the constant, whose code is not compared.
  const int codes[] = {0x8002, 0x8001, 2, 9, 0, 3};
  const int counts[] = {2, 1, 0, 2, 0, 0};
  ASSERT_EQ(expression.node_count(), 6);
  // Nodes are numbered from 1, and each operator or call stands before its operands: "+" is node
  // 1, "!" and its a are 2 and 3, g is 4, and its arguments 1 and b are 5 and 6.
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(expression.node(i + 1)->kind, kinds[i]);
    if (kinds[i] == NODE_CODE) {
      EXPECT_EQ(expression.node(i + 1)->code(), codes[i]);
    }
    EXPECT_EQ(expression.node(i + 1)->argument_count, counts[i]);
  }
  EXPECT_FLOAT_EQ(expression.node(5)->value(), 1);
}

TEST(MathExpression, UnknownNamesReadAsZeroAndAreNamed) {
  TestExpression expression;
  ASSERT_TRUE(expression.compile("A + b"));  // names match with their case
  // The unknown A counts as 0, so only b's 4 is left; the text still compiles, and the message
  // alone tells of the name.
  EXPECT_FLOAT_EQ(expression.evaluate(), 4);
  EXPECT_EQ(expression.compile_message(),
            "Expression \"A + b\": unknown name \"A\" at character 1 reads as 0");
  TestExpression known;
  ASSERT_TRUE(known.compile("a + b"));
  EXPECT_EQ(known.compile_message(), "");
}

struct RejectCase {
  std::string text;
  const char* message;  // the part after the quoted text
};

TEST(MathExpression, RejectsMalformedTexts) {
  // One character over the limit, 256 in all.
  const std::string long_word(ScriptLexer::MAX_TOKEN + 1, 'w');
  // Characters are counted from 1, and the message names the first word that cannot stand where it
  // is. In "f(a, (b)" the inner bracket is closed, so the open one is that of f at character 2.
  // "-1" is read as one word, which is why "0 - -1" is refused although "0 - 1" is fine.
  const RejectCase cases[] = {
      {"", "the text holds no expression"},
      {"  // only a note", "the text holds no expression"},
      {"+ a", "\"+\" at character 1 lacks an operand"},
      {"a +", "\"+\" at character 3 lacks an operand"},
      {"a ! b", "\"!\" at character 3 needs an operator before it"},
      {"!", "\"!\" at character 1 lacks an operand"},
      {"! ! x", "\"!\" at character 3 follows another \"!\"; write ! ( ! x )"},
      {"(a", "\"(\" at character 1 is not closed"},
      {"f(a, (b)", "\"(\" at character 2 is not closed"},
      {"a)", "\")\" at character 2 has no \"(\" before it"},
      {"(a))", "\")\" at character 4 has no \"(\" before it"},
      {")a(", "\")\" at character 1 has no \"(\" before it"},
      {"()", "\")\" at character 2 closes empty brackets"},
      {"(a + )", "\"+\" at character 4 lacks an operand"},
      {"f(1, 2, 3, 4, 5, 6, 7, 8, 9)", "\"f\" at character 1 is called with more than 8 arguments"},
      {"f(a,)", "\")\" at character 5 follows an empty argument"},
      {"f(, a)", "\",\" at character 3 follows an empty argument"},
      {"a , b", "\",\" at character 3 stands outside the brackets of a call"},
      {"(a, b)", "\",\" at character 3 stands outside the brackets of a call"},
      {"a b", "\"b\" at character 3 needs an operator before it"},
      {"(a) (b)", "\"(\" at character 5 needs an operator before it"},
      {"12 (a)", "\"(\" at character 4 needs an operator before it"},
      {"f(a) g(b)", "\"g\" at character 6 needs an operator before it"},
      {"a = b", "\"=\" at character 3 is not an operator of the language"},
      {"0 - -1", "\"-1\" at character 5 is not an operator of the language"},
      {".5", "\".5\" at character 1 is not an operator of the language"},
      {"a + \"b c\"", "\"\"b c\"\" at character 5 is not an operator of the language"},
      {"{a}", "\"{\" at character 1 is not an operator of the language"},
      {"a : b", "\":\" at character 3 is not an operator of the language"},
      {long_word, "the word at character 1 is longer than 255 characters"},
      {"a + " + long_word, "the word at character 5 is longer than 255 characters"},
  };
  for (const RejectCase& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 40));
    TestExpression expression;
    EXPECT_FALSE(expression.compile(c.text.c_str()));
    // The message quotes at most 80 characters of the text and marks the cut with three dots.
    const std::string quoted = c.text.size() > 80 ? c.text.substr(0, 80) + "..." : c.text;
    EXPECT_EQ(expression.compile_message(), "Expression \"" + quoted + "\": " + c.message);
    // A refused text leaves no nodes behind, so evaluating it anyway gives 0 and not the value of
    // a half-built expression.
    EXPECT_EQ(expression.node_count(), 0);
    EXPECT_EQ(expression.evaluate(), 0);
  }
}

TEST(MathExpression, WordsUpTo255CharactersAndLongTextsWithin1024Words) {
  TestExpression longest_word;
  EXPECT_TRUE(longest_word.compile((std::string(ScriptLexer::MAX_TOKEN, 'w') + " + 1").c_str()));
  // Each added " + 1" is 4 characters and 2 words. The loop adds 511 of them, which makes 1 + 2 *
  // 511 = 1023 words and a sum of 512. One more addition gives 1025 words, past the limit of 1024.
  std::string sum = "1";
  while (sum.size() < 4 * 511) sum += " + 1";  // 1023 words
  TestExpression long_sum;
  ASSERT_TRUE(long_sum.compile(sum.c_str())) << long_sum.compile_message();
  EXPECT_FLOAT_EQ(long_sum.evaluate(), 512);
  TestExpression too_long;
  EXPECT_FALSE(too_long.compile((sum + " + 1").c_str()));
  EXPECT_NE(too_long.compile_message().find("more than 1024 words"), std::string::npos);
}
