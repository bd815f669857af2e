// The finance tab's comments page: the opinions the zoo's visitors voiced,
// equal ones (same opinion, level and words) merged with a count, the most
// serious first, each with critic icons for its seriousness; the footer
// counts the opinions.
#include <algorithm>
#include <cstring>
#include <string>

#include "engine/core/util.h"
#include "engine/ui/font2d.h"
#include "engine/ui/help_text.h"
#include "engine/ui/interface_layouts.h"
#include "engine/ui/text_tables.h"
#include "engine/ui/view2d.h"
#include "game/flow/firm.h"
#include "game/flow/game.h"
#include "game/people/opinion_res.h"
#include "game/people/visitor_opinion.h"
#include "game/screens/kit/list_bars.h"
#include "game/screens/report/report_report_panel.h"

namespace {

constexpr Color COMMENT_LABEL{232, 216, 78, 255};
// Offsets from x1. WIDE_TEXT is the room between TEXT_X and TEXT_RIGHT (428 - 88); COUNT_X is the
// right edge of the count, not its start.
constexpr std::int32_t TEXT_X = 88, TEXT_RIGHT = 428, WIDE_TEXT = 340, COUNT_X = 480, ICON_X = 496;

// The opinion of an entry with its level's definition; null when either is gone.
const VisitorOpinion* opinion_of(const CommentEntry& e) {
  // An entry holds just the opinion's number, so the record is looked up at each use and may have
  // gone since the list was built.
  const VisitorOpinion* o = opinion_array.get(e.opinion);
  return o && o->definition() ? o : nullptr;
}

bool same_opinion(const VisitorOpinion& a, const VisitorOpinion& b) {
  // The words are compared by content, so equal texts held in different records still match.
  return a.code == b.code && a.level == b.level && std::strcmp(a.text(), b.text()) == 0;
}

std::int16_t clamped_score(std::int32_t value, std::int32_t low) {
  // Both bounds fit 16 bits, so the cast loses nothing.
  return static_cast<std::int16_t>(std::clamp(value, low, 100));
}

}  // namespace

std::int16_t ReportReportPanel::count_opinions() const {
  const Firm* f = firm();
  // Counts every opinion the firm holds, including those that get no line, so the footer can
  // exceed the sum of the rows' counts. The cap keeps the number within 16 bits.
  return f ? static_cast<std::int16_t>(std::min(f->opinion_count(), 32767)) : 0;
}

// Builds the list anew; the draw methods only read comments and opinion_total, and show nothing
// newer until this runs again. The bar is set last because its maximum depends on the merged
// entries, not on the opinions.
void ReportReportPanel::rebuild_comments() {
  opinion_total = count_opinions();
  comments.clear();
  if (const Firm* f = firm()) collect_opinions(*f);
  const auto entries = static_cast<std::int32_t>(comments.size());
  comments_bar.set_max(list_bar_maximum(entries, COMMENT_ROWS));
}

void ReportReportPanel::collect_opinions(const Firm& f) {
  // The firm numbers its opinions from 1, so the last index is included.
  for (int i = 1; i <= f.opinion_count(); ++i) {
    const std::int16_t id = f.opinion(i);
    const VisitorOpinion* o = opinion_array.get(id);
    // An opinion whose record or level is gone has no line.
    if (!o || !o->definition()) continue;
    // Looks for an entry already standing for this opinion. The first one met lends the entry its
    // id, and equal ones after it only raise the count.
    const auto match = std::find_if(comments.begin(), comments.end(), [o](const CommentEntry& e) {
      const VisitorOpinion* held = opinion_array.get(e.opinion);
      return held && same_opinion(*held, *o);
    });
    if (match != comments.end())
      ++match->count;
    else
      comments.push_back({id, 1, 0, 0});
  }
  // A second pass, because the scores need the final counts. A level of seriousness 8 voiced three
  // times gives 24; voiced once it is lifted to 10; 40 voiced three times gives 120 and is held to
  // 100. Criticism may go down to 0.
  for (CommentEntry& e : comments) {
    // No null test is needed: only opinions with a definition were entered in the loop above.
    const OpinionLevel* level = opinion_array.get(e.opinion)->definition();
    e.seriousness = clamped_score(level->seriousness * e.count, 10);
    e.criticism = clamped_score(level->criticism * e.count, 0);
  }
  // Stable, so entries equal in seriousness and count keep the order in which the firm lists them.
  std::stable_sort(comments.begin(), comments.end(), compare_comments);
}

