// The research tab's drawing: the rows with their funding and progress, the
// filter bar, the drop-down list and the description window.
#include <algorithm>
#include <string>

#include "engine/app/input.h"
#include "engine/render/screen_layout.h"
#include "engine/render/texture_manager.h"
#include "engine/ui/font2d.h"
#include "engine/ui/help_text.h"
#include "engine/ui/interface_layouts.h"
#include "engine/ui/text_tables.h"
#include "engine/ui/view2d.h"
#include "game/people/unit_manager.h"
#include "game/screens/kit/list_bars.h"
#include "game/screens/report/report_research_panel.h"
#include "game/screens/report/report_tab.h"
#include "game/screens/report/research_panel.h"

namespace {

// White is used for the text and the thin rules in both the rows and the description window.
constexpr Color RESEARCH_WHITE{255, 255, 255, 255};
constexpr Color PICTURE_GROUND{141, 197, 90, 255};
constexpr const char* CENTRE_TEXTURE = "ReseCent";
// Where a subject's picture sits in a row, from the tab's origin.
constexpr ResearchPicturePlaces TAB_PICTURES = {{145, 7}, {148, 10}, {150, 7}, {150, 12}, {144, 7}, {143, 2}};
// And in the description window, from its corner.
constexpr ResearchPicturePlaces WINDOW_PICTURES = {{22, 34}, {27, 39}, {27, 34}, {27, 39}, {20, 29}, {20, 29}};

}  // namespace

// Redraws the tab from its current state: the frame, up to two rows from the scroll position, the
// buttons, then the filter bar. The drop-down list and the description window are left to
// draw_filter_list and draw_description, which have to run later to lie on top.
int ReportResearchPanel::draw_derived() {
  if (!texture) texture = texture_manager.load(CENTRE_TEXTURE, TextureManager::LOAD_2D);
  load_research_pictures(picture_texture);
  font_verdana_12_bold.draw_text(x1 + 85, y1 + 86, t_resear.text_3(), RESEARCH_WHITE, x1 + 285);
  view_2d.draw_frame(x1 + 135, y1 + 125, x1 + 560, y1 + 335, "PreBg", layout_resecent);
  // The bar's value is the 1-based number of the top row. With 5 rows and a value of 4, k = 0 and
  // 1 draw rows 4 and 5 at y1 + 130 and y1 + 230. With a single row the second pass has n = 2 and
  // stops; an empty list stops at once.
  const std::int32_t first = list_bar.value;
  for (std::int32_t k = 0; k < ROWS_SHOWN; ++k) {
    const std::int32_t n = first + k;
    if (n < 1 || n > static_cast<std::int32_t>(rows.size())) break;
    draw_row(*rows[static_cast<std::size_t>(n - 1)], static_cast<std::int16_t>(n), x1 + 140, y1 + 130 + 100 * k);
  }
  add_button.draw();
  // Worked out anew on each draw, so code that sets or clears the selection need not touch the
  // button.
  remove_button.enabled = selected_row() ? 1 : 0;
  remove_button.draw();
  list_bar.draw();
  draw_research_filter_bar(filter_buttons, filter, x1 + 375, y1 + 100, x1 + 552, y1 + 119);
  return 1;
}

