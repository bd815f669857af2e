#pragma once
// The kinds of thought bubble a unit can show (table TBUBBLE), each with its
// pictures, which the player may replace with pictures of their own in
// USERDATA\TBUBBLE\, and the bubble timings of settings section [TBUBBLE].
// A picture's model, a camera-facing quad, is made on first use.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/effects/billboard.h"
#include "engine/model/model.h"
#include "game/data/data_table.h"

struct ThoughtBubbleSettings {
  float size = 0.0f;             // "BubbSize": full width and height, world units
  std::int32_t fade_in = 0;      // "TimeFadI", ms
  std::int32_t stay = 0;         // "TimeStay", ms
  std::int32_t fade_out = 0;     // "TimeFadO", ms
  std::int32_t disappear = 0;    // "TimeDisa", ms: the least pause before a unit's next bubble

  std::uint32_t life() const;  // fade-in + stay + fade-out, negatives as 0
};

extern ThoughtBubbleSettings thought_bubble_settings;

// Reads the five [TBUBBLE] settings.
void thought_bubble_constants_load();

struct BubblePicture {
  static constexpr int NAME_SIZE = 34;
  // Targets by the type's letter: 'V' 1, 'A' 2, 'I' 3, others 0.
  static std::uint8_t target_of(char letter);

  // The picture's model, a quad of "BubbSize" textured with the picture, made on first use.
  Model* model();

  std::uint8_t target = 0;
  std::uint8_t type_number = 0;
  std::uint8_t picture_number = 0;  // 1 to the type's picture count
  char name[NAME_SIZE] = {};        // also the texture's name
  char column4[9] = {};
  std::unique_ptr<Billboard> billboard;  // made with the model; orients the bubbles' quads
  std::unique_ptr<Model> made_model;
};

struct BubbleType {
  static constexpr int NAME_LENGTH = 16;

  // Picture j for j from 1 to picture_count.
  BubblePicture& picture(int j) { return pictures[static_cast<std::size_t>(j - 1)]; }

  std::uint8_t number = 0;
  char name[NAME_LENGTH + 1] = {};
  std::vector<BubblePicture> pictures;
  std::int8_t picture_count = 0;
};

class ThoughtBubbleRes {
 public:
  static constexpr int RECORD_LENGTH = 57;  // bytes of fields read from each row
  static constexpr int MAX_PICTURES = 9;    // one digit after the base name
  static constexpr int USER_NAME_MAX = 32;  // longer user picture names are skipped
  static constexpr const char* USER_PICTURES = "USERDATA\\TBUBBLE\\*.tga";

  ~ThoughtBubbleRes() { release(); }

  // Reads the table with `pictures` pictures per type, then the user's pictures.
  void init(int pictures);
  void release();
  // Reads the rows of a table that fits (what init does after opening it).
  void load(DbfTable& table, int pictures);
  // Lists the user's pictures and applies them, last to first.
  void add_user_pictures();
  // The first picture whose name begins the file name (case ignored) takes
  // the file's name as its own. False for a name that is not a plain name of
  // at most 32 characters, or that no picture begins.
  bool apply_user_picture(const char* name_without_extension);

  // Type n for n from 1 to type_count.
  BubbleType& record(int n) { return types[static_cast<std::size_t>(n - 1)]; }
  // Number of the first type of that name (case ignored); 0 when none.
  std::uint8_t find(const char* name) const;

  std::vector<BubbleType> types;
  std::int8_t type_count = 0;
};

extern ThoughtBubbleRes thought_bubble_res;
