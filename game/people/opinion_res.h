#pragma once
// What visitors may think of a zoo: RESOURCE\OPINION.RES holds one entry per
// opinion, named by one of the 37 opinion names (the code is the name's place
// in the list). An entry gives the opinion's class, how often it must be
// formed before the visitor voices it, and a ladder of levels, each a text,
// a seriousness, a criticism (what it adds to the firm's opinion level when
// voiced) and a condition over the visitor and what it looks at.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "game/data/math_expression_opinion.h"

class GameObject;
class ResArchive;
class UnitVisitor;

// Opinion codes the game forms by number.
enum OpinionCode : std::int16_t {
  OPINION_NOFOOD = 1,
  OPINION_NODRINK = 2,
  OPINION_UNHAPPY_ANIMAL = 8,  // "UNHAPPYA": its text names the animal
  OPINION_TIME_WAIT_TRAIN = 13,
  OPINION_TIME_WAIT_BOAT = 14,
  OPINION_TIME_ON_TRAIN = 15,
  OPINION_TIME_ON_BOAT = 16,
  OPINION_BEING_ATTACKED = 36,
  OPINION_COUNT = 37,
};

// The code of an opinion name (any case); 0 for another word.
std::int16_t opinion_code(const char* name);
// The name of a code; "" outside 1 to 37.
const char* opinion_name(int code);

// Opinion classes ("CLASS"): 0 for an unknown word.
enum OpinionClass : std::uint8_t {
  OPINION_CLASS_FOOD_QUALITY = 1,
  OPINION_CLASS_ENVIRON = 2,
  OPINION_CLASS_ANIMAL = 3,
  OPINION_CLASS_PRICE = 4,
  OPINION_CLASS_FACILITY = 5,
};

struct OpinionLevel {
  static constexpr int TEXT_SIZE = 200;

  std::int8_t seriousness = 0;  // "SERIOUS"
  std::int8_t criticism = 0;    // "CRITICISM"
  char text[TEXT_SIZE + 1] = {};  // "STR", code page converted
  std::unique_ptr<MathExpressionOpinion> condition;  // "COND"; null: the level never holds
};

struct OpinionGroup {
  static constexpr int MAX_LEVELS = 127;

  std::int16_t code = 0;
  std::uint8_t opinion_class = 0;
  std::int16_t required_frequency = 0;  // "REQ_FREQ": formings before it is voiced
  std::vector<OpinionLevel> levels;

  int level_count() const { return static_cast<int>(levels.size()); }
  // Level i from 1; null outside.
  OpinionLevel* level(int i) {
    return i >= 1 && i <= level_count() ? &levels[static_cast<std::size_t>(i - 1)] : nullptr;
  }
  // The most serious level whose condition holds for the visitor and the
  // subject (ties keep the earlier level; a level that cannot win is not
  // evaluated); 0 when none holds.
  int best_level(UnitVisitor* visitor, GameObject* subject);
};

class OpinionRes {
 public:
  static constexpr int LINE_SIZE = 1234;

  ~OpinionRes() { release(); }

  // Reads RESOURCE\OPINION.RES; a missing archive is reported by the file layer.
  void init();
  void release();
  // Every entry of an opened archive. An entry whose name is no opinion
  // name, or names an opinion already read, is dropped with a warning.
  void load(ResArchive& archive);
  // One entry's text: keys before the first "STR" that fill a level, and
  // levels past the 127th, are dropped with a warning.
  static void read_entry(OpinionGroup& group, const char* text, std::size_t length);

  // The group of opinion code n; null when the archive had none.
  OpinionGroup* group(int n);
  int group_count() const { return static_cast<int>(groups_.size()); }
  bool loaded() const { return loaded_ != 0; }

 private:
  std::vector<OpinionGroup> groups_;  // ascending codes
  std::int16_t by_code_[OPINION_COUNT + 1] = {};  // position in groups_ + 1; 0 none
  std::uint8_t loaded_ = 0;
};

extern OpinionRes opinion_res;
