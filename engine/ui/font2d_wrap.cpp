// The word-wrapped layouts of the fonts: the paged, scrolling layout of long
// texts and tooltips (draw_text_wrapped, measure_wrapped) and the centred
// caption box of buttons and message boxes (draw_text_box).
#include <algorithm>
#include <cstring>

#include "engine/core/text_cursor.h"
#include "engine/core/text_functions.h"
#include "engine/core/util.h"
#include "engine/ui/font2d.h"
#include "engine/ui/text_fit_probe.h"

std::int16_t wrap_line_count = 0;
const char* wrap_end = nullptr;

namespace {

constexpr int LINE_FEED = 10, TAB = 9, SPACE = 32, UNDERSCORE = 95, GRAVE = 96, TEXT_END = 26;

bool ends_text(int ch) { return ch == 0 || ch == TEXT_END; }
bool ends_word(int ch) { return ends_text(ch) || ch == LINE_FEED; }

// Where a box's next line does not fit: the text is cut unless only blanks are left.
template <class Pass>
std::int32_t stop_box(Pass& pass, const char* here, std::int32_t step) {
  for (TextCursor c(here); !ends_text(c.current()); c.advance())
    if (const int ch = c.current(); ch != SPACE && ch != LINE_FEED && ch != TAB) {
      pass.cut = true;
      break;
    }
  return pass.y - step;
}

}  // namespace

// The state of one draw_text_wrapped run.
struct WrapRun {
  std::int32_t x1, y1, x2, y2;
  std::int32_t sw, sp, h, step;
  std::int32_t y, line = 0, glyph_number = 1, markers = 0;
  bool indent = false;
  Color current;
};

int Font2D::draw_text_wrapped(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                              const char* text, Color colour, std::int32_t line_gap, std::int32_t first_line,
                              std::int32_t draw, std::int32_t colour_op, std::int32_t alpha_op,
                              std::int32_t filter, float sx, float sy, std::int32_t highlight,
                              std::int32_t reveal, Color alt_colour) const {
  if (!loaded || !text) return 0;
  const std::int32_t h = Util::round(height * sy);
  if (draw && text_fit_probe && (y1 + h - 1 > y2 || x1 > x2) && !ends_text(TextCursor(text).current())) {
    TextInBox shown_nothing{TextInBox::WRAPPED, this, text, x1, y1, x2, y2, first_line, line_gap, false};
    shown_nothing.highlight = highlight != 0;
    text_fit_probe->boxed_text(shown_nothing);
  }
  if (y1 + h - 1 > y2) return 0;
  if (draw && (x1 > x2 || y1 > y2)) return 0;
  const std::int32_t sw = scaled_space_width(sx), sp = Util::round(spacing * sx);
  const std::int32_t step = Util::round((height + line_gap) * sy);
  const std::int32_t shown_from = first_line - 1;  // lines before it take no height
  std::int32_t y = y1, line = 0, glyph_number = 1, markers = 0;
  bool indent = false;
  Color current = colour;
  TextCursor word(text);
  std::int32_t word_x = x1;
  const char* stop = nullptr;  // where the layout stopped

  // Steps the layout to a new line; false when it does not fit.
  const auto new_line = [&]() {
    if (line >= shown_from) {
      y += step;
      if (y + h - 1 > y2) return false;
    }
    ++line;
    return true;
  };

  // Step 4: draws the characters [from, to) from x; the pen after them.
  const auto draw_word = [&](TextCursor from, const char* to, std::int32_t x) {
    for (TextCursor c = from; c.before(to);) {
      std::int32_t ch = c.current();
      c.advance();
      if (highlight && ch == UNDERSCORE) {
        ++markers;
        current = alt_colour;
        x += sp;
        continue;
      }
      if (highlight && markers >= 2) current = colour, markers = 0;
      if (ch == GRAVE) {
        indent = true;
      } else if (ch == SPACE || ch == TAB) {
        x += ch == SPACE ? sw : 8 * sw;
        if (x - 1 > x2) return x;
      } else if (const FontGlyph* g = glyph(static_cast<std::uint32_t>(ch))) {
        if (indent && x == x1) x += 2 * sw;
        const std::int32_t w = Util::round(g->width * sx);
        if (x2 >= 0 && x + w - 1 > x2) return x;
        if (w > 0 && line >= shown_from) {
          if (draw && (reveal == -1 || glyph_number <= reveal))
            draw_glyph(*g, x, y, current, colour_op, alpha_op, filter, sx, sy);
          ++glyph_number;
        }
        x += w;
      }
      x += sp;
    }
    return x;
  };

  for (;;) {
    // Step 3: measure the word; a space or tab that ends it belongs to it.
    TextCursor c = word;
    std::int32_t pen = word_x;
    bool ended = false;
    while (!ends_word(c.current())) {
      const std::int32_t ch = c.current();
      const FontGlyph* g = glyph(static_cast<std::uint32_t>(ch));
      pen += (g ? Util::round(g->width * sx) : sw) + sp;
      while (pen - 1 - sp > x2 && !ended) {
        if (word_x != x1) {  // the word moves to a new line
          if (!new_line()) {
            stop = word.position();
            ended = true;
            break;
          }
          pen -= word_x - x1;
          word_x = x1;
          continue;
        }
        if (c.at(word.position())) {  // not even its first character fits
          stop = word.position();
          ended = true;
          break;
        }
        // The part that fits is a word of its own; this character starts the next.
        word_x = draw_word(word, c.position(), word_x);
        word = c;
        pen = word_x + (g ? Util::round(g->width * sx) : sw) + sp;
      }
      if (ended) break;
      c.advance();
      if (ch == SPACE || ch == TAB) break;
    }
    if (ended) break;
    word_x = draw_word(word, c.position(), word_x);
    word = c;
    // Step 5: after the word.
    const std::int32_t ch = c.current();
    if (ch == LINE_FEED) {
      indent = false;
      if (!new_line()) {
        stop = c.position();
        break;
      }
      word_x = x1;
      word.advance();
    } else if (ends_text(ch)) {
      stop = c.position();
      break;
    }
  }
  // Step 6; a stop at the text's start moves one character on, so paging always advances.
  wrap_end =
      stop == text && !ends_text(TextCursor(text).current()) ? TextCursor(text).advance().position() : stop;
  wrap_line_count = static_cast<std::int16_t>(std::min<std::int32_t>(line + 1, INT16_MAX));
  if (text_fit_probe && draw) {
    TextInBox drawn{TextInBox::WRAPPED, this, text, x1, y1, x2, y2, first_line, line_gap, true, highlight != 0};
    drawn.whole = !stop || ends_text(TextCursor(stop).current());
    text_fit_probe->boxed_text(drawn);
  }
  return 1;
}

