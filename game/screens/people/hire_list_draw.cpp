// The applicant list drawn: background and column icons, the groups with
// their header lines and striped applicant rows, the kind menu and the
// filter box.
#include <cstdint>

#include "engine/core/util.h"
#include "engine/render/texture_manager.h"
#include "engine/ui/font2d.h"
#include "engine/ui/help_text.h"
#include "engine/ui/interface_layouts.h"
#include "engine/ui/text_tables.h"
#include "engine/ui/view2d.h"
#include "game/data/human_res.h"
#include "game/data/job_applicant.h"
#include "game/screens/kit/list_bars.h"
#include "game/screens/people/hire_list_panel.h"

namespace {

constexpr Color LIST_WHITE{255, 255, 255, 255};
constexpr Color LIST_LABEL{232, 216, 78, 255};
constexpr Color LIST_SECOND{255, 204, 0, 255};
constexpr std::int32_t SMALL_BAR_WIDTH = 53, SMALL_BAR_HEIGHT = 8;

// A small bar (diligence or overall) at x with its number as tooltip.
void draw_small_bar(std::int32_t x, std::int32_t row_top, float value) {
  // The number in the tooltip is cut to a whole one, so 72.9 reads as 72. The hover area starts at
  // the bar's own corner and is 53 pixels wide, x to x + 52 inclusive.
  draw_value_part(x, row_top + 7, "PowerS", layout_hirein, SMALL_BAR_WIDTH, SMALL_BAR_HEIGHT, value);
  help_text.hover_text(x, row_top + 7, x + 52, row_top + 15, Util::format_int(static_cast<std::int32_t>(value), 1),
                       "");
}

// Disables the button as well as marking it undrawn, so that a place where nothing is shown does
// not react to clicks.
void hide_button(Button& b) {
  b.disable();
  b.drawn = 0;
}

}  // namespace

int HireListPanel::draw_derived() {
  // Both textures are loaded on demand: process_derived drops the list texture some time after
  // closing, and the next draw fetches it again.
  if (!texture) texture = texture_manager.load("HIREIN", TextureManager::LOAD_2D);
  if (!list_texture) list_texture = texture_manager.load("ADOPTIN", TextureManager::LOAD_2D);
  draw_background();
  confirm_button.draw();
  list_bar.draw();
  draw_groups();
  // Comes after the groups because the open menu lies over the rows; the filter box and its arrows
  // follow.
  draw_kind_menu();
  draw_filter_box();
  previous_button.draw();
  next_button.draw();
  return 1;
}

void HireListPanel::draw_background() {
  view_2d.draw_part(x1, y1, "bg0", layout_adoptin);
  // The parts with an explicit right edge end one pixel before the next part begins: "bg1" at x1 +
  // 291 before "bg2" at x1 + 292, "bg3" at x1 + 474 before "bg4" at x1 + 475.
  view_2d.draw_part(x1 + 41, y1, "bg1", layout_adoptin, OPAQUE_WHITE_COLOUR, 0, 0, 0, -1, -1, -1, -1, 0, x1 + 291, y2);
  view_2d.draw_part(x1 + 292, y1, "bg2", layout_adoptin);
  view_2d.draw_part(x1 + 337, y1, "bg3", layout_adoptin, OPAQUE_WHITE_COLOUR, 0, 0, 0, -1, -1, -1, -1, 0, x1 + 474,
                    y2);
  view_2d.draw_part(x1 + 475, y1, "bg4", layout_adoptin);
  view_2d.draw_part(x1 + 27, y1 + 31, "leaf01", layout_adoptin);
  font_verdana12_bold_outline.draw_text(x1 + 24, y1 + 8, t_stafin.text_39(), LIST_WHITE, -1, 0, 1, 2, 0, 1.0f, 1.0f,
                                        -1, 0, 0, LIST_SECOND);
  view_2d.draw_part(x1 + 133, y1 + 37, "ChoseABg", layout_adoptin);
  view_2d.draw_frame(x1 + 32, y1 + 84, x1 + 485, y1 + 324, "choseBg", layout_adoptin);
  font_verdana_10.draw_text_wrapped(x1 + 329, y1 + 46, x1 + 449, y1 + 96, t_stafin.text_10(), LIST_WHITE, 0, 1, 1, 1,
                                    2, 0, 1.0f, 1.0f, 0, -1, LIST_SECOND);
  view_2d.draw_part(x1 + 43, y1 + 88, "staff", layout_hirein);
  view_2d.draw_part(x1 + 206, y1 + 88, "Diligen", layout_hirein);
  view_2d.draw_part(x1 + 299, y1 + 89, "punch", layout_hirein);
  view_2d.draw_part(x1 + 394, y1 + 92, "money", layout_hirein);
}

