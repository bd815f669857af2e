/*
 * Loads help entries from a text file and draws a delayed tooltip for whatever the mouse rests on.
 * The reader fills the entry list and one shared text buffer, then records an index range for
 * topics and another for screen areas. During a frame, widgets call hover_topic or hover_text,
 * which store the strings and the area under the mouse. update_tooltip has to run after them: it
 * times the rest, chooses between topic, literal text and screen area, draws the box and clears
 * the strings for the next frame.
 */
#include "engine/ui/help_text.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "engine/app/config.h"
#include "engine/app/cursor.h"
#include "engine/app/input.h"
#include "engine/core/compare_text.h"
#include "engine/core/error_reporter.h"
#include "engine/core/text_functions.h"
#include "engine/core/text_reader.h"
#include "engine/core/util.h"
#include "engine/render/screen_layout.h"
#include "engine/ui/font2d.h"
#include "engine/ui/view2d.h"

HelpText help_text;

namespace {

constexpr char CR = 0x0D;
constexpr Color TITLE_BOX{102, 102, 102, 204};
constexpr Color TEXT_BOX{204, 204, 204, 204};
constexpr Color TITLE_HIGHLIGHT{255, 204, 0, 255};
constexpr Color BLACK{0, 0, 0, 255};
// Range starts and ends are 16-bit, so the count stops at 32767; an end index, one past the last
// entry, then still fits.
constexpr std::int32_t MAX_ENTRIES = INT16_MAX;

bool ends_key(char c) {
  return c == ' ' || c == ',' || c == ':' || c == '\t' || c == '=' || c == CR || c == 0 ||
         c == TextReader::END_MARK;
}

// Saturates instead of wrapping, so 40000 becomes 32767. NaN and infinity give 0 and fractions are
// cut towards zero.
std::int16_t to_i16(double v) {
  if (!std::isfinite(v)) return 0;
  return static_cast<std::int16_t>(std::clamp(v, double(INT16_MIN), double(INT16_MAX)));
}

// Cuts the text to size - 1 characters and always terminates it; null gives an empty string.
void copy_text(char* out, std::size_t size, const char* in) { std::snprintf(out, size, "%s", in ? in : ""); }

// The areas' index of the current screen layout: 800 x 600 and 1024 x 768;
// -1 for any other (the 640 x 480 entries are kept but never chosen).
int current_area_index() {
  switch (screen_layout.mode()) {
    case 0:
      return 1;
    case 1:
      return 2;
    default:
      return -1;
  }
}

// The fifth value, x3, selects the shape, so a triangle must not have its third corner at x = -1.
bool mouse_inside(const std::array<std::int16_t, 6>& a) {
  if (a[4] == -1) return input.mouse_in_rect(a[0], a[1], a[2], a[3]);
  return point_in_triangle(a[0], a[1], a[2], a[3], a[4], a[5], input.mouse_x, input.mouse_y);
}

}  // namespace

// The flag is set whatever parse achieved, so further calls read nothing until free clears it.
void HelpText::load(const char* file_name) {
  if (loaded) return;
  parse((std::string("RESOURCE\\") + (file_name ? file_name : "")).c_str());
  loaded = 1;
}

void HelpText::parse(const char* path) {
  TextReader reader;
  if (!reader.open(path)) return;  // reported by the file layer
  read_entries(reader, path);
}

// Replaces the entries but leaves loaded alone, so a later load still reads its own file.
void HelpText::parse_bytes(const char* bytes, std::size_t n, const char* source) {
  TextReader reader;
  reader.open_memory(bytes, n);
  read_entries(reader, source);
}