// Horizontal places count from the tab's origin through X, vertical ones from the row's top, since
// the rows differ only in their height on the screen. A row whose manager or project is gone draws
// nothing and leaves its space blank.
void ReportResearchPanel::draw_row(ProjectRow& row, std::int16_t index, std::int32_t rx, std::int32_t ry) {
  UnitManager* manager = row.manager();
  ResearchProject* project = row.project();
  if (!manager || !project) return;
  const ResearchSubject subject = project->subject();
  const auto X = [this](std::int32_t x) { return x1 + x; };
  help_text.hover_topic(rx, ry, rx + 400, ry + 100, "ReseInfo");
  // An open filter list overlaps the rows, so while it is down the pointer does not count as being
  // over one.
  const char* prefix = research_row_prefix(
      index == selected, !filter_list_open && input.mouse_in_rect(rx, ry, rx + 399, ry + 99), index);
  draw_research_row_frame(rx, ry, prefix, 391, 92);
  view_2d.draw_rect(X(150), ry + 10, X(206), ry + 86, PICTURE_GROUND);
  view_2d.draw_rect(X(468), ry + 10, X(524), ry + 86, PICTURE_GROUND);
  // The pair holds x from the tab's origin but y from the row's top, which lets one table serve
  // both row positions.
  const std::int16_t* place = research_picture_place(TAB_PICTURES, subject);
  draw_research_picture(X(place[0]), ry + place[1], subject);
  view_2d.draw_rect(X(468), ry + 12, X(524), ry + 84, PICTURE_GROUND);
  draw_research_portrait(X(462), ry, *manager);
  view_2d.draw_part(X(220), ry + 4, "R_Name", layout_resecent);
  view_2d.draw_line(X(244), ry + 20, X(414), ry + 20, RESEARCH_WHITE, RESEARCH_WHITE);
  font_verdana_10_bold.draw_text_centred(X(244), ry + 4, X(394), ry + 19, subject.name_key(), RESEARCH_WHITE);
  // Has to come before the buttons are drawn, because it shows or hides two of them.
  draw_row_funding(row, *project, ry);
  // The row's buttons are created at 0, 0 and get their place here, following the scroll position.
  // process_row_input then tests them where the last draw put them.
  row.raise_button.move(static_cast<std::int16_t>(X(393)), static_cast<std::int16_t>(ry + 34), -1, -1, false);
  row.lower_button.move(static_cast<std::int16_t>(X(288)), static_cast<std::int16_t>(ry + 34), -1, -1, false);
  row.description_button.move(static_cast<std::int16_t>(X(420)), static_cast<std::int16_t>(ry + 8), -1, -1, false);
  row.raise_button.draw();
  row.lower_button.draw();
  row.description_button.draw();
  view_2d.draw_part(X(252), ry + 60, "progress", layout_resecent);
  view_2d.draw_part(X(286), ry + 65, "powerLBg", layout_resecent);
  draw_value_part(X(287), ry + 66, "powerL", layout_resecent, 120, 20, project->progress);
  if (const char* icon = research_kind_icon(subject)) view_2d.draw_part(X(204), ry + 52, icon, layout_resecent);
  // Rows behind the research centre or the description window give no tooltips of their own.
  if (!research_panel.is_open() && !description_open) draw_row_tooltips(row, *project, ry);
}

// A finished project gets a mark instead of the funding bar and loses both funding buttons. The
// choice is made on each draw, so the row changes over by itself when the research completes.
void ReportResearchPanel::draw_row_funding(ProjectRow& row, const ResearchProject& project, std::int32_t ry) {
  const auto X = [this](std::int32_t x) { return x1 + x; };
  if (project.is_complete()) {
    view_2d.draw_part(X(430), ry + 65, "REnd", layout_resecent);
    help_text.hover_topic(X(430), ry + 65, X(454), ry + 89, "REnd");
    row.raise_button.hide();
    row.lower_button.hide();
    return;
  }
  view_2d.draw_part(X(252), ry + 28, "Fund", layout_resecent);
  view_2d.draw_part(X(286), ry + 32, "FundBar0", layout_resecent);
  // The middle piece is given a right edge of 402, next to the end piece at 403. The amount is
  // centred over the three pieces together, from 286 to 410.
  view_2d.draw_part(X(294), ry + 32, "FundBar1", layout_resecent, OPAQUE_WHITE_COLOUR, 0, 0, 0, -1, -1, -1, -1, 0,
                    X(402), -1);
  view_2d.draw_part(X(403), ry + 32, "FundBar2", layout_resecent);
  font_verdana_10.draw_text_centred(X(286), ry + 32, X(410), ry + 51, report_money_text(project.funding).c_str(),
                                    RESEARCH_WHITE);
  row.raise_button.show();
  row.lower_button.show();
}

