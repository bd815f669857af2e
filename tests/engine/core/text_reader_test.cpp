/*
 * Checks how loaded text is cut into pieces and kept. TextReader gives words, numbers, lines and
 * blocks from a buffer of stated length, ScriptLexer passes tokens to a virtual callback, and
 * StringPool stores copies of texts. A reader moves one position forward as it is called, so the
 * order of calls in a test matters. The lexer tests run tokenize on a recording subclass and then
 * compare what its callback collected.
 */
#include "engine/core/text_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>
#include <utility>

#include "engine/core/script_lexer.h"
#include "engine/core/string_pool.h"

namespace {

std::vector<std::string> words(TextReader& r) {
  std::vector<std::string> out;
  while (const char* w = r.next_word()) out.emplace_back(w);
  return out;
}

TEST(TextReader, WordsAcrossLines) {
  TextReader r;
  r.open_memory("a 1\r\nb 2\r\n", 10);
  EXPECT_EQ(words(r), (std::vector<std::string>{"a", "1", "b", "2"}));
  EXPECT_EQ(r.next_word(), nullptr);
}

TEST(TextReader, LoneLineFeedsDoNotEndLines) {
  TextReader r;
  r.open_memory("a\nb\n", 4);
  // A line ends at a carriage return and line feed pair. There is none here, so the call uses up
  // the text and returns null.
  EXPECT_EQ(r.next_line(), nullptr);
  EXPECT_TRUE(r.at_end());
}

TEST(TextReader, KeyEqualsValueStopsOnTheEqualsSign) {
  TextReader r;
  r.open_memory("key=value\r\n", 11);
  EXPECT_STREQ(r.next_word(), "key");
  // The position stays on the equals sign, so repeated calls give empty words; a caller has to
  // step over the sign to reach the value.
  EXPECT_STREQ(r.next_word(false), "");
  EXPECT_STREQ(r.next_word(), "");
}

TEST(TextReader, EndMarkInsideTheTextEndsIt) {
  TextReader r;
  r.open_memory("one two\x1A three\r\n", 17);
  EXPECT_STREQ(r.next_word(), "one");
  EXPECT_EQ(r.next_word(), nullptr);  // cut by the end mark
  EXPECT_TRUE(r.at_end());
}

TEST(TextReader, NumbersIgnoreTheLocaleAndLongWordsAreCut) {
  TextReader r;
  const std::string text = "2.5 " + std::string(300, 'w') + " \r\n";
  r.open_memory(text.data(), text.size());
  EXPECT_DOUBLE_EQ(r.next_number(), 2.5);
  EXPECT_EQ(std::string(r.next_word()).size(), 256u);
}

TEST(TextReader, TextBlocks) {
  TextReader r;
  const std::string text = "ab\r\ncd~more";
  r.open_memory(text.data(), text.size());
  char buf[32];
  // The 7 equals the bytes used up, from "ab" to the tilde. The buffer gets 5 characters because
  // the line break becomes one blank.
  EXPECT_EQ(r.read_text_block(buf, sizeof buf), 5 + 2);
  EXPECT_STREQ(buf, "ab cd");
  EXPECT_EQ(r.cursor()[0], 'm');
  char small[4];
  TextReader s;
  s.open_memory("abcdef~", 7);
  // With four bytes of room only two characters are kept, one fewer than the terminator alone
  // would require.
  s.read_text_block(small, sizeof small);
  EXPECT_STREQ(small, "ab");
}

TEST(TextReader, LineTexts) {
  TextReader r;
  const std::string text = "  first line\r\n\r\nthird\r\n";
  r.open_memory(text.data(), text.size());
  char buf[6];
  // The limit of 5 excludes the terminator, hence the six-byte buffer. Leading blanks are skipped,
  // and the unread " line" is dropped with its line.
  r.read_line_text(buf, 5);
  EXPECT_STREQ(buf, "first");
  r.read_line_text(buf, 5);  // an empty line gives the next one
  EXPECT_STREQ(buf, "third");
  EXPECT_TRUE(r.at_end());
}

struct Token {
  std::string text;
  int line;
  bool operator==(const Token&) const = default;
};

class RecordingLexer : public ScriptLexer {
 public:
  std::vector<Token> tokens;

 protected:
  void on_token(const char* text, int line) override { tokens.push_back({text, line}); }
};

TEST(ScriptLexer, SplitsWordsPunctuationStringsAndComments) {
  RecordingLexer lex;
  lex.tokenize("word(a) // note\n\"two words\"");
  // The comment yields no token, the string keeps its quotes, and an empty token on the last line
  // marks the end.
  EXPECT_EQ(lex.tokens,
            (std::vector<Token>{{"word", 1}, {"(", 1}, {"a", 1}, {")", 1}, {"\"two words\"", 2}, {"", 2}}));
}

TEST(ScriptLexer, SlashesAndBlockComments) {
  RecordingLexer lex;
  lex.tokenize("a/b x/* one\ntwo */y");
  EXPECT_EQ(lex.tokens, (std::vector<Token>{{"a", 1}, {"/", 1}, {"b", 1}, {"x", 1}, {"y", 2}, {"", 2}}));
}

TEST(ScriptLexer, LongTokensAreCut) {
  RecordingLexer lex;
  lex.tokenize((std::string(1000, 'x') + " y").c_str());
  // The cut word, y and the end token: what exceeds the limit is dropped, not given as another
  // token.
  ASSERT_EQ(lex.tokens.size(), 3u);
  EXPECT_EQ(lex.tokens[0].text, std::string(ScriptLexer::MAX_TOKEN, 'x'));
  EXPECT_EQ(lex.tokens[1].text, "y");
}

// Records where each token begins and whether it was cut.
class PlacingLexer : public ScriptLexer {
 public:
  std::vector<std::pair<int, bool>> places;

 protected:
  void on_token(const char*, int) override { places.emplace_back(token_offset(), token_cut()); }
};

TEST(ScriptLexer, TellsWhereTokensBeginAndWhichWereCut) {
  PlacingLexer lex;
  const std::string text = "ab (c) /* x */ \"s\" " + std::string(ScriptLexer::MAX_TOKEN + 1, 'w') + " z";
  lex.tokenize(text.c_str());
  const int end = static_cast<int>(text.size());
  // Offsets count from 0 in the source text. The long word starts at 19, and z still gets its true
  // place, so dropped characters are counted too.
  EXPECT_EQ(lex.places, (std::vector<std::pair<int, bool>>{
                            {0, false}, {3, false}, {4, false}, {5, false}, {15, false}, {19, true},
                            {end - 1, false}, {end, false}}));
}

TEST(StringPool, FillsBlocksAndRefusesHugeTexts) {
  StringPool pool;
  const std::string t(2000, 't');
  char* a = pool.add(t.c_str());
  char* b = pool.add(t.c_str());  // 2 x 2001 bytes do not share one block
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(std::string(a), t);
  // Each copy counts with its terminator: 2 x 2001 = 4002.
  EXPECT_EQ(pool.total_size(), 4002);
  EXPECT_EQ(pool.add(std::string(4000, 'x').c_str()), nullptr);
  EXPECT_STREQ(pool.add("abc", 2), "ab");
}

}  // namespace