// Reads each entry as a header line, a title line and a text closed by "~". A header starting with
// a letter makes a topic, one starting with a digit makes a screen area, and any other is stored
// without belonging to either kind. An entry is added only once its "~" has been seen.
void HelpText::read_entries(TextReader& r, const char* source) {
  entries.clear();
  entries.reserve(ENTRY_BLOCK);
  // Every entry takes at least two bytes of the file, so the texts and their
  // terminators fit in this once-allocated buffer (entry texts point into it).
  const std::size_t unit = static_cast<std::size_t>(text_functions.unit);
  // A file of 1000 bytes with a unit of 1 gets 1000 + 502 * 3 = 2506 bytes.
  const std::size_t capacity =
      static_cast<std::size_t>(r.size()) + (static_cast<std::size_t>(r.size()) / 2 + 2) * (unit + 2);
  // The buffer may move here, which is why the entries pointing into it are cleared first. It must
  // not be resized again while entries are being added.
  text_buffer.assign(std::max(text_buffer.size(), capacity), 0);
  std::size_t used = 0;
  std::vector<char> kinds;  // 't' topic, 'a' screen area, 0 neither
  // The unfinished entry is not in the list yet, hence the + 1: with four entries stored, the
  // warning names entry 5.
  const auto cut_short = [&](const char* what) {
    error_reporter.warning("%s ends inside entry %d (%s); the entries before it are loaded", source,
                           static_cast<int>(entries.size()) + 1, what);
  };
  while (!r.at_end()) {
    char* header = r.cursor();
    if (*header == CR) {  // blank lines between entries
      r.next_line();
      continue;
    }
    // Tested only once another header has turned up, so a file with exactly the maximum number of
    // entries gives no warning.
    if (static_cast<std::int32_t>(entries.size()) >= MAX_ENTRIES) {
      error_reporter.warning("%s holds more than %d entries; the rest are left out", source, MAX_ENTRIES);
      break;
    }
    HelpEntry e;
    char kind = 0;
    const unsigned char first = static_cast<unsigned char>(*header);
    if (std::isalpha(first)) {
      // At most eight characters are taken. The key has nine and starts zeroed, so it stays
      // terminated.
      for (int i = 0; i < HelpEntry::KEY_SIZE && !ends_key(header[i]); ++i) e.key[i] = header[i];
      kind = 't';
    } else if (std::isdigit(first)) {
      // The digit only marks the kind; the values stored are the 18 numbers after it, six for each
      // of the three layouts.
      r.next_word();
      for (auto& layout : e.areas)
        for (std::int16_t& v : layout) v = to_i16(r.next_number());
      kind = 'a';
    }
    if (!r.next_line()) break;  // a header on the last line is not stored
    char title[HelpEntry::TITLE_SIZE + 1] = {};
    const bool more = r.read_line_text(title, HelpEntry::TITLE_SIZE) != nullptr;
    std::memcpy(e.title, title, sizeof e.title);
    if (!more) {
      cut_short("no text");
      break;
    }
    char* text = text_buffer.data() + used;
    const int room = static_cast<int>(std::min<std::size_t>(text_buffer.size() - used, INT32_MAX));
    const int stored = r.read_text_block(text, room);
    const char* after = r.cursor();
    // A header and a title line have already been passed, so there is a byte before the cursor to
    // look at.
    if (after[-1] != '~') {  // the file ended before the "~"
      cut_short("no \"~\"");
      break;
    }
    e.text = text;
    e.text_length = static_cast<std::int32_t>(std::strlen(text)) + 1;
    // Advances by the larger of the reader's count and the measured length, so the next text
    // cannot overlap this one. With 10 stored, a length of 11 and a unit of 1, it starts 12 bytes
    // on.
    used += static_cast<std::size_t>(std::max(stored, e.text_length)) + unit;
    // Both lists grow together, because the loop below looks up the kind of entry i in kinds[i].
    entries.push_back(e);
    kinds.push_back(kind);
    // Without this step, anything following the "~" would be taken for the next header.
    r.next_line();  // the rest of the "~" line
  }
  // Topic entries form one run, screen-area entries another.
  first_topic = end_topic = first_area = end_area = 0;
  // An end of 0 means none found yet, since a real end is at least 1. Five topics followed by
  // three areas give the ranges 0 to 5 and 5 to 8, ends excluded.
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const auto n = static_cast<std::int16_t>(i);
    if (kinds[i] == 't') {
      if (end_topic == 0) first_topic = n;
      end_topic = static_cast<std::int16_t>(n + 1);
    } else if (kinds[i] == 'a') {
      if (end_area == 0) first_area = n;
      end_area = static_cast<std::int16_t>(n + 1);
    }
  }
}

// Entry pointers handed out by find_topic, and their texts, are invalid after this.
void HelpText::free() {
  if (!loaded) return;
  entries.clear();
  entries.shrink_to_fit();
  text_buffer.clear();
  text_buffer.shrink_to_fit();
  first_topic = end_topic = first_area = end_area = 0;
  loaded = 0;
}

