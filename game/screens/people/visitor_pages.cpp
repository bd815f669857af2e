// The visitor view's three pages below the portrait: the profile (what the
// visitor does, its five needs, the animal it came to see), the activity
// log (newest first, with the happiness each brought) and the complaints
// (oldest first, with their seriousness). Read from the visitor every frame.
#include <algorithm>
#include <cstring>
#include <string>

#include "engine/ui/font2d.h"
#include "engine/ui/help_text.h"
#include "engine/ui/interface_layouts.h"
#include "engine/ui/text_tables.h"
#include "engine/ui/view2d.h"
#include "game/data/species_res.h"
#include "game/data/task_desc_res.h"
#include "game/people/opinion_res.h"
#include "game/people/unit_visitor.h"
#include "game/people/visitor_opinion.h"
#include "game/screens/kit/list_bars.h"
#include "game/screens/people/visitor_panel.h"
#include "game/units/unit_name_res.h"

namespace {

constexpr Color VISITOR_PAGES_PAGE_WHITE{255, 255, 255, 255};
constexpr Color VISITOR_PAGES_PAGE_LABEL{232, 216, 78, 255};
constexpr Color VISITOR_PAGES_PAGE_SECOND{255, 204, 0, 255};
constexpr std::int32_t LABEL_WRAP_WIDTH = 58;
constexpr std::int32_t MAX_SERIOUSNESS_ICONS = 10;  // a stripe holds no more

// Ids count from 1. One outside the table, 0 included, gives an empty text, so callers can draw or
// append the result without a check of their own.
const char* subspecies_name(std::int16_t id) {
  return id >= 1 && id <= species_res.subspecies_count() ? species_res.subspecies(id).name : "";
}

// The text of a task's description; empty for an unknown code or the blank
// that stands for none.
std::string task_description(std::int32_t code) {
  // Codes count from 0: with 10 descriptions, 0 to 9 pass and 10 is refused.
  if (code < 0 || code + 1 > task_desc_res.count()) return {};
  std::string text(task_desc_res.for_task(code).text);
  // A text of spaces alone, or of no characters, comes back empty, so callers need only one test.
  if (text.find_first_not_of(' ') == std::string::npos) return {};
  return text;
}

void page_title(std::int32_t x1, std::int32_t y1, const char* title) {
  font_verdana_10.draw_text_centred(x1 + 39, y1 + 240, x1 + 206, y1 + 258, title);
}

void page_label(std::int32_t x, std::int32_t y, const char* text, std::int32_t right) {
  font_verdana_10.draw_text(x, y, text, VISITOR_PAGES_PAGE_LABEL, right, 0, 1, 2, 0, 1.0f, 1.0f, -1, 0, 0,
                            VISITOR_PAGES_PAGE_SECOND);
}

// first_line counts from 1, while the scroll bars count from 0; callers that scroll pass the bar's
// value plus 1.
void page_text_wrapped(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, const char* text,
                       std::int32_t first_line = 1) {
  font_verdana_10.draw_text_wrapped(x1, y1, x2, y2, text, VISITOR_PAGES_PAGE_WHITE, 0, first_line, 1, 1, 2, 0,
                                    1.0f, 1.0f, 0, -1, VISITOR_PAGES_PAGE_SECOND);
}

// Lines the text takes wrapped into the box.
std::int32_t wrapped_lines(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, const char* text) {
  // measure_wrapped hands its results back through the last two arguments; only the total is
  // wanted here.
  std::int32_t first_page = 0, total = 0;
  font_verdana_10.measure_wrapped(x1, y1, x2, y2, text, 0, first_page, total);
  return total;
}

// A label with its tooltip over its extent, the keyed help text as body.
void label_with_tooltip(std::int32_t x, std::int32_t y, std::int32_t right, const std::string& label,
                        const std::string& title, const std::string& body) {
  page_label(x, y, label.c_str(), right);
  const std::int32_t w = std::min<std::int32_t>(font_verdana_10.text_width(label.c_str()), right - x);
  help_text.hover_text(x, y, x + w, y + font_verdana_10.height, title.c_str(), body.c_str());
}

// "Name is now:" within the width: a long name keeps its first name and the
// last name's initial, so the line is never cut.
std::string name_is_now(UnitVisitor& visitor, std::int32_t width) {
  // The whole line is measured, label and name together, because the wording around the name takes
  // up part of the width too.
  std::string line = t_visin.keyed_text("ATTRIB", 1, visitor.display_name());
  // A custom name is returned whole, even when it is wider than the width.
  if (font_verdana_10.text_width(line.c_str()) <= width || visitor.custom_name) return line;
  std::string shortened = unit_name_res.name_text(visitor.first_name);
  const char* last = unit_name_res.name_text(visitor.last_name);
  // A last name "Brown" becomes "B."; an empty one adds nothing, not even the space.
  if (*last) shortened += std::string(" ") + last[0] + ".";
  return t_visin.keyed_text("ATTRIB", 1, shortened.c_str());
}

}  // namespace