void Font2D::measure_wrapped(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                             const char* text, std::int32_t line_gap, std::int32_t& first_page_lines,
                             std::int32_t& total_lines, float sx, float sy) const {
  first_page_lines = total_lines = 0;
  if (!text) return;
  bool first_page = true;
  for (const char* p = text; !ends_text(TextCursor(p).current());) {
    // A box lower than one line lays nothing out: 0 and 0.
    if (!draw_text_wrapped(x1, y1, x2, y2, p, OPAQUE_WHITE_COLOUR, line_gap, 1, 0, 1, 2, 0, sx, sy, 0, -1)) {
      first_page_lines = total_lines = 0;
      return;
    }
    if (first_page) first_page_lines = wrap_line_count;
    first_page = false;
    total_lines += wrap_line_count;
    if (wrap_end == nullptr || wrap_end <= p) return;  // no progress: never loop forever
    p = wrap_end;
  }
}

// One pass of draw_text_box: measuring (draw off) or drawing.
struct Font2D::BoxPass {
  std::int32_t x1, y1, x2, y2, line_gap, upper, colour_op, alpha_op, filter, align;
  float sx, sy;
  Color colour;
  bool draw;
  std::int32_t y;
  bool cut = false;  // a line did not fit below the others
};

void Font2D::draw_text_box(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                           const char* text, Color colour, std::int32_t line_gap, std::int32_t upper,
                           std::int32_t colour_op, std::int32_t alpha_op, std::int32_t filter, float sx,
                           float sy, std::int32_t align) const {
  if (!loaded || !text || align < 1 || align > 3) return;
  BoxPass pass{x1,     y1,    x2, y2, line_gap, upper, colour_op, alpha_op,
               filter, align, sx, sy, colour,   false, y1};
  const std::int32_t y_last = run_box_pass(pass, text);
  if (text_fit_probe) {
    TextInBox drawn{TextInBox::BOX, this, text, x1, y1, x2, y2, 1, line_gap, !pass.cut};
    drawn.lines_height = y_last - y1 + Util::round(line_span * sy);
    text_fit_probe->boxed_text(drawn);
  }
  pass.draw = true;
  pass.y = std::max(y1, y1 + (y2 + 1 - y_last - Util::round(line_span * sy)) / 2);
  run_box_pass(pass, text);
}