// The first match wins when keys repeat. An empty key is refused because screen-area entries have
// empty keys.
const HelpEntry* HelpText::find_topic(const char* key) const {
  if (!key || !*key) return nullptr;
  for (std::int32_t i = first_topic; i < end_topic && i < static_cast<std::int32_t>(entries.size()); ++i)
    if (compare_ignore_case(entries[static_cast<std::size_t>(i)].key, key) == 0)
      return &entries[static_cast<std::size_t>(i)];
  return nullptr;
}

// A miss changes nothing, so an earlier hover of the frame stands; a hit overwrites it, so the
// last matching widget wins.
bool HelpText::register_area(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                             std::int32_t x3, std::int32_t y3) {
  const std::array<std::int16_t, 6> a{to_i16(x1), to_i16(y1), to_i16(x2), to_i16(y2), to_i16(x3), to_i16(y3)};
  if (!mouse_inside(a)) return false;
  if (x3 == -1) {
    hot_x = to_i16((x1 + x2) / 2), hot_y = to_i16((y1 + y2) / 2);
  } else {
    // The hot point is the centre of the triangle's bounding box: corners at x 10, 40 and 20 give
    // 25.
    hot_x = to_i16((std::min({x1, x2, x3}) + std::max({x1, x2, x3})) / 2);
    hot_y = to_i16((std::min({y1, y2, y3}) + std::max({y1, y2, y3})) / 2);
  }
  area = a;
  return true;
}

// The topic is cut to eight characters, like the stored keys. A title registered earlier in the
// frame is kept and serves as the fallback if this topic is not found.
int HelpText::hover_topic(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                          const char* topic, std::int32_t x3, std::int32_t y3) {
  if (!register_area(x1, y1, x2, y2, x3, y3)) return 0;
  copy_text(hovered_topic, sizeof hovered_topic, topic);
  return 1;
}

// The topic has to be emptied, because update_tooltip looks at it before the title.
int HelpText::hover_text(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                         const char* title, const char* text, std::int32_t x3, std::int32_t y3) {
  if (!register_area(x1, y1, x2, y2, x3, y3)) return 0;
  hovered_topic[0] = 0;
  copy_text(hovered_title, sizeof hovered_title, title);
  copy_text(hovered_text, sizeof hovered_text, text);
  return 1;
}

// Without a registered widget any mouse movement restarts the wait. Over a widget the mouse may
// move freely, and only a change of area or a pressed button restarts it.
bool HelpText::tooltip_still() {
  if (config.help_mode == 0) return false;
  bool restart;
  if (!hovered_topic[0] && !hovered_title[0])
    restart = input.mouse_x != rest_x || input.mouse_y != rest_y;
  else
    restart = area != last_area || input.button_states[0] || input.button_states[1] || input.button_states[2];
  const std::uint32_t now = Util::time_ms();
  if (restart) {
    last_area = area;
    rest_x = to_i16(input.mouse_x), rest_y = to_i16(input.mouse_y);
    rest_time = now;
    tooltip_level = 0;
    return false;
  }
  // Unsigned subtraction stays right when the clock wraps: from 4294967196 to 100 is 200 ms,
  // enough for the title. After 900 ms, help mode 2 reaches level 2 and other non-zero modes stay
  // at level 1.
  const std::uint32_t rested = now - rest_time;
  if (rested >= TEXT_DELAY_MS && config.help_mode == 2) {
    tooltip_level = 2;
  } else if (rested >= TITLE_DELAY_MS) {
    tooltip_level = 1;
  } else {
    tooltip_level = 0;
  }
  return tooltip_level != 0;
}

// Where areas overlap, the entry that comes first in the file wins.
const HelpEntry* HelpText::area_entry_under_mouse() const {
  const int layout = current_area_index();
  if (layout < 0) return nullptr;
  for (std::int32_t i = first_area; i < end_area && i < static_cast<std::int32_t>(entries.size()); ++i) {
    const HelpEntry& e = entries[static_cast<std::size_t>(i)];
    if (mouse_inside(e.areas[static_cast<std::size_t>(layout)])) return &e;
  }
  return nullptr;
}

// The area is kept, as tooltip_still compares it with last_area to see whether the mouse has gone
// to another widget.
void HelpText::clear_hover() {
  hovered_topic[0] = 0;
  hovered_title[0] = 0;
  hovered_text[0] = 0;
}