void HireListPanel::draw_groups() {
  // The bar's value counts lines, not pixels; header_line and the row numbers are in the same
  // unit.
  const std::int32_t scroll = list_bar.value;
  for (int i = FIRST_KIND; i <= LAST_KIND; ++i) {
    ApplicantListGroup& g = groups[static_cast<std::size_t>(i)];
    // A folded group's rows still exist, so their buttons must be hidden here or they would keep
    // the state of the last draw.
    if (g.expanded)
      draw_rows(g, scroll);
    else
      for (auto& r : g.rows) hide_button(r->button);
    draw_header(i, g, scroll);
  }
}

void HireListPanel::draw_rows(ApplicantListGroup& g, std::int32_t scroll) {
  for (std::size_t j = 0; j < g.rows.size(); ++j) {
    ApplicantListRow& r = *g.rows[j];
    const std::int32_t top = y1 + LIST_TOP + LINE_HEIGHT * (static_cast<std::int32_t>(j) + 1 + g.header_line - scroll);
    // Moved before the window test, so hidden rows have current positions too.
    r.button.move(r.button.x1, static_cast<std::int16_t>(top), r.button.x2,
                  static_cast<std::int16_t>(top + LINE_HEIGHT - 1), false);
    if (top < y1 + LIST_TOP || top > y1 + LIST_TOP + LINE_HEIGHT * (SHOWN_LINES - 1)) {
      hide_button(r.button);  // out of the window: neither drawn nor clickable
      continue;
    }
    r.button.set_tooltip("PGB");
    r.button.enable();
    r.button.draw();
    draw_applicant(r, top);
  }
}

void HireListPanel::draw_applicant(const ApplicantListRow& r, std::int32_t top) {
  // The row stores numbers, not a pointer, so the applicant is looked up at each draw. If the
  // lookup fails, the striped bar stays empty.
  const JobApplicant* a = applicant_of(r);
  if (!a) return;
  font_verdana_10.draw_text(x1 + 47, top + 4, a->full_name(), LIST_WHITE, -1, 0, 1, 2, 0, 1.0f, 1.0f, -1, 0, 0,
                            LIST_SECOND);
  font_verdana_10.draw_text(x1 + 411, top + 4, Util::format_short(static_cast<std::int16_t>(a->salary), 2), LIST_WHITE,
                            -1, 0, 1, 2, 0, 1.0f, 1.0f, -1, 0, 0, LIST_SECOND);
  // Either case of the letter counts as male; any other value gets the female picture.
  const bool male = a->gender == 'm' || a->gender == 'M';
  view_2d.draw_part(x1 + 188, top + 2, male ? "MALE_S" : "FEMALE_S", layout_hirein);
  draw_small_bar(x1 + 224, top, a->skills[SKILL_DILIGENCE]);
  draw_small_bar(x1 + 316, top, a->rating());
}

