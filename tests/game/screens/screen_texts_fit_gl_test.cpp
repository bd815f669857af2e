// What the screens really draw, at both screen sizes: each screen and panel
// is opened over a zoo and its interface drawn once while the fonts, the
// buttons and the lists' tiles report what they draw, then drawn again
// without its texts to see what lies under them. A text wider than its box
// or than the room the controls drawn beside it leave, a box's lines higher
// than the box, a wrapped text cut short, a word broken across lines, a line
// off the screen, highlight underscores shown, a kit stand-in text, a line
// running under a picture button it does not lie on, a line across the edge
// of what lies under it (a frame's rim, a picture's border) or on a ground
// of nearly its own colour, two picture buttons overlapping in part or
// their pictures' words running together, or a tile showing a labelled box
// or a picture that is only its name where the picture of its thing should
// be fails, naming the screen, the text and the sizes.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iomanip>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/app/app.h"
#include "engine/core/dates.h"
#include "engine/render/renderer.h"
#include "engine/render/screen_layout.h"
#include "engine/render/texture_manager.h"
#include "engine/ui/font2d.h"
#include "engine/ui/text_date_hooks.h"
#include "engine/ui/text_fit_probe.h"
#include "engine/ui/text_tables.h"
#include "engine/ui/view2d.h"
#include "game/animals/unit_animal.h"
#include "game/data/goods_res.h"
#include "game/data/human_res.h"
#include "game/data/model_species_res.h"
#include "game/data/species_res.h"
#include "game/data/tips_res.h"
#include "game/flow/animal_record.h"
#include "game/flow/calendar.h"
#include "game/flow/game.h"
#include "game/flow/tutorial_state.h"
#include "game/people/unit_visitor.h"
#include "game/units/unit_name_res.h"
#include "game/objects/item_res.h"
#include "game/objects/item_shop.h"
#include "game/screens/panel_registry.h"
#include "game/screens/screens.h"
#include "game/screens/setup/leave_game.h"
#include "game/screens/setup/save_list_panel.h"
#include "game/screens/win_lose_screen.h"
#include "game/screens/zoo_open_panel.h"
#include "game/units/unit_array.h"
#include "game/view/zoo_view.h"
#include "game/view/zoo_view_unit_panels.h"
#include "tests/engine/ui/scripted_input.h"
#include "tests/support/data_tree_gl_fixture.h"
#include "tests/support/restart_screens.h"

