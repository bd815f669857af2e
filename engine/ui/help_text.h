#pragma once
// The interface's help: topic entries found by a short key (buttons name
// theirs) and screen-area entries describing fixed areas per display size,
// read from RESOURCE\HELP.RES; and the tooltip of whatever the mouse rests
// on. Widgets drawn in a frame register the hover of the one under the
// mouse; update_tooltip, once a frame after all panels, decides whether the
// mouse has rested long enough and draws the box over everything.
#include <array>
#include <cstdint>
#include <vector>

class TextReader;

struct HelpEntry {
  static constexpr int KEY_SIZE = 8, TITLE_SIZE = 60;
  char key[KEY_SIZE + 1] = {};  // empty for screen-area entries
  // Per layout 640 x 480, 800 x 600, 1024 x 768: x1, y1, x2, y2, x3, y3; a
  // rectangle when x3 is -1, else a triangle.
  std::array<std::array<std::int16_t, 6>, 3> areas{};
  char title[TITLE_SIZE + 1] = {};
  const char* text = nullptr;    // in the text buffer, zero-terminated
  std::int32_t text_length = 0;  // with its terminator
};

class HelpText {
 public:
  // The entry block is allocated for this many and grows past it.
  static constexpr int ENTRY_BLOCK = 1000;
  static constexpr int TITLE_SIZE = 150, TEXT_SIZE = 500;
  static constexpr std::uint32_t TITLE_DELAY_MS = 200, TEXT_DELAY_MS = 800;

  HelpText() = default;
  ~HelpText() { free(); }
  HelpText(const HelpText&) = delete;
  HelpText& operator=(const HelpText&) = delete;

  // Reads RESOURCE\ + name once; a missing file is a fatal report.
  void load(const char* file_name);
  void parse(const char* path);
  // Parses a file's bytes (parse reads the file and comes here); `source` names it in warnings.
  void parse_bytes(const char* bytes, std::size_t n, const char* source);
  void free();

  const HelpEntry* find_topic(const char* key) const;
  // Register the hover of this frame when the mouse is inside the rectangle
  // (x3 == -1) or the triangle; 1 when registered.
  int hover_topic(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, const char* topic,
                  std::int32_t x3 = -1, std::int32_t y3 = -1);
  int hover_text(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, const char* title,
                 const char* text, std::int32_t x3 = -1, std::int32_t y3 = -1);
  bool tooltip_still();
  void update_tooltip();
  void draw_tooltip_box(std::int32_t x, std::int32_t y, const char* title, const char* text);

  std::uint8_t loaded = 0;
  char hovered_title[TITLE_SIZE + 1] = {};
  char hovered_text[TEXT_SIZE + 1] = {};
  char hovered_topic[HelpEntry::KEY_SIZE + 1] = {};
  std::int16_t hot_x = 0, hot_y = 0;
  std::array<std::int16_t, 6> area{};
  std::array<std::int16_t, 6> last_area{};
  std::int16_t rest_x = 0, rest_y = 0;
  std::uint32_t rest_time = 0;
  std::int16_t first_topic = 0, end_topic = 0;
  std::int16_t first_area = 0, end_area = 0;
  std::vector<HelpEntry> entries;
  std::vector<char> text_buffer;
  std::int16_t tooltip_level = 0;
  // The screen areas describe the game screen; its owner switches them off
  // while a full-screen menu covers it, so no game-screen tip shows there.
  bool screen_areas_on = true;
  // The screen rectangle the last update drew its box over; right < left when none.
  std::int32_t box_left = 0, box_top = 0, box_right = -1, box_bottom = -1;

  std::int16_t entry_count() const { return static_cast<std::int16_t>(entries.size()); }

 private:
  bool register_area(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, std::int32_t x3,
                     std::int32_t y3);
  void read_entries(TextReader& reader, const char* source);
  const HelpEntry* area_entry_under_mouse() const;
  void clear_hover();
};

extern HelpText help_text;