// ---- profile ----

void VisitorPanel::set_need_bars() {
  UnitVisitor* visitor = shown_visitor();
  if (!visitor) return;
  // The needs are stored from index 0 but the bars are used from index 1, so bar d shows needs[d -
  // 1].
  const auto needs = needs_of(*visitor);
  for (int d = 1; d <= NEEDS_SHOWN; ++d)
    need_bars[static_cast<std::size_t>(d)].set_range(0, 101, need_bar_value(needs[static_cast<std::size_t>(d - 1)]));
}

void VisitorPanel::draw_profile_page() {
  page_buttons[PROFILE].draw();
  page_title(x1, y1, t_visin.text_19());
  UnitVisitor* visitor = shown_visitor();
  // Without a visitor the page still has its button and title, which are drawn above this check.
  if (shown_id == 0 || !visitor) return;
  // The bars are refreshed just before they are drawn, so they follow the needs from frame to
  // frame.
  set_need_bars();
  // The name is fitted to the same 153 pixels the label is drawn in; change both edges together.
  label_with_tooltip(x1 + 42, y1 + 262, x1 + 195, name_is_now(*visitor, x1 + 195 - (x1 + 42)), t_visin.text_36(),
                     t_visin.keyed_text("ATTRIBH", 1));
  // A visitor may have no order text, and the space then stays blank.
  if (const char* order = visitor->current_order_text()) page_text_wrapped(x1 + 42, y1 + 277, x1 + 212, y1 + 303, order);
  for (int d = 1; d <= NEEDS_SHOWN; ++d) {
    // This step of 31 must match the one in relayout, which places the bars. For d = 1 the frame
    // starts at y1 + 299 and bar 1 at y1 + 300, just inside it.
    const std::int32_t y = y1 + 31 * d;
    // Text 1 of ATTRIB is the name line, so the five needs use texts 2 to 6 and the favourite
    // animal below uses 7.
    const std::string label = t_visin.keyed_text("ATTRIB", d + 1);
    const std::string body = t_visin.keyed_text("ATTRIBH", d + 1);
    // A label wider than 58 pixels is wrapped into a box of that width, begun 5 pixels higher to
    // make room for its lines.
    if (font_verdana_10.text_width(label.c_str()) > LABEL_WRAP_WIDTH) {
      font_verdana_10.draw_text_wrapped(x1 + 42, y + 263, x1 + 100, y + 288, label.c_str(),
                                        VISITOR_PAGES_PAGE_LABEL, 0, 1, 1, 1, 2, 0, 1.0f, 1.0f, 0, -1,
                                        VISITOR_PAGES_PAGE_SECOND);
      help_text.hover_text(x1 + 42, y + 263, x1 + 100, y + 288, label.c_str(), body.c_str());
    } else {
      label_with_tooltip(x1 + 42, y + 268, -1, label, label, body);
    }
    view_2d.draw_frame(x1 + 114, y + 268, x1 + 188, y + 281, "PowerBg", layout_animalin);
    need_bars[static_cast<std::size_t>(d)].draw();
  }
  view_2d.draw_line(x1 + 42, y1 + 446, x1 + 185, y1 + 446, VISITOR_PAGES_PAGE_LABEL,
                    VISITOR_PAGES_PAGE_LABEL);
  const std::string label = t_visin.keyed_text("ATTRIB", 7);
  label_with_tooltip(x1 + 42, y1 + 454, x1 + 195, label, label, t_visin.keyed_text("ATTRIBH", 7));
  page_text_wrapped(x1 + 42, y1 + 469, x1 + 212, y1 + 499, subspecies_name(visitor->favourite_subspecies));
}

