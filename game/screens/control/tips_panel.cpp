/*
 * Turns the pending tips into two lists of ids, the types on offer and the tips of the current
 * type, and shows one tip at a time. Positions in both lists count from 1, and 0 means there is
 * nothing to show. An announcement of new tips just marks the type list stale; the next draw of
 * the window rebuilds it, and that forces a rebuild of the tip list. Input moves the two
 * positions, and drawing turns a position into an id and the id into a name or text. The tips
 * button is drawn and polled separately from the window.
 */
#include "game/screens/control/tips_panel.h"

#include <cctype>
#include <cstdio>
#include <cstring>

#include "engine/render/screen_layout.h"
#include "engine/render/texture_manager.h"
#include "engine/ui/font2d.h"
#include "engine/ui/interface_layouts.h"
#include "engine/ui/text_tables.h"
#include "engine/ui/view2d.h"
#include "game/data/tips_res.h"
#include "game/flow/game.h"
#include "game/view/zoo_view.h"

TipsPanel tips_panel;

namespace {

constexpr Color TIPS_WHITE{255, 255, 255, 255};
constexpr Color COUNTER{232, 216, 78, 255};
constexpr Color HIGHLIGHT{255, 204, 0, 255};
constexpr const char* ALL_TYPES = "All tips type";
constexpr const char* COUNTER_FORMAT = "%s %d of %d";

// A button's place in the window, from its top-left corner.
struct ButtonPlace {
  Button TipsPanel::*button;
  std::int16_t x, y;
};
// Offsets rather than screen positions, so relayout can place the buttons again for any window
// corner: with x1 at 237 the close button lands at x 530.
constexpr ButtonPlace WINDOW_BUTTONS[] = {{&TipsPanel::close_button, 293, 3},
                                          {&TipsPanel::previous_type_button, 127, 33},
                                          {&TipsPanel::next_type_button, 277, 33},
                                          {&TipsPanel::previous_tip_button, 236, 173},
                                          {&TipsPanel::next_tip_button, 271, 173}};

// Tip types by title, capitals not counted.
int compare_tip_types(const void* a, const void* b) {
  // The sort hands over untyped pointers to two-byte list elements, so the ids are copied out
  // before they index the type table.
  std::int16_t ta = 0, tb = 0;
  std::memcpy(&ta, a, sizeof ta);
  std::memcpy(&tb, b, sizeof tb);
  // tolower is defined for unsigned char values; a plain char could be negative for an accented
  // letter.
  const unsigned char* x = reinterpret_cast<const unsigned char*>(tips_res.tip_type(ta).name);
  const unsigned char* y = reinterpret_cast<const unsigned char*>(tips_res.tip_type(tb).name);
  // The end of the first name stops the loop; a shorter second name stops it because its zero byte
  // differs. A name that is the beginning of another therefore sorts before it.
  for (; *x && std::tolower(*x) == std::tolower(*y); ++x, ++y) {
  }
  return std::tolower(*x) - std::tolower(*y);
}

// A position without an element reads as 0, which the callers treat as no type or no tip.
std::int16_t read_id(const DynArray& list, std::int32_t position) {
  const void* element = list.item(position);
  std::int16_t id = 0;
  if (element) std::memcpy(&id, element, sizeof id);
  return id;
}

void add_id(DynArray& list, std::int16_t id) { list.add(&id); }

// The type of an offered tip; 0 for an entry that names no tip of the table.
std::int16_t type_of_tip(std::int16_t tip) { return tip >= 1 && tip <= tips_res.count() ? tips_res.tip(tip).type : 0; }

// The wrap of a 1-based place among n.
std::int16_t wrapped(std::int32_t p, std::int32_t n) {
  // An empty list has no valid place, so the position becomes 0 instead of wrapping to 1.
  if (n <= 0) return 0;
  if (p < 1) return static_cast<std::int16_t>(n);
  if (p > n) return 1;
  return static_cast<std::int16_t>(p);
}

}  // namespace

// The element size has to match the two bytes that read_id copies out and add_id passes in.
TipsPanel::TipsPanel() {
  type_list.init(sizeof(std::int16_t), LIST_GROWTH);
  tip_list.init(sizeof(std::int16_t), LIST_GROWTH);
}