void ReportResearchPanel::draw_row_tooltips(const ProjectRow& row, const ResearchProject& project, std::int32_t ry) {
  const auto X = [this](std::int32_t x) { return x1 + x; };
  const ResearchSubject subject = project.subject();
  help_text.hover_text(X(220), ry + 4, X(394), ry + 19, t_resear.text_7(), subject.name_key());
  // A finished project has no funding bar drawn, so its place gets no tooltip either.
  if (!project.is_complete())
    help_text.hover_text(X(252), ry + 28, X(286), ry + 58, t_resear.text_12(),
                         report_money_text(project.funding).c_str());
  std::string progress;
  if (project.is_complete()) {
    progress = t_resear.text_10();
  } else if (const UnitManager* manager = row.manager()) {
    // A project that cannot progress has no time left to show.
    const float months = research_months_left(*manager, project);
    if (months >= 0.0f) progress = t_resear.research_5(months);
  }
  help_text.hover_text(X(252), ry + 60, X(392), ry + 90, t_resear.text_6(), progress.c_str());
}

void ReportResearchPanel::draw_filter_list() {
  // hide leaves filter_list_open as it was, so the flag alone does not prove that the tab is on
  // the screen.
  if (!is_open() || !filter_list_open) return;
  draw_research_filter_list(filter_buttons, x1 + 375, y1 + 109, x1 + 553, y1 + 294);
}

void ReportResearchPanel::draw_description() {
  if (!is_open() || !description_open) return;
  const ProjectRow* row = selected_row();
  const ResearchProject* project = row ? row->project() : nullptr;
  // The selection can be reset, or its project can go, while the window is open. The window then
  // closes itself instead of drawing without a subject.
  if (!project) {
    description_open = 0;
    return;
  }
  if (!texture) texture = texture_manager.load(CENTRE_TEXTURE, TextureManager::LOAD_2D);
  load_research_pictures(picture_texture);
  const ResearchSubject subject = project->subject();
  // Must give the same corner as window_x and window_y, which place the OK button and the scroll
  // bar. On a 1024 x 768 screen it is (1024 - 378) / 2 = 323 and (768 - 183) / 2 = 292.
  const std::int32_t bx = (screen_layout.width() - DESCRIPTION_WIDTH) / 2;
  const std::int32_t by = (screen_layout.height() - DESCRIPTION_HEIGHT) / 2;
  help_text.hover_text(bx, by, bx + DESCRIPTION_WIDTH - 1, by + DESCRIPTION_HEIGHT - 1, "", "");
  view_2d.draw_part(bx + 27, by + 37, "R_G_Bg", layout_resecent, OPAQUE_WHITE_COLOUR, 0, 0, 0, -1, -1, -1, -1, 0,
                    bx + 83, by + 113);
  view_2d.draw_rect(bx + 27, by + 39, bx + 83, by + 111, PICTURE_GROUND);
  const std::int16_t* place = research_picture_place(WINDOW_PICTURES, subject);
  draw_research_picture(bx + place[0], by + place[1], subject);
  // The box pieces come after the picture and its ground and cover the same area, so the order
  // decides what shows.
  view_2d.draw_part(bx, by, "DescBox0", layout_resecent);
  view_2d.draw_part(bx + 89, by, "DescBox1", layout_resecent, OPAQUE_WHITE_COLOUR, 0, 0, 0, -1, -1, -1, -1, 0, bx + 340,
                    -1);
  view_2d.draw_part(bx + 341, by, "DescBox2", layout_resecent);
  view_2d.draw_part(bx + 91, by + 38, "R_Name", layout_resecent);
  font_verdana_12_bold.draw_text_centred(bx + 120, by + 34, bx + 325, by + 46, subject.name_key(), RESEARCH_WHITE);
  view_2d.draw_line(bx + 120, by + 50, bx + 325, by + 50, RESEARCH_WHITE, RESEARCH_WHITE);
  view_2d.draw_line(bx + 120, by + 126, bx + 325, by + 126, RESEARCH_WHITE, RESEARCH_WHITE);
  // The text box must stay equal to the TEXT_ constants that open_description measures with, or
  // the bar's range would not fit the wrapped lines. A subject without a description leaves the
  // box empty.
  if (const char* text = subject.description())
    font_verdana_10.draw_text_wrapped(bx + 120, by + 52, bx + 325, by + 125, text, RESEARCH_WHITE, 0,
                                      description_bar.value);
  if (const char* icon = research_kind_icon(subject)) view_2d.draw_part(bx + 78, by + 90, icon, layout_resecent);
  description_ok.draw();
  description_bar.draw();
}