// ---- activity log ----

void VisitorPanel::draw_activity_page() {
  view_2d.draw_frame(x1 + 29, y1 + 230, x1 + 181, y1 + 507, "ABg", layout_visitin);
  page_buttons[ACTIVITY].draw();
  page_title(x1, y1, t_visin.text_20());
  UnitVisitor* visitor = shown_visitor();
  int u = 0;
  if (shown_id != 0 && visitor) {
    const auto n = static_cast<std::int32_t>(visitor->diary.size());
    // With 10 entries and 4 rows the maximum is 7; when the entries fit, it is 0. The old value is
    // passed back to keep the scroll position from frame to frame.
    activity_bar.set_range(0, n > log_rows ? n - log_rows + 1 : 0, activity_bar.value);
    const std::int32_t s = activity_bar.value;
    for (std::int32_t p = 1; p <= n && u < ENTRY_BARS; ++p) {
      // Shows the log_rows entries after the scroll value: at s = 2 with 3 rows, p = 3, 4 and 5.
      if (p - s <= 0 || p - s > log_rows) continue;
      // The log is read from its back, so p = 1 is the last entry of the diary.
      const DiaryEntry& entry = visitor->diary[static_cast<std::size_t>(n - p)];
      // Visible entries follow one another without gaps, so u equals the entry's place in the
      // window, and relayout has put bar u beside that place.
      draw_log_entry(entry, p, y1 + LOG_ENTRY * (p - s - 1), u);
      ++u;
    }
  }
  // Bars without an entry are disabled, or activity_input would go on offering them input.
  for (int i = u; i < ENTRY_BARS; ++i) activity_entry_bars[static_cast<std::size_t>(i)].disable();
  activity_bar.draw();
}

// Draws one entry's stripe, icons and texts at the vertical offset y. The stripe's shade depends
// on p, the number in the log, and so stays with the entry while the page scrolls.
void VisitorPanel::draw_log_entry(const DiaryEntry& entry, std::int32_t p, std::int32_t y, int bar) {
  view_2d.draw_frame(x1 + 44, y + 266, x1 + 189, y + 337, p % 2 == 1 ? "ABarDg" : "ABarLg", layout_visitin);
  const std::int32_t k = happy_icons(entry.score);
  for (std::int32_t i = 0; i < k; ++i) view_2d.draw_part(x1 + 48 + 12 * i, y + 269, "i_happy", layout_visitin);
  // Code 0 gets no description, although task_description itself would accept it.
  if (entry.task_code != 0) {
    const std::string description = task_description(entry.task_code);
    if (!description.empty()) page_text_wrapped(x1 + 49, y + 281, x1 + 181, y + 346, description.c_str());
  }
  VScrollBar& detail_bar = activity_entry_bars[static_cast<std::size_t>(bar)];
  // Only an entry about watching an animal has a detail text. Its bar is disabled for other
  // entries because the same bar may have served such an entry before the page was scrolled.
  if (entry.task_code != TASK_WATCH_ANIMAL) {
    detail_bar.disable();
    return;
  }
  // Builds "(name, what)", or "(name)" when the detail code has no description.
  std::string detail = std::string("(") + subspecies_name(entry.subject);
  const std::string what = task_description(entry.detail);
  if (!what.empty()) detail += ", " + what;
  detail += ")";
  // Measured in the same box it is drawn in below; if the two differed, the line count would not
  // match the wrapping on screen.
  const std::int32_t lines = wrapped_lines(x1 + 49, y + 296, x1 + 174, y + 326, detail.c_str());
  detail_bar.set_range(0, activity_detail_maximum(lines), detail_bar.value);
  detail_bar.enable();
  detail_bar.draw();
  page_text_wrapped(x1 + 49, y + 296, x1 + 174, y + 326, detail.c_str(), detail_bar.value + 1);
}