namespace {

// A text laid into a box, kept with the screen that drew it.
struct SeenText {
  std::string screen, text;
  TextInBox drawn;
  std::int32_t screen_width = 0;
};

struct SeenButton {
  std::string screen, picture;
  std::int32_t x1, y1, x2, y2;
};

struct SeenTile {
  std::string picture;  // empty: the tile showed a labelled box
  std::int32_t x1, y1, x2, y2;
};

class SeenTexts : public TextFitProbe {
 public:
  SeenTexts() { text_fit_probe = this; }
  ~SeenTexts() override { text_fit_probe = nullptr; }
  SeenTexts(const SeenTexts&) = delete;
  SeenTexts& operator=(const SeenTexts&) = delete;
  void boxed_text(const TextInBox& drawn) override {
    if (!recording) return;
    seen.push_back({screen, drawn.text, drawn, view_2d.screen_width()});
    seen.back().drawn.text = nullptr;  // the caller's buffer; the copy is kept
  }
  void button_drawn(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                    const char* picture) override {
    if (recording) buttons.push_back({screen, picture, x1, y1, x2, y2});
  }
  void glyph_drawn(const GlyphInk& ink) override {
    if (recording) glyphs.push_back(ink);
  }
  bool hides_texts() const override { return hiding; }
  void tile_drawn(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                  const char* picture) override {
    if (recording) tiles.push_back({picture ? picture : "", x1, y1, x2, y2});
  }
  std::string screen;
  bool recording = true, hiding = false;
  std::vector<SeenText> seen;
  std::vector<SeenButton> buttons;
  std::vector<GlyphInk> glyphs;        // of the screen being drawn
  std::vector<SeenTile> tiles;         // likewise
  std::set<std::string> over_buttons;  // screens whose texts lie over their other buttons
};

// The room a line has in its box: the box narrowed to the controls drawn
// beside the line in its rows (arrows at a box's ends), on the side of its
// middle each stands; a control over the middle (a row's ground) or much
// higher than the line (a column's rule behind a list's rows) stands behind
// it, not beside it.
std::int32_t room_between(const SeenText& s, const std::vector<SeenButton>& buttons, std::int32_t top,
                          std::int32_t bottom, std::string* limit = nullptr) {
  const TextInBox& d = s.drawn;
  std::int32_t left = d.x1, right = std::min(d.x2, s.screen_width - 1);
  const std::int32_t middle = (left + right) / 2;
  for (const SeenButton& b : buttons) {
    if (b.screen != s.screen || b.picture.empty() || b.y2 < top || b.y1 > bottom) continue;
    if (b.y2 - b.y1 + 1 > 3 * (bottom - top + 1)) continue;
    if (b.x2 < left || b.x1 > right || (b.x1 <= middle && b.x2 >= middle)) continue;  // its ground
    const std::int32_t before = right - left;
    if ((b.x1 + b.x2) / 2 < middle)
      left = std::max(left, b.x2 + 1);
    else
      right = std::min(right, b.x1 - 1);
    if (limit && right - left < before) *limit = b.picture + " at x " + std::to_string(b.x1) + " to " + std::to_string(b.x2);
  }
  return right - left + 1;
}

// Why the text does not fit its box; empty when it does.
std::string misfit(const SeenText& s, const std::vector<SeenButton>& buttons) {
  const TextInBox& d = s.drawn;
  const Font2D& font = *d.font;
  const char* text = s.text.c_str();
  const std::int32_t room = std::min(d.x2, s.screen_width - 1) - d.x1 + 1, high = d.y2 - d.y1 + 1;
  std::ostringstream why;
  if (!d.highlight && s.text.find('_') != std::string::npos)
    return "its highlight marks shown as underscores";
  const auto widest_word = [&] {
    std::istringstream words(s.text);
    std::string word, widest;
    while (words >> word)
      if (font.text_width(word.c_str()) > font.text_width(widest.c_str())) widest = word;
    return widest;
  };
  switch (d.kind) {
    case TextInBox::LINE:
      if (d.x2 < 0) {
        if (const int w = font.text_width(text); d.x1 < 0 || d.x1 + w > s.screen_width)
          why << "off the screen, " << w << " px wide from x " << d.x1;
        break;
      }
      [[fallthrough]];
    case TextInBox::CENTRED: {
      const std::int32_t top = d.kind == TextInBox::LINE ? d.y1 : d.y1 + (high - font.height) / 2;
      std::string limit;
      const std::int32_t between = room_between(s, buttons, top, top + font.height - 1, &limit);
      const int w = font.text_width(text);
      if (w > room)
        why << w << " px wide in " << room;
      else if (w > between)
        why << w << " px wide in the " << between << " between the controls beside it (" << limit << ")";
      break;
    }
    case TextInBox::WRAPPED:
    case TextInBox::BOX: {
      const std::string word = widest_word();
      if (const int w = font.text_width(word.c_str()); w > room)
        why << "the word \"" << word << "\" " << w << " px wide in " << room;
      else if (!d.whole && d.first_line <= 1)
        why << "cut in " << room << " x " << high;
      else if (d.kind == TextInBox::BOX && d.lines_height > high)
        why << "its lines " << d.lines_height << " px high in " << high;
      break;
    }
  }
  return why.str();
}

// Where a line of text stands on the screen, inclusive; none for a wrapped text or a box.
struct Extent {
  std::int32_t x1 = 0, y1 = 0, x2 = -1, y2 = -1;
};
Extent extent(const SeenText& s) {
  const TextInBox& d = s.drawn;
  const std::int32_t w = d.font->text_width(s.text.c_str()), h = d.font->height;
  if (d.kind == TextInBox::LINE) return {d.x1, d.y1, d.x1 + w - 1, d.y1 + h - 1};
  if (d.kind != TextInBox::CENTRED) return {};
  const std::int32_t x = std::max(d.x1, d.x1 + (d.x2 - d.x1 - w + 1) / 2),
                     y = d.y1 + (d.y2 - d.y1 - h + 1) / 2;
  return {x, y, std::min(x + w - 1, d.x2), y + h - 1};
}

// Two picture buttons of one screen that overlap in part (the same place
// or one inside the other is a choice of pictures or a button on its ground).
std::string buttons_overlap(const std::vector<SeenButton>& buttons, std::size_t i) {
  const SeenButton& a = buttons[i];
  for (std::size_t j = i + 1; j < buttons.size(); ++j) {
    const SeenButton& b = buttons[j];
    if (b.screen != a.screen || a.picture.empty() || b.picture.empty()) continue;
    // Rows sharing their edge row touch by one pixel, which is not counted.
    const bool meet =
        std::min(a.x2, b.x2) > std::max(a.x1, b.x1) && std::min(a.y2, b.y2) > std::max(a.y1, b.y1);
    const auto inside = [](const SeenButton& p, const SeenButton& q) {
      return p.x1 >= q.x1 && p.x2 <= q.x2 && p.y1 >= q.y1 && p.y2 <= q.y2;
    };
    if (!meet || inside(a, b) || inside(b, a)) continue;
    std::ostringstream why;
    why << "the buttons " << a.picture << " (" << a.x1 << ", " << a.y1 << " to " << a.x2 << ", " << a.y2
        << ") and " << b.picture << " (" << b.x1 << ", " << b.y1 << " to " << b.x2 << ", " << b.y2
        << ") overlap";
    return why.str();
  }
  return {};
}

// A line of text that runs under a button drawn on the same screen without
// lying wholly on it (a label on its button is meant); empty when none.
std::string under_button(const SeenText& s, const std::vector<SeenButton>& buttons) {
  const Extent e = extent(s);
  if (e.x2 < e.x1) return {};
  for (const SeenButton& b : buttons) {
    // A button with no picture draws itself, its label with it.
    if (b.screen != s.screen || b.picture.empty()) continue;
    // A touch of one pixel row or column is not counted.
    const bool meet =
        std::min(e.x2, b.x2) > std::max(e.x1, b.x1) && std::min(e.y2, b.y2) > std::max(e.y1, b.y1);
    const bool on = e.x1 >= b.x1 && e.x2 <= b.x2 && e.y1 >= b.y1 && e.y2 <= b.y2;
    if (meet && !on) {
      std::ostringstream why;
      why << "runs under the button " << b.picture << " (" << b.x1 << ", " << b.y1 << " to " << b.x2 << ", "
          << b.y2 << ") from " << e.x1 << ", " << e.y1 << " to " << e.x2 << ", " << e.y2;
      return why.str();
    }
  }
  return {};
}

// A frame read back in one lock: the screen as drawn, or drawn without its texts (what lies under them).
struct Ground {
  std::int32_t w = 0, h = 0;
  std::vector<std::uint32_t> pixels;  // 0xAARRGGBB, rows top first
  std::uint32_t at(std::int32_t x, std::int32_t y) const {
    return pixels[std::size_t(y) * std::size_t(w) + std::size_t(x)] & 0xFFFFFFu;
  }
};

// Reads the top left w x h of the back buffer into `g`, keeping its storage.
void read_ground(Ground& g, std::int32_t w, std::int32_t h) {
  platform::gfx::LockedRect rect;
  g.w = g.h = 0;
  if (renderer.back_buffer->lock(&rect, nullptr, platform::gfx::LOCK_READ_ONLY) !=
      platform::gfx::Result::Ok) {
    ADD_FAILURE() << "the back buffer cannot be read";
    return;
  }
  g.w = w, g.h = h;
  g.pixels.resize(std::size_t(w) * std::size_t(h));
  for (std::int32_t y = 0; y < h; ++y)
    std::memcpy(&g.pixels[std::size_t(y) * std::size_t(w)],
                static_cast<const std::uint8_t*>(rect.bits) + y * rect.pitch, std::size_t(w) * 4);
  renderer.back_buffer->unlock();
}

// The relative luminance of a colour 0xRRGGBB, and the contrast of two.
double luminance(std::uint32_t rgb) {
  const auto linear = [](std::uint32_t c) {
    const double v = double(c & 255) / 255.0;
    return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear(rgb >> 16) + 0.7152 * linear(rgb >> 8) + 0.0722 * linear(rgb);
}
double contrast(std::uint32_t a, std::uint32_t b) {
  const double la = luminance(a), lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}
// Neighbouring pixels this far apart in a channel stand on two sides of an edge.
bool edge_between(std::uint32_t a, std::uint32_t b) {
  for (int shift = 0; shift < 24; shift += 8)
    if (std::abs(int(a >> shift & 255) - int(b >> shift & 255)) > 48) return true;
  return false;
}
std::string hex(std::uint32_t rgb) {
  std::ostringstream out;
  out << std::hex << std::setw(6) << std::setfill('0') << rgb;
  return out.str();
}

// Whether a letter shows: some pixel of its rectangle has its colour where
// the screen without texts has another. Under a window drawn later (a
// legend over its map, the next notice over the last) what shows there is
// that window's, not the letter's.
bool shows(const GlyphInk& g, const Ground& shown, const Ground& without) {
  const std::uint32_t colour = std::uint32_t(g.colour.r) << 16 | std::uint32_t(g.colour.g) << 8 | g.colour.b;
  for (std::int32_t y = std::max(g.y1, 0); y <= std::min(g.y2, shown.h - 1); ++y)
    for (std::int32_t x = std::max(g.x1, 0); x <= std::min(g.x2, shown.w - 1); ++x)
      if (shown.at(x, y) != without.at(x, y) && !edge_between(shown.at(x, y), colour)) return true;
  return false;
}

// A line of letters as the fonts laid them: the letters one text drew in a
// row, their inked rectangle (inclusive), the first letter's colour, and how
// many of them a window drawn after it hides.
struct InkLine {
  std::string text;
  const Font2D* font = nullptr;
  std::int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0, line_top = 0, last_x2 = 0;
  std::uint32_t colour = 0;
  int hidden = 0;
};

std::vector<InkLine> ink_lines(const std::vector<GlyphInk>& glyphs, const Ground& shown,
                               const Ground& without) {
  std::vector<InkLine> lines;
  for (const GlyphInk& g : glyphs) {
    InkLine* last = lines.empty() ? nullptr : &lines.back();
    const std::int32_t gap = last ? g.x1 - last->last_x2 - 1 : 0;
    if (last && last->font == g.font && last->line_top == g.line_top && gap >= -2 &&
        gap <= 2 * g.font->space_width) {
      if (gap * 2 >= g.font->space_width) last->text += ' ';
      last->x1 = std::min(last->x1, g.x1), last->y1 = std::min(last->y1, g.y1);
      last->x2 = std::max(last->x2, g.x2), last->y2 = std::max(last->y2, g.y2);
    } else {
      lines.push_back({"", g.font, g.x1, g.y1, g.x2, g.y2, g.line_top, 0,
                       std::uint32_t(g.colour.r) << 16 | std::uint32_t(g.colour.g) << 8 | g.colour.b});
      last = &lines.back();
    }
    last->last_x2 = g.x2;
    last->text += g.code < 128 ? static_cast<char>(g.code) : '?';
    last->hidden += shows(g, shown, without) ? 0 : 1;
  }
  return lines;
}

// The kit's contrast of a text with its ground is at least this (white on
// the screens' green is about 9, the labels' yellow on it 7).
constexpr double LEAST_CONTRAST = 2.0;

// Why the ground under a line of letters does not carry it: for a text the
// screen gave room (a box, a tile, a field), an edge across it (a frame's
// rim, a picture's border, another control); for any text, a ground of
// nearly its own colour; empty when it carries it. (A free heading may
// cross the joins of the window it stands on.)
std::string under_line(const InkLine& l, const Ground& g, bool given_room) {
  const std::int32_t x1 = std::max(l.x1, 0), y1 = std::max(l.y1, 0), x2 = std::min(l.x2, g.w - 1),
                     y2 = std::min(l.y2, g.h - 1);
  const std::int32_t w = x2 - x1 + 1, h = y2 - y1 + 1;
  if (w < 4 || h < 4) return {};
  std::ostringstream why;
  for (std::int32_t y = y1 + 1; given_room && y <= y2; ++y) {
    std::int32_t n = 0;
    for (std::int32_t x = x1; x <= x2; ++x) n += edge_between(g.at(x, y), g.at(x, y - 1)) ? 1 : 0;
    if (n * 2 >= w) {
      why << "across an edge of what lies under it at row " << y;
      return why.str();
    }
  }
  for (std::int32_t x = x1 + 1; given_room && x <= x2; ++x) {
    std::int32_t n = 0;
    for (std::int32_t y = y1; y <= y2; ++y) n += edge_between(g.at(x, y), g.at(x - 1, y)) ? 1 : 0;
    if (n * 10 >= h * 7) {
      why << "across an edge of what lies under it at column " << x;
      return why.str();
    }
  }
  // The ground's middle colour by brightness (a weighted sum orders colours as their luminance does, near
  // enough).
  std::vector<std::pair<std::uint32_t, std::uint32_t>> under;
  for (std::int32_t y = y1; y <= y2; ++y)
    for (std::int32_t x = x1; x <= x2; ++x) {
      const std::uint32_t p = g.at(x, y);
      under.emplace_back(54 * (p >> 16 & 255) + 183 * (p >> 8 & 255) + 19 * (p & 255), p);
    }
  std::nth_element(under.begin(), under.begin() + static_cast<std::ptrdiff_t>(under.size() / 2), under.end());
  const std::uint32_t ground = under[under.size() / 2].second;
  if (const double c = contrast(l.colour, ground); c < LEAST_CONTRAST)
    why << "on a ground of nearly its colour (" << hex(l.colour) << " on " << hex(ground) << ", contrast "
        << std::setprecision(2) << c << ")";
  return why.str();
}

// Whether the screen gave the line room to stand in: it lies in the box of a
// text laid into one (not a free line, whose box is its own extent).
bool given_room(const InkLine& l, const std::vector<SeenText>& texts, std::size_t from) {
  for (std::size_t i = from; i < texts.size(); ++i) {
    const TextInBox& d = texts[i].drawn;
    if (d.kind == TextInBox::LINE && d.x2 < 0) continue;
    const std::int32_t bottom = d.kind == TextInBox::LINE ? d.y1 + d.font->height - 1 : d.y2;
    if (l.x1 >= d.x1 - 1 && l.x1 <= d.x2 && l.line_top >= d.y1 - 1 && l.line_top <= bottom) return true;
  }
  return false;
}

// Where a picture's words stand in a rectangle of the ground: the kit letters
// its pictures in white.
struct Words {
  std::int32_t x1 = 0, y1 = 0, x2 = -1, y2 = -1, count = 0;
};
Words words_in(const Ground& g, std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
  Words w;
  for (std::int32_t y = std::max(y1, 0); y <= std::min(y2, g.h - 1); ++y)
    for (std::int32_t x = std::max(x1, 0); x <= std::min(x2, g.w - 1); ++x) {
      const std::uint32_t p = g.at(x, y);
      if ((p >> 16 & 255) < 245 || (p >> 8 & 255) < 245 || (p & 255) < 245) continue;
      if (w.count++ == 0) w.x1 = w.x2 = x, w.y1 = w.y2 = y;
      w.x1 = std::min(w.x1, x), w.x2 = std::max(w.x2, x), w.y1 = std::min(w.y1, y), w.y2 = std::max(w.y2, y);
    }
  return w;
}

// A tile whose picture is not a picture of its thing: a labelled box, or a
// picture that is a band of white words; empty when it shows a picture.
std::string label_tile(const SeenTile& t, const Ground& g) {
  if (t.picture.empty()) return "a tile shows a labelled box where the data has no picture";
  const Words w = words_in(g, t.x1, t.y1, t.x2, t.y2);
  if (w.count >= 12 && w.y2 - w.y1 + 1 <= 14 && (w.x2 - w.x1 + 1) * 3 >= t.x2 - t.x1 + 1)
    return "the tile's picture " + t.picture + " is a word, not a picture of its thing";
  return {};
}

// Words of two picture buttons side by side that run together: the words
// of each reach their touching edges, so "UNDO" and "MENU" read as one.
std::string words_run_together(const SeenButton& a, const SeenButton& b, const Ground& g) {
  constexpr std::int32_t LEAST_WORD_GAP = 4;
  const std::int32_t shared = std::min(a.y2, b.y2) - std::max(a.y1, b.y1) + 1;
  if (a.picture.empty() || b.picture.empty() || shared * 2 < std::min(a.y2 - a.y1, b.y2 - b.y1) + 1)
    return {};
  if (b.x1 - a.x2 - 1 < -1 || b.x1 - a.x2 - 1 > LEAST_WORD_GAP) return {};
  const Words left = words_in(g, a.x1, a.y1, a.x2, a.y2), right = words_in(g, b.x1, b.y1, b.x2, b.y2);
  if (left.count < 6 || right.count < 6 || right.x1 - left.x2 - 1 >= LEAST_WORD_GAP) return {};
  std::ostringstream why;
  why << "the words of the buttons " << a.picture << " and " << b.picture << " stand "
      << right.x1 - left.x2 - 1 << " px apart at " << left.x2 << " and " << right.x1 << ": they read as one";
  return why.str();
}

// The kit's stand-ins for numbers no screen uses ("Report 103" as text 103
// of the report's table): a screen that draws one shows no real text.
std::set<std::string> kit_fillers() {
  std::set<std::string> fillers;
  for (const auto& entry :
       std::filesystem::directory_iterator(std::string(VANTARRA_SOURCE_DIR) + "/data/resource")) {
    if (entry.path().filename().string().rfind("t_", 0) != 0) continue;
    std::ifstream in(entry.path());
    for (std::string line; std::getline(in, line);) {
      const std::size_t bar = line.find('|'), last = line.rfind('|');
      if (bar == std::string::npos || bar == 0 || last == bar) continue;
      const std::string id = line.substr(0, bar), text = line.substr(last + 1);
      if (text.size() > id.size() + 1 &&
          text.compare(text.size() - id.size() - 1, std::string::npos, " " + id) == 0)
        fillers.insert(text);
    }
  }
  return fillers;
}

// What a table gives for a text it does not have: "#23", or "NAME#1" for a keyed one.
bool missing_text(const std::string& text) {
  const std::size_t hash = text.find('#');
  const auto all = [&](std::size_t from, std::size_t to, int (*is)(int)) {
    return std::all_of(text.begin() + static_cast<std::ptrdiff_t>(from),
                       text.begin() + static_cast<std::ptrdiff_t>(to),
                       [is](char c) { return is(static_cast<unsigned char>(c)) != 0; });
  };
  return hash != std::string::npos && hash + 1 < text.size() && all(hash + 1, text.size(), isdigit) &&
         all(0, hash, [](int c) { return isupper(c) || isdigit(c) || c == '_' ? 1 : 0; });
}

class ScreenTextsFitGlTest : public DataTreeGlFixture {
 protected:
  void SetUp() override {
    DataTreeGlFixture::SetUp();
    saved_real_time = app.real_time_ms;
    saved_calendar = calendar;
    saved_scenario = game.scenario_number;
    saved_limit = game.time_limit_months;
    scripted::reset();
    scripted::move(0, 0);
    view_2d.init();
    init_fonts();
    load_text_tables();
  }
  void TearDown() override {
    close_all();
    unit_array.release_all();
    free_text_tables();
    release_fonts();
    view_2d.release();
    app.real_time_ms = saved_real_time;
    calendar = saved_calendar;
    game.scenario_number = saved_scenario;
    game.time_limit_months = saved_limit;
    scripted::reset();
    DataTreeGlFixture::TearDown();
  }
  static void close_all() {
    zoo_view.close_panels(false, true);
    for (std::int16_t tab = 0; tab < ReportPanel::TAB_COUNT; ++tab) ReportPanel::hide_tab(tab);
    if (main_menu.is_open()) main_menu.hide();
    if (free_game_panel.is_open()) free_game_panel.hide();
    if (scenario_panel.is_open()) scenario_panel.hide();
    if (character_creation_panel.is_open()) character_creation_panel.hide();
    if (win_lose_screen.is_open()) win_lose_screen.hide();
    for (NotePanel* note : {&note_consultant_panel, &note_goal_panel})
      if (note->is_open()) note->hide();
    if (zoo_open_panel.is_open()) zoo_open_panel.hide();
    if (tutorial_panel.is_open()) tutorial_panel.hide();
    tutorial_state.stop();
    unwatched_frame();
  }
  // A frame the probe does not see, long after the last: the panels' slides end in it.
  static void unwatched_frame() {
    TextFitProbe* const probe = std::exchange(text_fit_probe, nullptr);
    app.real_time_ms += 10000;
    panel_registry.process_panels();
    zoo_view.draw_panels();
    view_2d.clear_batch();
    text_fit_probe = probe;
  }
  // The screens as a new game sets them up at screen size `mode`.
  void restart_at(int mode) {
    release_screens();
    set_display_mode(mode);
    view_2d.release();
    view_2d.init();
    start_screens();
    top_menu_bar.open();
    bot_menu_bar.show();
  }
  // Opens a screen, draws the interface once with the probe on, closes it.
  // What a screen draws of its own besides the bars: text, or pictures only
  // (its buttons are still swept); or text over its other buttons, as a menu
  // dropped down over a list.
  enum class Own { TEXT, PICTURES, TEXT_OVER_BUTTONS };
  void sweep(const char* screen, const std::function<void()>& open, const std::function<bool()>& shown,
             Own own = Own::TEXT) {
    open();
    EXPECT_TRUE(shown()) << screen << " did not open at " << screen_layout.width();
    texture_manager.finish_loads();
    unwatched_frame();
    seen.screen = std::string(screen) + " at " + std::to_string(screen_layout.width()) + " x " +
                  std::to_string(screen_layout.height());
    const std::size_t before = seen.seen.size(), buttons = seen.buttons.size();
    seen.glyphs.clear();
    seen.tiles.clear();
    main.render();
    zoo_view.draw_panels();
    view_2d.render();
    view_2d.clear_batch();
    if (own == Own::TEXT_OVER_BUTTONS) seen.over_buttons.insert(seen.screen);
    check_ground(before, buttons);
    // The bars draw their texts under every screen but the menus; the screen must draw some of its own.
    const bool bars_drawn = !menu_screen_shown();
    const auto on_a_bar = [bars_drawn](const SeenText& t) {
      const auto on = [&](const Panel& bar) {
        return bars_drawn && bar.is_open() && t.drawn.y1 >= bar.y1 && t.drawn.y1 <= bar.y2 &&
               t.drawn.x1 >= bar.x1 && t.drawn.x1 <= bar.x2;
      };
      return on(top_menu_bar) || on(bot_menu_bar);
    };
    EXPECT_TRUE(own == Own::PICTURES || !std::all_of(seen.seen.begin() + static_cast<std::ptrdiff_t>(before),
                                                     seen.seen.end(), on_a_bar))
        << seen.screen << " drew no text";
    seen.screen.clear();
    close_all();
  }
  // The screen as just drawn read back, then drawn once more without its
  // texts and read back: the lines of letters, the tiles and the buttons'
  // words drawn since the counts given are checked against what lies under
  // them.
  void check_ground(std::size_t texts, std::size_t buttons) {
    read_ground(shown, screen_layout.width(), screen_layout.height());
    seen.recording = false;
    seen.hiding = true;
    main.render();
    zoo_view.draw_panels();
    view_2d.render();
    view_2d.clear_batch();
    seen.hiding = false;
    seen.recording = true;
    read_ground(g, screen_layout.width(), screen_layout.height());
    if (g.w == 0 || shown.w == 0) return;
    for (const InkLine& l : ink_lines(seen.glyphs, shown, g))
      if (const std::string why = l.hidden ? "" : under_line(l, g, given_room(l, seen.seen, texts));
          !why.empty()) {
        std::ostringstream fault;
        fault << "\"" << l.text << "\" in " << l.font->name << ", " << why << " (letters " << l.x1 << ", "
              << l.y1 << " to " << l.x2 << ", " << l.y2 << ") at " << screen_layout.width();
        ground_faults.emplace_back(seen.screen, fault.str());
      }
    for (const SeenTile& t : seen.tiles)
      if (const std::string why = label_tile(t, g); !why.empty()) {
        std::ostringstream fault;
        fault << why << " (" << t.x1 << ", " << t.y1 << " to " << t.x2 << ", " << t.y2 << ") at "
              << screen_layout.width();
        ground_faults.emplace_back(seen.screen, fault.str());
      }
    for (std::size_t i = buttons; i < seen.buttons.size(); ++i)
      for (std::size_t j = buttons; j < seen.buttons.size(); ++j) {
        const SeenButton &a = seen.buttons[i], &b = seen.buttons[j];
        if (i == j || a.x1 >= b.x1) continue;
        if (const std::string why = words_run_together(a, b, g); !why.empty())
          ground_faults.emplace_back(seen.screen, why + " at " + std::to_string(screen_layout.width()));
      }
  }
  // An item of the first type of the kind (or, with kind 0, of the class) that has a model.
  Item* place(std::int16_t kind, std::int16_t item_class) {
    for (int i = 1; i <= item_res.count(); ++i) {
      ItemType& t = item_res[i];
      if ((kind ? t.kind == kind : t.item_class == item_class) && t.preview_model()) {
        const int at = placed++;
        return zoo->add_item(static_cast<std::int16_t>(i), 0, 4 + 6 * (at % 4), 4 + 6 * (at / 4), false, false);
      }
    }
    return nullptr;
  }
  UnitAnimal* lion() {
    const std::int16_t model = model_species_res.find(species_res.find_subspecies("AFRLION"), 'M', 'A');
    if (model == 0) return nullptr;
    AnimalRecord record;
    record.init(model, 0, 0, nullptr, nullptr);
    Unit* unit = zoo->add_animal(6, 6, record, false);
    return unit ? unit->as_animal() : nullptr;
  }
  // The widest first and last names the kit has, so the pages that name a
  // person are swept with the longest name a visitor can be given.
  static void widest_name(UnitHuman& person) {
    int first_w = -1, last_w = -1;
    for (int i = 1; i <= unit_name_res.count(); ++i) {
      const UnitName& n = unit_name_res.record(i);
      const int w = font_verdana_10.text_width(n.name);
      int& best = n.kind == 'L' ? last_w : first_w;
      if (w <= best) continue;
      best = w;
      (n.kind == 'L' ? person.last_name : person.first_name) = static_cast<std::int16_t>(i);
    }
  }
  // The bars are drawn under every screen: each fault is told once, with the first screen that showed it.
  void expect_every_text_fits() {
    std::set<std::string> told;
    std::ostringstream misfits;
    const std::set<std::string> fillers = kit_fillers();
    EXPECT_FALSE(fillers.empty()) << "the kit's text tables were read";
    const std::vector<SeenButton> no_buttons;
    for (const SeenText& s : seen.seen) {
      // A menu dropped over a list lies over the list's buttons: they neither narrow nor cover its texts.
      const bool over_buttons = seen.over_buttons.count(s.screen) != 0;
      std::string why = fillers.count(s.text)  ? "a stand-in, not a text of the game"
                        : missing_text(s.text) ? "a number its table does not have"
                                               : misfit(s, over_buttons ? no_buttons : seen.buttons);
      if (why.empty() && !over_buttons) why = under_button(s, seen.buttons);
      if (why.empty()) continue;
      std::ostringstream fault;
      fault << "\"" << s.text << "\" in " << s.drawn.font->name << ", " << why << " (box " << s.drawn.x1 << ", "
            << s.drawn.y1 << " to " << s.drawn.x2 << ", " << s.drawn.y2 << ") at " << s.screen_width;
      if (told.insert(fault.str()).second) misfits << s.screen << ": " << fault.str() << "\n";
    }
    for (std::size_t i = 0; i < seen.buttons.size(); ++i)
      if (const std::string why = buttons_overlap(seen.buttons, i); !why.empty() && told.insert(why).second)
        misfits << seen.buttons[i].screen << ": " << why << "\n";
    for (const auto& [screen, fault] : ground_faults)
      if (told.insert(fault).second) misfits << screen << ": " << fault << "\n";
    EXPECT_TRUE(told.empty()) << misfits.str();
  }
  SeenTexts seen;
  std::vector<std::pair<std::string, std::string>> ground_faults;  // the screen, the fault
  Ground shown, g;  // the screen last drawn, with and without its texts
  int placed = 0;
  std::uint32_t saved_real_time = 0;
  Calendar saved_calendar;
  std::int16_t saved_scenario = 0;
  std::int32_t saved_limit = 0;
};

TEST_F(ScreenTextsFitGlTest, EveryTextAScreenLaysIntoABoxFitsItAtBothSizes) {
  const auto open = [](Panel& p) { return [&p] { return p.is_open(); }; };
  for (const int mode : {1, 0}) {
    restart_at(mode);
    // The date in the bottom bar, the first year, in every month.
    for (int month = 1; month <= 12; ++month)
      sweep(("the bars in month " + std::to_string(month)).c_str(),
            [month] {
              calendar.start_year = calendar.year = text_date_hooks().calendar_start_year();
              calendar.month = month;
            },
            [] { return bot_menu_bar.is_open() && top_menu_bar.is_open(); }, Own::PICTURES);
    // The tutorial window draws no text without a lesson; the character screen is drawn only as the
    // scenario's creation page, swept below.
    sweep(
        "the system menu", [] { option_menu.show(); }, open(option_menu));
    sweep(
        "the options", [] { game_option_menu.show(); }, open(game_option_menu));
    sweep(
        "the options' detail page",
        [] {
          game_option_menu.show();
          game_option_menu.page = GameOptionMenu::DETAIL_PAGE;
        },
        open(game_option_menu));
    sweep(
        "the free game", [] { free_game_panel.show(); }, open(free_game_panel));
    for (const std::uint8_t special : {0, 1})
      sweep(
          ("the free game's second page, tab " + std::to_string(special)).c_str(),
          [special] {
            free_game_panel.show();
            free_game_panel.current_page = 2;
            free_game_panel.special_tab = special;
            (special ? free_game_panel.special_tab_button : free_game_panel.normal_tab_button).set_pressed();
          },
          open(free_game_panel));
    for (const std::int16_t kind : {PERSON_ZOO_KEEPER, PERSON_VETERINARIAN})
      sweep(("the job of staff kind " + std::to_string(kind)).c_str(),
            [kind] { staff_info_panel.show_kind(kind); }, open(staff_info_panel));
    sweep(
        "the tips", [] { tips_panel.open(); }, open(tips_panel));
    sweep(
        "the report", [] { report_panel.show(); }, open(report_panel));
    for (const std::int16_t tab :
         {ReportPanel::TAB_LIST, ReportPanel::TAB_FINANCE, ReportPanel::TAB_GOALS, ReportPanel::TAB_RESEARCH})
      sweep(("the report's tab " + std::to_string(tab)).c_str(),
            [tab] {
              report_panel.show();
              ReportPanel::hide_tab(report_panel.current_tab);
              report_panel.current_tab = tab;
              ReportPanel::show_tab(tab);
            },
            open(report_panel));
    // The finance tab's pages that report over a period, with its box between the arrows.
    for (const std::int16_t page :
         {ReportReportPanel::PAGE_SALES, ReportReportPanel::PAGE_INCOME, ReportReportPanel::PAGE_GRAPH})
      sweep(("the finance page " + std::to_string(page)).c_str(),
            [page] {
              report_panel.show();
              ReportPanel::hide_tab(report_panel.current_tab);
              report_panel.current_tab = ReportPanel::TAB_FINANCE;
              ReportPanel::show_tab(ReportPanel::TAB_FINANCE);
              report_report_panel.page = page;
              report_report_panel.period = page == ReportReportPanel::PAGE_GRAPH
                                               ? ReportReportPanel::PERIOD_ALL
                                               : ReportReportPanel::PERIOD_MONTH;
            },
            open(report_panel));
    sweep(
        "the messages", [] { message_panel.show(); }, open(message_panel));
    sweep(
        "the staff", [] { staff_panel.show(); }, open(staff_panel));
    sweep(
        "the hiring", [] { hire_staff_panel.show(); }, open(hire_staff_panel));
    sweep(
        "the career", [] { career_panel.show(); }, open(career_panel));
    sweep(
        "the animals", [] { animal_panel.show(); }, open(animal_panel));
    sweep(
        "the adoption", [] { adopt_animal_panel.show(); }, open(adopt_animal_panel));
    sweep(
        "the enrichment", [] { animal_enrichment_panel.show(); }, open(animal_enrichment_panel));
    sweep(
        "the facilities", [] { add_item_visitor_panel.show(); }, open(add_item_visitor_panel));
    sweep(
        "the terrain editor", [] { terrain_editor.show(); }, open(terrain_editor));
    sweep(
        "the visitors", [] { visitor_panel.show(); }, open(visitor_panel));
    sweep(
        "the album", [] { photo_album.show(); }, open(photo_album));
    sweep(
        "the mini map", [] { mini_map.show(); }, open(mini_map));
    sweep(
        "the month report", [] { end_of_month_report.show(0); }, open(end_of_month_report));
    sweep(
        "the saving", [] { save_load_panel.open(SaveListPanel::SAVE, LEAVE_NONE); }, open(save_load_panel));
    sweep(
        "the loading", [] { save_load_panel.open(SaveListPanel::LOAD, LEAVE_NONE); }, open(save_load_panel));
    sweep(
        "the exhibit saving", [] { save_load_exhibit_panel.open(SaveListPanel::SAVE); },
        open(save_load_exhibit_panel));
    sweep(
        "the research", [] { research_panel.show(); }, open(research_panel));
    sweep(
        "the career's cash page",
        [] {
          career_panel.show();
          career_panel.cash_page.show();
        },
        open(career_panel.cash_page));
    sweep(
        "the career's animals page",
        [] {
          career_panel.show();
          career_panel.animal_page.show();
        },
        open(career_panel.animal_page));
    sweep(
        "the career's awards page",
        [] {
          career_panel.show();
          career_panel.award_page.show();
        },
        open(career_panel.award_page));
    for (const std::int16_t kind : {PERSON_ZOO_KEEPER, PERSON_VETERINARIAN})
      for (std::uint8_t page = 0; page < StaffPanel::PAGE_COUNT; ++page)
        sweep(("the staff member " + std::to_string(kind) + "'s page " + std::to_string(page)).c_str(),
              [this, kind, page] {
                Unit* u = zoo->add_staff(2 + static_cast<int>(zoo->staff_count()), 3, 'M', kind, nullptr);
                ASSERT_TRUE(u && u->as_staff());
                staff_panel.show_person(*u->as_staff());
                staff_panel.page = page;
                if (page == StaffPanel::WORK) staff_panel.rebuild_work_options();
                if (page == StaffPanel::EXHIBITS) staff_panel.rebuild_exhibit_rows();
              },
              open(staff_panel));
    sweep(
        "the staff list",
        [this] {
          zoo->add_staff(2 + static_cast<int>(zoo->staff_count()), 3, 'F', PERSON_ZOO_KEEPER, nullptr);
          staff_panel.show();
        },
        open(staff_panel));
    for (std::uint8_t page = 0; page < 3; ++page)
      sweep(("the animal's page " + std::to_string(page)).c_str(),
            [this, page] {
              UnitAnimal* a = lion();
              ASSERT_NE(a, nullptr);
              open_animal_panel(*a, false);
              animal_panel.page = page;
            },
            open(animal_panel));
    for (std::uint8_t page = 0; page < VisitorPanel::PAGE_COUNT; ++page)
      sweep(("the visitor's page " + std::to_string(page)).c_str(),
            [this, page] {
              Unit* u = zoo->add_visitor(2 + static_cast<int>(zoo->visitor_count()), 3, 0, nullptr, nullptr);
              ASSERT_TRUE(u && u->as_visitor());
              widest_name(*u->as_visitor());
              visitor_panel.show_visitor(*u->as_visitor());
              visitor_panel.page = page;
            },
            open(visitor_panel));
    for (std::uint8_t page = 0; page < 2; ++page)
      sweep(("the adoption of a lion, page " + std::to_string(page)).c_str(),
            [page] {
              adopt_animal_panel.show();
              adopt_animal_panel.selected_model =
                  model_species_res.find(species_res.find_subspecies("AFRLION"), 'M', 'A');
              adopt_animal_panel.page = page;
            },
            open(adopt_animal_panel));
    // The detail panels of a boat ride, a shop, a station and a show, and a food stall's goods.
    for (const std::pair<std::int16_t, std::int16_t> type : {std::pair{91, 0}, {0, 31}, {88, 0}, {90, 0}})
      sweep(
          ("the item detail of kind " + std::to_string(type.first) + ", class " + std::to_string(type.second))
              .c_str(),
          [this, type] {
            Item* item = place(type.first, type.second);
            ASSERT_NE(item, nullptr);
            item_detail_panel.open(item->item_id);
          },
          open(item_detail_panel));
    sweep(
        "the goods",
        [this] {
          Item* item = place(goods_res.record(goods_res.find("BURGER")).selling_item_kind, 0);
          ASSERT_TRUE(item && item->as_shop());
          goods_panel.open(item->as_shop()->item_id);
        },
        open(goods_panel));
    // The touring panels of a boat ride and a station, an education centre and a show's window.
    for (const std::int16_t kind : {91, 88})
      sweep(("the touring panel of kind " + std::to_string(kind)).c_str(),
            [this, kind] {
              Item* item = place(kind, 0);
              ASSERT_NE(item, nullptr);
              touring_facility_panel.open(item->item_id);
            },
            open(touring_facility_panel));
    sweep(
        "the education centre",
        [this] {
          Item* item = place(122, 0);
          ASSERT_NE(item, nullptr);
          edu_center_panel.show(item->item_id);
        },
        open(edu_center_panel));
    sweep(
        "the show window",
        [this] {
          Item* item = place(90, 0);
          ASSERT_NE(item, nullptr);
          animal_show_panel.open(item->item_id);
        },
        [] { return animal_show_panel.is_open(); });
    sweep(
        "the main menu", [] { main_menu.show(); }, open(main_menu));
    // The recording panel draws pictures only: its buttons are swept.
    sweep(
        "the recording panel", [] { video_capture_panel.open(); }, open(video_capture_panel), Own::PICTURES);
    sweep(
        "the zoo opening", [] { zoo_open_panel.ask(1, 1, t_basic.keyed_1(), nullptr); },
        open(zoo_open_panel));
    sweep(
        "the zoo closing", [] { zoo_open_panel.ask(2, 0, t_basic.keyed_1(), nullptr); },
        open(zoo_open_panel));
    // Every tip category the selector offers in a free game.
    tips_res.collect_due_tips(pending_tips, 0);
    tips_panel.build_type_list();
    EXPECT_GT(tips_panel.type_list.count(), 1) << "a free game offers tips of several categories";
    for (std::int16_t type = 1; type <= tips_panel.type_list.count(); ++type)
      sweep(("the tips of category " + std::to_string(type)).c_str(),
            [type] {
              tips_panel.open();
              tips_panel.build_type_list();
              tips_panel.current_type = type;
              tips_panel.tip_list_stale = true;
            },
            open(tips_panel));
    pending_tips.release();
    sweep(
        "the hiring list, every kind unfolded",
        [] {
          hire_staff_panel.show();
          for (int kind = HireListPanel::FIRST_KIND; kind <= HireListPanel::LAST_KIND; ++kind)
            hire_staff_panel.hire_list.fold_group(kind, true);
        },
        open(hire_staff_panel.hire_list));
    // The kind menu drops down over the list's group headers.
    sweep(
        "the hiring's kind menu",
        [] {
          hire_staff_panel.show();
          hire_staff_panel.hire_list.menu_open = 1;
        },
        open(hire_staff_panel.hire_list), Own::TEXT_OVER_BUTTONS);
    sweep(
        "the consultant's note",
        [this] {
          UnitAnimal* a = lion();
          ASSERT_NE(a, nullptr);
          note_consultant_panel.show(NotePanel::CONSULTANT, a->id);
        },
        open(note_consultant_panel));
    sweep(
        "the consultant",
        [this] {
          UnitAnimal* a = lion();
          ASSERT_NE(a, nullptr);
          open_animal_panel(*a, false);
          animal_panel.consult_window.show(a->id, 0);
        },
        open(animal_panel.consult_window));
    // The splash, the pass-through and the finale show pictures only.
    for (const int page :
         {ScenarioPanel::CREATION, ScenarioPanel::PATH, ScenarioPanel::GOALS, ScenarioPanel::AWARDS,
          ScenarioPanel::CAREER_LEVEL, ScenarioPanel::STAY, ScenarioPanel::CARRY_ANIMALS,
          ScenarioPanel::CARRY_PHOTOS, ScenarioPanel::NEW_EXHIBITS, ScenarioPanel::NEW_MAPS,
          ScenarioPanel::NEW_SPECIES, ScenarioPanel::IDLE, ScenarioPanel::COMPLETED})
      sweep(("the scenario page " + std::to_string(page)).c_str(), [page] { scenario_panel.show(page); },
            open(scenario_panel));
  }
  // The goal windows, the report's goals, the scenario's result forms and its goal note in the first
  // career zoo and in the one with the longest goals, six of twelve months gone.
  game.time_limit_months = 12;
  calendar.start_day = dates.date_to_day_number(2005, 4, 1);
  calendar.start_year = calendar.year = 2005;
  calendar.date = dates.add_months(calendar.start_day, 6);
  calendar.month = 10;
  for (const std::int16_t scenario : {6, 17})
    for (const int mode : {1, 0}) {
      game.scenario_number = scenario;
      restart_at(mode);
      sweep(
          "the report's goals",
          [] {
            report_panel.show();
            ReportPanel::hide_tab(report_panel.current_tab);
            report_panel.current_tab = ReportPanel::TAB_GOALS;
            ReportPanel::show_tab(ReportPanel::TAB_GOALS);
          },
          open(report_panel));
      for (const std::int16_t window : {WinLoseScreen::MODE_RESULT, WinLoseScreen::MODE_MONTHLY})
        for (const std::int16_t result :
             {WinLoseScreen::RESULT_MET, WinLoseScreen::RESULT_RUNNING, WinLoseScreen::RESULT_LATE}) {
          // The month's window comes only while the scenario runs (the month's report opens it so).
          if (window == WinLoseScreen::MODE_MONTHLY && result != WinLoseScreen::RESULT_RUNNING) continue;
          sweep(("the goal window " + std::to_string(window) + " with result " + std::to_string(result) +
                 " in scenario " + std::to_string(scenario))
                    .c_str(),
                [window, result] { win_lose_screen.show(result, window, 1); }, open(win_lose_screen));
        }
      sweep(
          "the goal note", [] { note_goal_panel.show(NotePanel::GOAL, 0); }, open(note_goal_panel));
      for (const int page : {ScenarioPanel::GOALS, ScenarioPanel::AWARDS, ScenarioPanel::CAREER_LEVEL,
                             ScenarioPanel::COMPLETED})
        sweep(("the scenario's result page " + std::to_string(page)).c_str(),
              [page] { scenario_panel.show(page); }, open(scenario_panel));
    }
  expect_every_text_fits();
}

// Each page of the five tutorials in its window, grown to its text, at both
// screen sizes: the window and its buttons keep clear of the bars' buttons.
TEST_F(ScreenTextsFitGlTest, EveryTutorialPageFitsItsWindowAtBothSizes) {
  calendar.start_year = calendar.year = text_date_hooks().calendar_start_year();
  calendar.month = 4;
  for (const int mode : {1, 0}) {
    restart_at(mode);
    // The lessons outline their map areas in the scene on view: this test's
    // zoo's, not one an earlier test's zoo took with it.
    if (zoo_view.view) zoo_view.view->scene = zoo->scene;
    for (std::uint8_t tutorial = 1; tutorial <= 5; ++tutorial) {
      tutorial_state.start(tutorial);
      const int pages = tutorial_state.page_count();
      EXPECT_GT(pages, 0) << "tutorial " << int(tutorial);
      for (int page = 0; page < pages; ++page)
        sweep(("tutorial " + std::to_string(tutorial) + "'s page " + std::to_string(page + 1)).c_str(),
              [tutorial, page] {
                tutorial_state.start(tutorial);
                while (tutorial_state.step() < page) tutorial_state.next_page();
                tutorial_panel.show();
              },
              [] { return tutorial_panel.is_open(); });
    }
  }
  tutorial_state.clear();
  expect_every_text_fits();
}

}  // namespace