// Puts a group's title on its line and shows one of its two arrow buttons. The two share one
// place, so the one that does not fit the folding state is hidden; otherwise both could answer a
// click there.
void HireListPanel::draw_header(int kind, ApplicantListGroup& g, std::int32_t scroll) {
  const std::int32_t a = g.header_line - scroll;
  const auto top = static_cast<std::int16_t>(y1 + 115 + LINE_HEIGHT * a);
  for (Button* b : {&g.expand_button, &g.collapse_button}) b->move(b->x1, top, b->x2, static_cast<std::int16_t>(top + 8), false);
  // An empty group can carry the same line number as its neighbour, because rebuild_list adds a
  // line only for groups with rows. Without the empty test the two titles would be drawn over each
  // other.
  if (a > SHOWN_LINES - 1 || a < 0 || g.rows.empty()) {
    hide_button(g.expand_button);
    hide_button(g.collapse_button);
    return;
  }
  const std::int32_t line_top = y1 + LIST_TOP + LINE_HEIGHT * a;
  view_2d.draw_part(x1 + 37, line_top, "hlBarHe", layout_hirein);
  Button& shown = g.expanded ? g.collapse_button : g.expand_button;
  hide_button(g.expanded ? g.expand_button : g.collapse_button);
  shown.enable();
  shown.draw();
  const char* name = kind <= human_res.count() ? human_res.record(kind).name : "";
  font_verdana_10.draw_text(x1 + 47, y1 + 113 + LINE_HEIGHT * a, name, LIST_LABEL, x1 + 206, 0, 1, 2, 0, 1.0f, 1.0f,
                            -1, 0, 0, LIST_SECOND);
  font_verdana_10.draw_text_centred(x1 + 211, line_top, x1 + 294, line_top + 20, t_stafin.text_7(), LIST_LABEL);
  font_verdana_10.draw_text_centred(x1 + 294, line_top, x1 + 393, line_top + 20, t_stafin.text_8(), LIST_LABEL);
  font_verdana_10.draw_text(x1 + 411, y1 + 113 + LINE_HEIGHT * a, t_stafin.text_40(), LIST_LABEL, -1, 0, 1, 2, 0,
                            1.0f, 1.0f, -1, 0, 0, LIST_SECOND);
}

// Lays out the open menu's entries from the scroll value, and hides entries and bar when it is
// closed.
void HireListPanel::draw_kind_menu() {
  const auto n = static_cast<std::int32_t>(menu_entries.size());
  if (!menu_open) {
    for (auto& entry : menu_entries) hide_button(*entry);
    menu_bar.drawn = 0;
    return;
  }
  // A short list gets a frame that fits its entries; from MENU_SHOWN entries on, the frame keeps
  // its full height.
  const std::int32_t bottom = n < MENU_SHOWN ? y1 + 82 + MENU_ROW * n : y1 + 205;
  view_2d.draw_frame(x1 + 34, y1 + 72, x1 + 223, bottom, "screen", layout_common);
  const std::int32_t s = menu_bar.value;
  for (std::int32_t e = 1; e <= n; ++e) {
    Button& entry = *menu_entries[static_cast<std::size_t>(e - 1)];
    // Entries count from 1 here, so with a scroll of 0 the first top is y1 + 56 + MENU_ROW. Each
    // scroll step moves the entries up by one MENU_ROW.
    const std::int32_t top = y1 + 56 + MENU_ROW * (e - s);
    entry.move(entry.x1, static_cast<std::int16_t>(top), entry.x2, static_cast<std::int16_t>(top + 20), false);
    // Entries whose top leaves the range y1 + 77 to y1 + 182 are hidden, so they cannot be clicked
    // outside the frame.
    if (top < y1 + 77 || top > y1 + 182) {
      hide_button(entry);
      continue;
    }
    entry.enable();
    entry.draw();
  }
  if (n > MENU_SHOWN)
    menu_bar.draw();
  else
    menu_bar.drawn = 0;
}

void HireListPanel::draw_filter_box() {
  view_2d.draw_frame(x1 + 35, y1 + 61, x1 + 223, y1 + 79, "TextBg", layout_adoptin);
  help_text.hover_topic(x1 + 51, y1 + 61, x1 + 207, y1 + 79, "HList");
  // Filter 0 means all kinds and shows the same text as the menu's entry for it. A kind beyond the
  // table shows an empty text rather than reading past the records.
  const char* shown = kind_filter == 0                    ? t_stafin.text_41()
                      : kind_filter <= human_res.count() ? human_res.record(kind_filter).name
                                                          : "";
  font_verdana_10_bold.draw_text_centred(x1 + 45, y1 + 61, x1 + 213, y1 + 79, shown, LIST_LABEL);
}
