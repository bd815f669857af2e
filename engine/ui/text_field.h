#pragma once
// The one-line text entry of the interface: the text left-aligned, centred
// or right-aligned in its field, a blinking cursor and an underlined
// selection, edited with the keyboard and the mouse while it holds the
// keyboard focus. At most one text field holds the focus at a time; while
// one does, the application's key chords are suspended. The owner draws it
// and feeds it input from its panel's own steps.
#include <cstdint>

#include "engine/ui/text_edit.h"

class TextField : public TextEdit {
 public:
  // Alignments (low half of create_in_rect's flags) and vertical placements (high half).
  static constexpr std::uint8_t ALIGN_LEFT = 1, ALIGN_CENTRE = 2, ALIGN_RIGHT = 3;
  static constexpr std::uint8_t PLACE_TOP = 0x10, PLACE_CENTRE = 0x20, PLACE_BOTTOM = 0x30;

  TextField() = default;
  ~TextField() { release(); }

  void create(std::int16_t x, std::int16_t y, std::int16_t right, const char* initial, std::int16_t max,
              const Font2D* text_font, Color text_colour, std::int16_t text_colour_op,
              std::int16_t text_alpha_op, std::int16_t text_filter, std::uint8_t text_align, int scale);
  void create_in_rect(std::int16_t rx1, std::int16_t ry1, std::int16_t rx2, std::int16_t ry2,
                      const char* initial, std::int16_t max, const Font2D* text_font, Color text_colour,
                      std::int16_t text_colour_op, std::int16_t text_alpha_op, std::int16_t text_filter,
                      std::uint8_t flags, int scale);
  void release();

  void draw(std::uint8_t draw_text, std::uint8_t draw_cursor);
  // 0 when nothing was done; else the key handled, or 1 for a mouse action.
  int process_input(bool escape_clears);
  int edit_key(bool escape_clears);

  // At most max_length bytes, then cut until it fits the field's width.
  void set_text(const char* source);
  // Sets and returns the cursor position under a screen x.
  std::int16_t char_at(std::int32_t x);
  // Screen x of a character position; -1 for an unknown alignment.
  std::int32_t cursor_x(std::int32_t pos) const;
  void focus() override;
  void unfocus() override;
  std::int16_t place_cursor(std::int32_t x, std::int32_t) override { return char_at(x); }

 private:
  // The stored width, at scale 1.
  std::int32_t field_width() const { return x2 - x1 + 1; }
  bool fits(const char* candidate) const;
  void type_character(std::int32_t character);
};

// The field holding the keyboard focus, or null.
extern TextField* focused_text_field;
// Start of the cursor's blink period, shared by every text field.
extern std::uint32_t text_cursor_blink_start;
