#pragma once
// The in-game message types: one MESSAGE row each, giving the category,
// urgency, check period, speaker, texts, flags and the two thresholds of the
// built-in check the message timer runs.
#include <cstdint>

#include "game/data/data_table.h"

enum : std::int16_t {
  MESSAGE_CATEGORY_GLOBAL = 1,
  MESSAGE_CATEGORY_ANIMAL,
  MESSAGE_CATEGORY_BUSINESS,
  MESSAGE_CATEGORY_VISITOR,
  MESSAGE_CATEGORY_STAFF,
  MESSAGE_CATEGORY_ENVIRON,
};

enum : std::int16_t { MESSAGE_URGENT = 1, MESSAGE_NORMAL, MESSAGE_MINOR };

enum : std::int16_t {
  MESSAGE_PERIOD_HALFHOUR = 1,
  MESSAGE_PERIOD_HOUR,
  MESSAGE_PERIOD_2HOUR,
  MESSAGE_PERIOD_4HOUR,
  MESSAGE_PERIOD_MONTH,
  MESSAGE_PERIOD_SKIP,
};

enum : std::uint8_t { MESSAGE_LOADED = 0x1, MESSAGE_NO_REPEAT = 0x2, MESSAGE_OPEN_ZOO_ONLY = 0x4 };

struct MessageType {
  std::int16_t number;
  std::int16_t category;
  std::int16_t urgency;
  std::int16_t period;
  std::int16_t speaker;
  char key[17];
  char title[65];
  char text[255];
  char explanation[255];
  std::uint8_t flags;
  std::int32_t threshold_a;
  std::int32_t threshold_b;
};

class MessageRes {
 public:
  static constexpr int RECORD_LENGTH = 635;

  MessageRes() = default;
  ~MessageRes() { release(); }

  void init();
  void release();
  // Reads every row; speaker codes resolve through human_res.
  void load(DbfTable& table);

  bool is_loaded() const { return loaded_; }
  int count() const { return rows_.count(); }
  // Type from 1 to count.
  const MessageType& record(int type) const { return rows_.record(type); }
  MessageType& record(int type) { return rows_.record(type); }

 private:
  DataTable<MessageType> rows_;
  bool loaded_ = false;
};

extern MessageRes message_res;

// The word codes of the table (case-insensitive); 0 for any other word.
std::int16_t message_category_code(const char* word);
std::int16_t message_urgency_code(const char* word);
std::int16_t message_period_code(const char* word);