// The top of the pass's last line.
std::int32_t Font2D::run_box_pass(BoxPass& pass, const char* text) const {
  const std::int32_t sw = scaled_space_width(pass.sx), sp = Util::round(spacing * pass.sx);
  const std::int32_t h = Util::round(height * pass.sy),
                     step = Util::round((height + pass.line_gap) * pass.sy);
  std::int32_t pen = pass.x1, break_x = 0, resume_x = 0;
  const char *line_start = nullptr, *brk = nullptr, *resume = nullptr;
  bool after_space = false;
  // Draws the line, clears its state and steps down; false when the next line does not fit.
  const auto end_line = [&](const char* to, std::int32_t bx) {
    if (line_start) draw_box_line(pass, line_start, to, bx);
    line_start = brk = resume = nullptr;
    pass.y += step;
    return pass.y + h <= pass.y2;
  };
  for (TextCursor c(text);; c.advance()) {
    std::int32_t ch = c.current();
    if (pass.upper) ch = text_functions.upper_char(ch);
    const char* here = c.position();
    if (ch == 0) {
      if (line_start) {
        draw_box_line(pass, line_start, here, pen);
      } else {
        pass.y -= step;
      }
      return pass.y;
    }
    if (ch == LINE_FEED) {
      if (!after_space) brk = here, break_x = pen;
      if (!end_line(brk ? brk : here, break_x)) return stop_box(pass, here, step);
      pen = pass.x1;
      after_space = false;
      continue;
    }
    if (ch == SPACE) {
      if (!line_start) continue;
      if (!after_space) brk = here, break_x = pen;
      after_space = true;
      if (pen + sw > pass.x2) {
        if (!end_line(brk, break_x)) return stop_box(pass, here, step);
        pen = pass.x1;
        after_space = false;
      } else {
        pen += sw + sp;
        resume = here, resume_x = pen;
      }
      continue;
    }
    after_space = false;
    const FontGlyph* g = glyph(static_cast<std::uint32_t>(ch));
    const std::int32_t cw = g ? Util::round(g->width * pass.sx) : ch == TAB ? 8 * sw : sw;
    if (!line_start) line_start = here;
    if (pen + cw > pass.x2) {
      if (!brk) brk = here, break_x = pen;
      const char* restart = here;
      std::int32_t restart_x = pen;
      if (resume) restart = TextCursor(resume).advance().position(), restart_x = resume_x;
      if (!end_line(brk, break_x)) return stop_box(pass, here, step);
      pen = pass.x1 + (pen - restart_x);
      line_start = restart;
    }
    pen += cw + sp;
  }
}

// Copies the line through the 512-byte buffer, in pieces when it is longer,
// and draws it aligned; break_x is where the line's last character ends.
void Font2D::draw_box_line(BoxPass& pass, const char* from, const char* to, std::int32_t break_x) const {
  if (!pass.draw || !from || to <= from) return;
  char buffer[LINE_BUFFER_SIZE];
  const int unit = text_functions.unit;
  const auto fill = [&](TextCursor& c) {
    std::size_t used = 0;
    while (c.before(to) && c.current() != 0) {
      const TextCursor next = c.advanced_by(1);
      const std::size_t n = static_cast<std::size_t>(next.position() - c.position());
      if (used + n + static_cast<std::size_t>(unit) > sizeof buffer) break;
      std::memcpy(buffer + used, c.position(), n);
      used += n;
      c = next;
    }
    std::memset(buffer + used, 0, static_cast<std::size_t>(unit));
    return used;
  };
  TextCursor c(from);
  fill(c);
  const bool whole = !c.before(to);
  if (whole && pass.align == 3) {
    const std::int32_t w = text_width(buffer, -1, 0, pass.upper, pass.sx);
    draw_line(pass.x2 - w + 1, pass.y, buffer, pass.colour, pass.x2, pass.upper, pass.colour_op, pass.alpha_op,
              pass.filter, pass.sx, pass.sy);
    return;
  }
  std::int32_t x = pass.align == 1   ? pass.x1
                   : pass.align == 2 ? pass.x1 + (pass.x2 - break_x) / 2
                                     : pass.x1 + (pass.x2 - break_x);
  for (;;) {
    x = draw_line(x, pass.y, buffer, pass.colour, pass.x2, pass.upper, pass.colour_op, pass.alpha_op,
                  pass.filter, pass.sx, pass.sy) +
        1;
    if (!c.before(to) || c.current() == 0 || x > pass.x2) return;
    if (fill(c) == 0) return;
  }
}