// Returns 1 when a bar used the input. The page's own bar is asked first, then the entries' bars,
// and of those only the enabled ones.
int VisitorPanel::activity_input() {
  if (page != ACTIVITY) return 0;
  if (activity_bar.process_input() != 0) return 1;
  for (VScrollBar& bar : activity_entry_bars)
    if (bar.enabled && bar.process_input() != 0) return 1;
  return 0;
}

// ---- complaints ----

void VisitorPanel::draw_complaints_page() {
  page_buttons[COMPLAINTS].draw();
  page_title(x1, y1, t_visin.text_21());
  UnitVisitor* visitor = shown_visitor();
  int u = 0;
  if (shown_id != 0 && visitor) {
    // Complaints are numbered from 1 in the visitor's list, and j is passed on unchanged, so they
    // appear in the list's own order.
    const std::int32_t n = visitor->opinion_count(OPINION_LIST_COMPLAINTS);
    complaints_bar.set_range(0, n > complaint_rows ? n - complaint_rows + 1 : 0, complaints_bar.value);
    const std::int32_t s = complaints_bar.value;
    for (std::int32_t j = 1; j <= n && u < ENTRY_BARS; ++j) {
      if (j - s <= 0 || j - s > complaint_rows) continue;
      if (draw_complaint(*visitor, j, y1 + COMPLAINT_ENTRY * (j - s - 1), u)) ++u;
    }
  }
  for (int i = u; i < ENTRY_BARS; ++i) complaint_entry_bars[static_cast<std::size_t>(i)].disable();
  complaints_bar.draw();
}

// Draws one complaint and returns whether it had a definition. The stripe comes first, so it shows
// even when there is nothing to write on it.
bool VisitorPanel::draw_complaint(UnitVisitor& visitor, std::int32_t j, std::int32_t y, int bar) {
  view_2d.draw_frame(x1 + 44, y + 266, x1 + 189, y + 337, j % 2 == 1 ? "ABarDg" : "ABarLg", layout_visitin);
  const VisitorOpinion* opinion = visitor.opinion(j, OPINION_LIST_COMPLAINTS);
  const OpinionLevel* definition = opinion ? opinion->definition() : nullptr;
  if (!definition) return false;  // the stripe alone
  // The icon count is the seriousness itself, held to 0 to 10: a 12 draws 10 icons, a negative
  // value none.
  const std::int32_t icons = std::clamp<std::int32_t>(definition->seriousness, 0, MAX_SERIOUSNESS_ICONS);
  for (std::int32_t i = 0; i < icons; ++i) view_2d.draw_part(x1 + 48 + 12 * i, y + 269, "serious", layout_visitin);
  const char* text = opinion->text();
  // The text may be null; an empty one stands in so that it can be measured and drawn like any
  // other.
  if (!text) text = "";
  VScrollBar& text_bar = complaint_entry_bars[static_cast<std::size_t>(bar)];
  const std::int32_t lines = wrapped_lines(x1 + 54, y + 291, x1 + 169, y + 331, text);
  // The maximum follows this frame's line count, as the bar may have served another complaint
  // before. Five lines give 3; up to three lines give 0.
  text_bar.set_range(0, complaint_text_maximum(lines), text_bar.value);
  text_bar.enable();
  text_bar.draw();
  page_text_wrapped(x1 + 54, y + 291, x1 + 169, y + 331, text, text_bar.value + 1);
  return true;
}

// Works as activity_input does, for the complaints page; the page check keeps the bars of a page
// not shown from taking input.
int VisitorPanel::complaints_input() {
  if (page != COMPLAINTS) return 0;
  if (complaints_bar.process_input() != 0) return 1;
  for (VScrollBar& bar : complaint_entry_bars)
    if (bar.enabled && bar.process_input() != 0) return 1;
  return 0;
}