bool ReportReportPanel::compare_comments(const CommentEntry& a, const CommentEntry& b) {
  // Both comparisons are strict, as the sort requires: two equal entries must each give false.
  if (a.seriousness != b.seriousness) return a.seriousness > b.seriousness;
  return a.count > b.count;
}

const CommentEntry* ReportReportPanel::comment_entry(std::int32_t i) const {
  // Entries are numbered from 1, in step with the bar: value 0 puts entry 1 on top. Numbers past
  // either end give null, which callers use to leave rows empty.
  return i >= 1 && i <= static_cast<std::int32_t>(comments.size()) ? &comments[static_cast<std::size_t>(i - 1)]
                                                                    : nullptr;
}

bool ReportReportPanel::comments_scroll_input() { return comments_bar.process_input() != 0; }

// Entry i lies on the list while 0 < i - v <= 10, v the bar's value.
void ReportReportPanel::draw_comment_rows() {
  view_2d.draw_frame(x1 + 75, y1 + 146, x1 + 593, y1 + 361, "PreBg", layout_common);
  view_2d.draw_frame(x1 + 84, y1 + 372, x1 + 581, y1 + 390, "TextBg", layout_reporepo);
  comments_bar.enable();
  comments_bar.draw();
  // With the bar at 3 this draws entries 4 to 13.
  for (std::int32_t i = comments_bar.value + 1; i <= comments_bar.value + COMMENT_ROWS; ++i) {
    const CommentEntry* e = comment_entry(i);
    if (!e || !opinion_of(*e)) continue;
    // Runs from 20 to 200, so the first row's background lies at 132 + 20 = 152.
    const std::int32_t d = 20 * (i - comments_bar.value);
    // The shade follows the entry's number and not its place on screen, so it moves with the entry
    // when the list scrolls.
    view_2d.draw_part(x1 + 80, y1 + 132 + d, i % 2 ? "compDa" : "compLi", layout_reporepo);
    std::uint8_t half = 0;
    // Also sets half, which tells draw_icon_row() whether a half icon is due.
    const float icons = Game::score_to_stars(e->seriousness, half);
    draw_icon_row(133 + d, ICON_CRITICS, icons, half != 0, ICON_X);
  }
}

void ReportReportPanel::draw_comment_texts() {
  font_verdana_12_bold.draw_text(x1 + 85, y1 + 88, t_report.text_43());
  const Font2D& heads = font_verdana_10_bold;
  const struct {
    std::int32_t x;
    const char* text;
    const char* topic;
  } headings[] = {{81, t_report.text_44(), "RComp"}, {501, t_report.text_45(), "RSeri"}};
  for (const auto& h : headings) {
    heads.draw_text(x1 + h.x, y1 + 133, h.text, COMMENT_LABEL);
    // The hover area is as wide as the heading's text in this font, so it follows the length of
    // the text.
    help_text.hover_topic(x1 + h.x, y1 + 133, x1 + h.x + heads.text_width(h.text), y1 + 133 + heads.height, h.topic);
  }
  // The same entries and the same d as in draw_comment_rows(), which keeps each text on its
  // background.
  for (std::int32_t i = comments_bar.value + 1; i <= comments_bar.value + COMMENT_ROWS; ++i) {
    const CommentEntry* e = comment_entry(i);
    if (e) draw_comment_row(*e, 20 * (i - comments_bar.value));
  }
  font_verdana_12_bold.draw_text(x1 + 89, y1 + 375, t_report.text_46(), COMMENT_LABEL);
  font_verdana_12_bold.draw_text_right(x1 + 573, y1 + 375, Util::format_short(opinion_total, 1));
}

void ReportReportPanel::draw_comment_row(const CommentEntry& e, std::int32_t d) {
  const VisitorOpinion* o = opinion_of(e);
  if (!o) return;
  const char* text = o->text();
  font_verdana_10.draw_text(x1 + TEXT_X, y1 + 135 + d, text, OPAQUE_WHITE_COLOUR, x1 + TEXT_RIGHT, 0, 1, 2, 0, 1.0f,
                            1.0f, -1, 1);
  // Only a text wider than its column gets the hover box with the full wording.
  if (font_verdana_10.text_width(text) > WIDE_TEXT)
    help_text.hover_text(x1 + TEXT_X, y1 + 135 + d, x1 + TEXT_RIGHT, y1 + 151 + d, t_report.text_47(), text);
  // Written for single opinions too, as "(X 1)".
  const std::string count = "(X " + std::to_string(e.count) + ")";
  font_verdana_10_bold.draw_text_right(x1 + COUNT_X, y1 + 135 + d, count.c_str(), COMMENT_LABEL);
}