// Both ways out clear the hover, so a widget has to register again in every frame to keep its
// tooltip.
void HelpText::update_tooltip() {
  box_left = box_top = 0;
  box_right = box_bottom = -1;
  if (!tooltip_still()) {
    clear_hover();
    return;
  }
  // Screen areas are tried only when no topic was registered, so an unknown topic does not bring
  // up the area behind the widget.
  const HelpEntry* topic = hovered_topic[0] ? find_topic(hovered_topic) : nullptr;
  if (topic) {
    draw_tooltip_box(input.mouse_x, input.mouse_y, topic->title, topic->text);
  } else if (hovered_title[0]) {
    draw_tooltip_box(input.mouse_x, input.mouse_y, hovered_title, hovered_text);
  } else if (!hovered_topic[0] && screen_areas_on) {
    if (const HelpEntry* e = area_entry_under_mouse()) {
      // A non-null entry means the layout index was not -1, so it can be used here unchecked. The
      // box is placed from the centre of the area, not from the mouse.
      const auto& a = e->areas[static_cast<std::size_t>(current_area_index())];
      const bool rect = a[4] == -1;
      const std::int32_t left = rect ? a[0] : std::min({a[0], a[2], a[4]});
      const std::int32_t right = rect ? a[2] : std::max({a[0], a[2], a[4]});
      const std::int32_t top = rect ? a[1] : std::min({a[1], a[3], a[5]});
      const std::int32_t bottom = rect ? a[3] : std::max({a[1], a[3], a[5]});
      draw_tooltip_box((left + right) / 2, (top + bottom) / 2, e->title, e->text);
    }
  }
  clear_hover();
}

// Relies on the level set by tooltip_still: level 1 draws the title alone, level 2 adds the text.
void HelpText::draw_tooltip_box(std::int32_t x, std::int32_t y, const char* title, const char* text) {
  if (config.help_mode == 0 || !title || !*title || tooltip_level == 0) return;
  const Font2D& font = font_test;
  const std::int32_t screen_w = view_2d.screen_width(), screen_h = view_2d.screen_height();
  // The added 10 is a margin of 5 on each side, matching the left + 5 where the text starts.
  std::int32_t title_w = font.text_width(title, -1, screen_w - 10, 0, 1.0f) + 10;
  const std::int32_t title_h = font.height + 9;
  const bool with_text = text && *text && tooltip_level == 2;
  std::int32_t text_w = 0, text_h = 0;
  if (with_text) {
    text_w = font.text_width(text, -1, screen_w - 10, 0, 1.0f) + 10;
    std::int32_t lines = 0, total = 0;
    // The width has to match the drawing below, which runs from left + 5 to right - 5, a span of
    // text_w - 11. Another width here could give a line count that does not fit the box.
    font.measure_wrapped(0, 0, text_w - 11, screen_h - 1, text, 4, lines, total);
    // The 4 is the line gap also passed to the measuring and drawing calls. Three lines of a font
    // 16 high need 3 * 20 + 5 = 65.
    text_h = lines * (font.height + 4) + 5;
    title_w = text_w = std::max(title_w, text_w);
  }
  std::int32_t top = y + cursor.height;
  std::int32_t text_top = top + title_h;
  // A box that would pass the bottom edge goes above the mouse, with the text above the title. On
  // a screen 600 high, y 580, a cursor of 32 and a title of 25 put the top at 612, so it becomes
  // 555.
  if (text_top + text_h - 1 >= screen_h || (!with_text && top + title_h - 1 >= screen_h)) {
    top = y - title_h;
    text_top = top - text_h;
  }
  std::int32_t left = x;
  // On a screen 800 wide, a box of 200 at x 700 moves to 600, ending on the last column.
  if (left + title_w - 1 >= screen_w) left = screen_w - title_w;
  box_left = left, box_right = left + title_w - 1;
  // Either part can be the upper one after the flip, hence the minimum and maximum.
  box_top = std::min(top, text_top), box_bottom = std::max(top + title_h, text_top + text_h) - 1;
  if (!with_text) box_top = top, box_bottom = top + title_h - 1;
  view_2d.draw_rect(left, top, left + title_w - 1, top + title_h - 1, TITLE_BOX);
  font.draw_text(left + 5, top + 4, title, OPAQUE_WHITE_COLOUR, -1, 0, 1, 2, 0, 1.0f, 1.0f, -1, 0, 1,
                 TITLE_HIGHLIGHT);
  if (!with_text) return;
  const std::int32_t right = left + text_w - 1, bottom = text_top + text_h - 1;
  view_2d.draw_rect(left, text_top, right, bottom, TEXT_BOX);
  font.draw_text_wrapped(left + 5, text_top + 4, right - 5, bottom - 2, text, BLACK, 4);
}
