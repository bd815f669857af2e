/*
 * Fills the shared message_res object from the MESSAGE table, turning the category, urgency and
 * period words into small codes. init releases old rows, opens the table and passes it to load,
 * which also looks up speakers in human_res, so that table has to be loaded first.
 */
#include "game/data/message_res.h"

#include <strings.h>

#include "game/data/human_res.h"

MessageRes message_res;

namespace {

// Gives the word's place in the list counted from 1, so "minor" among the urgencies gives 3. The
// lists must keep the order of the enums in the header.
std::int16_t word_code(const char* word, std::initializer_list<const char*> words) {
  std::int16_t code = 1;
  for (const char* w : words) {
    if (strcasecmp(word, w) == 0) return code;
    ++code;
  }
  return 0;
}

std::int32_t threshold(const TableRecord& row, int offset) { return row.integer(offset, 6); }

}  // namespace

std::int16_t message_category_code(const char* word) {
  return word_code(word, {"GLOBAL", "ANIMAL", "BUSINESS", "VISITOR", "STAFF", "ENVIRON"});
}

std::int16_t message_urgency_code(const char* word) { return word_code(word, {"URGENT", "NORMAL", "MINOR"}); }

std::int16_t message_period_code(const char* word) {
  return word_code(word, {"HALFHOUR", "HOUR", "2HOUR", "4HOUR", "MONTH", "SKIP"});
}

void MessageRes::init() {
  release();
  load(open_data_table("MESSAGE", RECORD_LENGTH, CountWidth::bits32));
}

void MessageRes::release() {
  rows_.clear();
  loaded_ = false;
}

void MessageRes::load(DbfTable& table) {
  rows_.load(table, [](const TableRecord& row, MessageType& r, int n) {
    char word[17];
    r.number = static_cast<std::int16_t>(n);
    row.text(word, 0, 8);
    r.category = message_category_code(word);
    row.text(word, 8, 8);
    r.urgency = message_urgency_code(word);
    row.text(word, 16, 8);
    r.period = message_period_code(word);
    row.text(word, 24, 8);
    // An empty speaker field gives 0 without a search.
    r.speaker = word[0] ? static_cast<std::int16_t>(human_res.find(word)) : std::int16_t{0};
    row.text(r.key, 32, 16);
    row.shown_text(r.title, 48, 64);
    row.shown_text(r.text, 112, 254);
    // Three separate one-column flags are packed into one byte; the first and third set give 5.
    r.flags = static_cast<std::uint8_t>((row.flag(366) ? MESSAGE_LOADED : 0) | (row.flag(367) ? MESSAGE_NO_REPEAT : 0) |
                                        (row.flag(368) ? MESSAGE_OPEN_ZOO_ONLY : 0));
    r.threshold_a = threshold(row, 369);
    r.threshold_b = threshold(row, 375);
    row.shown_text(r.explanation, 381, 254);
  });
  loaded_ = true;
}