int TipsPanel::init_derived() {
  slide_mode = 3;
  layout = &layout_cpanelin;
  close_button.create(0, 0, &layout_common, "closeU", "CloseD", "closeO", "closeDi", 1, 0, 0, 1, 1);
  close_button.set_tooltip("CloseD");
  // Created with 0 after the picture names, where the other buttons have 1: it stays pressed after
  // a click, and button_input reads that state to choose between opening and closing.
  tips_button.create(0, 0, &layout_cpanelin, "Tips_U", "Tips_D", "Tips_O", "Tips_Di", 0, 0, 0, 1, 1);
  tips_button.set_tooltip("TipsView");
  previous_type_button.create(0, 0, &layout_common, "PrevU", "PrevD", "PrevO", "PrevDi", 1, 0, 0, 1, 1);
  previous_type_button.set_tooltip("TipPrevT");
  next_type_button.create(0, 0, &layout_common, "NextU", "NextD", "NextO", "NextDi", 1, 0, 0, 1, 1);
  next_type_button.set_tooltip("TipNextT");
  previous_tip_button.create(0, 0, &layout_cpanelin, "TLeft_U", "TLeft_D", "TLeft_O", "TLeft_Di", 1, 0, 0, 1, 1);
  previous_tip_button.set_tooltip("TipPrev");
  next_tip_button.create(0, 0, &layout_cpanelin, "TNext_U", "TNext_D", "TNext_O", "TNext_Di", 1, 0, 0, 1, 1);
  next_tip_button.set_tooltip("TipNext");
  type_list.clear();
  tip_list.clear();
  // Forces the first draw of the window to build both lists from the pending tips.
  type_list_stale = tip_list_stale = true;
  layout_window();
  return 1;
}

int TipsPanel::deinit_derived() {
  for (Button* b : {&close_button, &tips_button, &previous_type_button, &next_type_button, &previous_tip_button,
                    &next_tip_button})
    b->release();
  type_list.clear(true);
  tip_list.clear(true);
  if (texture) texture_manager.release(texture);
  // Both places that load the texture test for null, so a later draw can load it again.
  texture = nullptr;
  return 1;
}

void TipsPanel::relayout() {
  for (const ButtonPlace& p : WINDOW_BUTTONS)
    (this->*p.button).move(static_cast<std::int16_t>(x1 + p.x), static_cast<std::int16_t>(y1 + p.y), -1, -1, false);
  tips_button.move(static_cast<std::int16_t>(x1 + 3), static_cast<std::int16_t>(y1 + 2), -1, -1, false);
}

void TipsPanel::layout_window() {
  // Centres the window; on an 800 x 600 screen x1 is (800 - 325) / 2 = 237 and y1 is 190. The
  // right and bottom edges are inclusive, hence x2 = 561 and y2 = 409.
  x1 = home_x = rest_x = static_cast<std::int16_t>((screen_layout.width() - WIDTH) / 2);
  y1 = home_y = rest_y = static_cast<std::int16_t>((screen_layout.height() - HEIGHT) / 2);
  width = WIDTH;
  height = HEIGHT;
  x2 = static_cast<std::int16_t>(x1 + width - 1);
  y2 = static_cast<std::int16_t>(y1 + height - 1);
  // Comes last because the button places are computed from x1 and y1.
  relayout();
}

void TipsPanel::draw_button() {
  if (!button_shown()) {
    tips_button.drawn = 0;  // a button not shown takes no click
    return;
  }
  // The button can appear before the window has been drawn, so it may have to load the shared
  // texture itself.
  if (!texture) texture = texture_manager.load("CPANELIN", TextureManager::LOAD_2D);
  // Overrides the place relayout gave the button inside the window: on 800 x 600 it stands at 757,
  // 516.
  tips_button.move(static_cast<std::int16_t>(screen_layout.width() - BUTTON_FROM_RIGHT),
                   static_cast<std::int16_t>(screen_layout.height() - BUTTON_FROM_BOTTOM), -1, -1, false);
  tips_button.draw();
}

int TipsPanel::button_input(bool handled) {
  if (handled || tips_button.process_input() == 0) return 0;
  // This is the state after the click: pressed in means open, released means close.
  if (tips_button.pressed) {
    layout_window();
    open();
  } else {
    hide();
  }
  return 1;
}

