#pragma once
// The editable text that the text field and the text box share: a buffer of
// max_length bytes and a terminator, a cursor and a selection counted in
// characters, the edits both make and the key of the frame they make them
// with. max_length counts bytes, so a character that would not fit whole in
// the buffer is refused rather than cut.
#include <cstdint>
#include <string>

#include "engine/render/color.h"
#include "engine/ui/widget.h"

class Font2D;

class TextEdit : public Widget {
 public:
  // Key codes as the input reports them.
  static constexpr std::int32_t KEY_BACKSPACE = 8, KEY_LINE_FEED = 10, KEY_ENTER = 13, KEY_ESCAPE = 27,
                                KEY_HOME = 0x4700, KEY_UP = 0x4800, KEY_LEFT = 0x4B00, KEY_RIGHT = 0x4D00,
                                KEY_END = 0x4F00, KEY_DOWN = 0x5000, KEY_DELETE = 0x5300;
  // The cursor shows in the second half of each blink period.
  static constexpr std::int32_t BLINK_MS = 400, BLINK_SHOWN_MS = 200;

  TextEdit() = default;
  virtual ~TextEdit() { free_buffer(); }
  TextEdit(const TextEdit&) = delete;
  TextEdit& operator=(const TextEdit&) = delete;

  // Empty text, cursor and anchor at 0.
  void clear();
  // The cursor after the last character and the anchor at 0: all selected,
  // so the next character typed replaces the text.
  void cursor_to_end();
  void clamp_cursor();
  std::int16_t selection_start() const { return cursor_pos < anchor ? cursor_pos : anchor; }
  std::int16_t selection_end() const { return cursor_pos < anchor ? anchor : cursor_pos; }
  std::int16_t selection_length() const { return static_cast<std::int16_t>(cursor_pos - anchor); }
  // Absolute, or relative to the current place; -1 for x2 or y2 keeps the size.
  void move(std::int16_t x, std::int16_t y, std::int16_t new_x2, std::int16_t new_y2, bool relative);
  std::int16_t height() const { return y2; }
  // Each family (fields, boxes) keeps its own holder of the focus.
  virtual void focus() = 0;
  virtual void unfocus() = 0;
  // Puts the cursor under a screen point and returns it.
  virtual std::int16_t place_cursor(std::int32_t x, std::int32_t y) = 0;
  // The mouse step: a press focuses or places the cursor, a double press
  // selects all, a drag selects from the press; 1 when it did something.
  int mouse_select();
  // Characters in the text.
  std::int32_t length() const;
  const char* get_text() const { return text ? text : ""; }

  std::int16_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  char* text = nullptr;
  const Font2D* font = nullptr;
  Color colour{};
  std::int16_t colour_op = 0, alpha_op = 0, filter = 0;
  std::uint8_t align = 0;
  std::uint8_t focused = 0;
  std::uint8_t selecting = 0;
  std::int16_t max_length = 0;
  std::int16_t cursor_pos = 0;
  Color cursor_colour{};
  std::int16_t anchor = 0;
  std::int16_t key_repeats = 0;

 protected:
  // What both creations store: place, font, colours, drawing choices, an
  // empty buffer, no focus and no selection.
  void set_up(std::int16_t ex1, std::int16_t ey1, std::int16_t ex2, std::int16_t ey2, std::int16_t max,
              const Font2D* text_font, Color text_colour, std::int16_t text_colour_op,
              std::int16_t text_alpha_op, std::int16_t text_filter, std::uint8_t text_align, int scale);
  // The focus bookkeeping of a family whose holder is `holder`.
  template <typename T>
  void take_focus(T*& holder, T* self) {
    if (holder && holder != self) holder->focused = 0;
    focused = 1;
    holder = self;
  }
  template <typename T>
  void drop_focus(T*& holder) {
    focused = 0;
    selecting = 0;
    holder = nullptr;
  }
  // The zeroed buffer for max_length bytes and the terminator; the old one is freed.
  void allocate(std::int16_t max);
  void free_buffer();
  // Copies whole characters of `source` up to max_length bytes.
  void copy_text(const char* source);
  // The text with the selection replaced by `insert`, or false when the
  // result would pass max_length bytes or `insert` would not stay as many
  // characters (a lone lead byte joining its neighbour).
  bool replace_selection(const char* insert, std::string& out) const;
  // Takes an edited text (already checked to fit) into the buffer.
  void store(const std::string& edited);
  // Byte offset of a character position.
  std::size_t byte_of(std::int32_t pos) const;
  // The key of this frame: a key press, or the held key once its repeat count
  // passes key_repeats; 0 for none. Sets the modifiers it came with.
  std::int32_t frame_key(std::uint16_t& modifiers);
  // Backspace and Delete: the selection, else one character.
  void delete_key(std::int32_t key);
  // The keys both families treat alike: Backspace, Delete, Left, Right and
  // Escape (which empties the text only when the caller allows it); true
  // when the key was one of them.
  bool common_key(std::int32_t key, bool shift, bool escape_clears);
  // The cursor to `pos`; without Shift the anchor follows.
  void move_cursor(std::int32_t pos, bool shift);
  // The rectangle on the screen (from 640 x 480 when scale640) and its scales.
  void mapped_rect(std::int32_t& X1, std::int32_t& Y1, std::int32_t& X2, std::int32_t& Y2, float& sx,
                   float& sy) const;
  // Width at the given scale of `count` characters of `from` (all when < 0).
  std::int32_t width_of(const char* from, std::int32_t count, float scale) const;
  // Steps the blink period starting at `start`; true in its shown half.
  static bool blink_shown(std::uint32_t& start);
};