void TipsPanel::open() {
  if (is_open()) return;
  // The announcement is now seen. From here the button stays visible through the type list, which
  // the window fills when it draws.
  new_tips = false;
  // Runs before Panel::show, so this window is not yet open while the other panels are being
  // closed.
  zoo_view.close_panels(false, false);
  Panel::show();
}

void TipsPanel::hide() {
  if (!is_open()) return;
  // The close button also ends up here. Without this the tips button would stay pressed in, and
  // the next click would release it and hide instead of open.
  tips_button.clear_pressed();
  Panel::hide();
}

// Clears both conditions button_shown tests, so the button disappears.
void TipsPanel::reset() {
  new_tips = false;
  type_list.clear();
}

// Cheap to call: no list is touched until the window draws, and the tip list needs no mark because
// build_type_list sets it.
void TipsPanel::mark_tips_offered() {
  type_list_stale = true;
  new_tips = true;
}

// Looks for each type of the table among the pending tips and adds its number at the first match.
// Slots without an entry are passed over.
void TipsPanel::build_type_list() {
  type_list.clear();
  for (std::int16_t t = static_cast<std::int16_t>(tips_res.type_count()); t >= 1; --t)
    for (int slot = 1; slot <= pending_tips.count(); ++slot) {
      const PendingTip* entry = pending_tips.get(slot);
      if (!entry || type_of_tip(entry->tip) != tips_res.tip_type(t).number) continue;
      add_id(type_list, tips_res.tip_type(t).number);
      // One pending tip is enough; without the break a type with three tips would be listed three
      // times.
      break;
    }
  type_list_stale = false;
  type_list.sort(compare_tip_types);
  // The sort may have moved every type, so the old position means nothing and the view returns to
  // the first.
  current_type = type_list.count() > 0 ? 1 : 0;
  tip_list_stale = true;
}

void TipsPanel::build_tip_list() {
  tip_list.clear();
  tip_list_stale = false;
  // No type is on offer, so the tip list stays empty and the counter shows 0 of 0.
  if (current_type == 0) {
    current_tip = 0;
    return;
  }
  const std::int16_t type = type_at(current_type);
  for (int slot = 1; slot <= pending_tips.count(); ++slot) {
    const PendingTip* entry = pending_tips.get(slot);
    if (entry && type_of_tip(entry->tip) == type) add_id(tip_list, entry->tip);
  }
  current_tip = tip_list.count() > 0 ? 1 : 0;
}

std::int16_t TipsPanel::type_at(std::int32_t position) const { return read_id(type_list, position); }
std::int16_t TipsPanel::tip_at(std::int32_t position) const { return read_id(tip_list, position); }

// One step each way with the wrap; a type the running game does not offer
// is stepped over once.
void TipsPanel::step_type(int direction) {
  const std::int32_t n = type_list.count();
  std::int16_t p = wrapped(current_type + direction, n);
  const std::int16_t skipped = game.scenario_number == 0 ? SCENARIO_TYPE : FREE_GAME_TYPE;
  // The second step is not tested again. With three types, going on from place 3 wraps to 1; if
  // that is the skipped type, the step ends at 2. A single type wraps back to itself.
  if (p != 0 && type_at(p) == skipped) p = wrapped(p + direction, n);
  current_type = p;
  // A new type starts at its first tip.
  build_tip_list();
}

void TipsPanel::previous_type() { step_type(-1); }
void TipsPanel::next_type() { step_type(1); }

void TipsPanel::previous_tip() {
  const std::int32_t m = tip_list.count();
  // An empty list leaves the position at 0; otherwise going back from place 1 leads to the last
  // tip.
  if (m > 0) current_tip = static_cast<std::int16_t>(current_tip <= 1 ? m : current_tip - 1);
}

void TipsPanel::next_tip() {
  const std::int32_t m = tip_list.count();
  if (m > 0) current_tip = static_cast<std::int16_t>(current_tip == m ? 1 : current_tip + 1);
}

int TipsPanel::process_input_derived(bool handled) { return window_input(handled); }

int TipsPanel::window_input(bool handled) {
  if (handled) return 1;
  // The first button that reacts ends the chain, so one call carries out one action.
  if (close_button.process_input() > 0)
    hide();
  else if (previous_type_button.process_input() > 0)
    previous_type();
  else if (next_type_button.process_input() > 0)
    next_type();
  else if (previous_tip_button.process_input() > 0)
    previous_tip();
  else if (next_tip_button.process_input() > 0)
    next_tip();
  else
    return 0;
  return 1;
}

void TipsPanel::process_derived() {
  if (!is_open()) return;
  // A single type keeps these enabled, while the tip buttons below need at least two tips.
  for (Button* b : {&previous_type_button, &next_type_button}) type_list.count() > 0 ? b->enable() : b->disable();
  for (Button* b : {&previous_tip_button, &next_tip_button}) tip_list.count() > 1 ? b->enable() : b->disable();
}

const char* TipsPanel::type_label() const {
  const std::int16_t type = current_type != 0 ? type_at(current_type) : 0;
  return type >= 1 && type <= tips_res.type_count() ? tips_res.tip_type(type).name : ALL_TYPES;
}

std::string TipsPanel::counter_text() const {
  const char* label = type_label();
  // The first call just measures. "All tips type 0 of 0" gives 20, so the buffer gets 21
  // characters with room for the terminating zero, and the resize below drops that one again.
  const int n = std::snprintf(nullptr, 0, COUNTER_FORMAT, label, int{current_tip}, int{tip_list.count()});
  std::string text(static_cast<std::size_t>(n > 0 ? n : 0) + 1, '\0');
  std::snprintf(text.data(), text.size(), COUNTER_FORMAT, label, int{current_tip}, int{tip_list.count()});
  text.resize(text.size() - 1);
  return text;
}

int TipsPanel::draw_derived() {
  if (!texture) texture = texture_manager.load("CPANELIN", TextureManager::LOAD_2D);
  // A closed window is still drawn while it slides out.
  if (!is_open() && slide_state == 0) return 1;
  draw_window();
  return 1;
}

void TipsPanel::draw_window() {
  // The type list must come first: building it marks the tip list stale and sets the type the tips
  // are chosen by.
  if (type_list_stale) build_type_list();
  if (tip_list_stale) build_tip_list();
  view_2d.draw_frame(x1, y1, x2, y2, "Tips", layout_cpanelin);
  const char* label = type_label();
  close_button.draw();
  view_2d.draw_part(x1 + 20, y1 + 29, "Bulb", layout_cpanelin);
  font_verdana12_bold_outline.draw_text(x1 + 39, y1 + 35, t_basic.keyed_1(), TIPS_WHITE);
  view_2d.draw_line(x1 + 22, y1 + 55, x1 + 300, y1 + 55, TIPS_WHITE, TIPS_WHITE);
  const std::string counter = counter_text();
  const std::int16_t tip = tip_at(current_tip);
  if (tip >= 1 && tip <= tips_res.count())
    font_verdana10_bold_outline.draw_text_wrapped(x1 + 23, y1 + 65, x1 + 292, y1 + 194,
                                                  tips_res.tip(tip).text, TIPS_WHITE, 0, 1, 1, 1, 2, 0, 1.0f,
                                                  1.0f, 1, -1, HIGHLIGHT);
  // 211 is the room from x1 + 22 to x1 + 233, just short of the previous-tip button at x1 + 236. A
  // wider counter wraps in a box that starts 13 pixels higher.
  if (font_verdana10_bold_outline.text_width(counter.c_str()) <= COUNTER_LINE_WIDTH)
    font_verdana10_bold_outline.draw_text(x1 + 22, y1 + 186, counter.c_str(), COUNTER);
  else
    font_verdana10_bold_outline.draw_text_wrapped(x1 + 22, y1 + 173, x1 + 233, y1 + 203, counter.c_str(), COUNTER);
  previous_tip_button.draw();
  next_tip_button.draw();
  view_2d.draw_frame(x1 + 124, y1 + 31, x1 + 297, y1 + 49, "TxtBgDG", layout_common);
  // The label is centred between the two type buttons, which stand at x1 + 127 and x1 + 277.
  font_verdana_10.draw_text_centred(x1 + 144, y1 + 31, x1 + 277, y1 + 49, label, TIPS_WHITE);
  previous_type_button.draw();
  next_type_button.draw();
}
