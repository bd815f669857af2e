// The finance tab's rating page: the zoo's rating and seven of its factors
// as percentages and stars, each beside its weight as plus icons.
#include <algorithm>
#include <cmath>

#include "engine/core/util.h"
#include "engine/ui/font2d.h"
#include "engine/ui/help_text.h"
#include "engine/ui/interface_layouts.h"
#include "engine/ui/text_tables.h"
#include "engine/ui/view2d.h"
#include "game/flow/firm.h"
#include "game/flow/firm_constants.h"
#include "game/flow/game.h"
#include "game/screens/report/report_report_panel.h"
#include "game/screens/report/report_tab.h"

namespace {

constexpr Color RATING_LABEL{232, 216, 78, 255};
constexpr std::int32_t PERCENT = 3;

// A null half means the kind has no half icon, and a null topic means its row shows no tooltip.
// default_x counts from the panel's left edge.
struct IconKind {
  const char* full;
  const char* half;
  std::int32_t default_x, spacing;
  const char* topic;
};

const IconKind* icon_kind(int kind) {
  static constexpr IconKind STARS{"starW", "starH", 336, 14, "ZRRate"};
  static constexpr IconKind CRITICS{"critic", "criticH", 336, 14, nullptr};
  static constexpr IconKind PLUS{"plus", nullptr, 488, 12, "ZRWeig"};
  switch (kind) {
    case ReportReportPanel::ICON_STARS:
      return &STARS;
    case ReportReportPanel::ICON_CRITICS:
      return &CRITICS;
    case ReportReportPanel::ICON_PLUS:
      return &PLUS;
    default:
      return nullptr;
  }
}

// A factor row: its label, the firm's value, the weight setting and the
// row's y (the icons' y three above the label's).
struct FactorRow {
  std::int32_t y;
  // Labels are functions so that the text is looked up at each draw and not when this table is
  // built at start-up.
  const char* (*label)();
  float (*value)(Firm&);
  float FirmConstants::*weight;
};

const FactorRow FACTORS[] = {
    {199, [] { return t_report.text_12(); }, [](Firm& f) { return f.animal_happiness(); },
     &FirmConstants::happiness_weight},
    {219, [] { return t_report.text_13(); }, [](Firm& f) { return f.variety_rating(); },
     &FirmConstants::variety_weight},
    {239, [] { return t_report.text_161(); }, [](Firm& f) { return f.animal_reputation(); },
     &FirmConstants::reputation_weight},
    {279, [] { return t_report.text_110(); }, [](Firm& f) { return f.decor_rating(); },
     &FirmConstants::decor_weight},
    {299, [] { return t_report.text_17(); }, [](Firm& f) { return f.facility_variety_rating(); },
     &FirmConstants::facility_variety_weight},
    {319, [] { return t_report.text_79(); }, [](Firm& f) { return f.hygiene_level(); },
     &FirmConstants::hygiene_weight},
    {359, [] { return t_report.text_15(); }, [](Firm& f) { return f.visitor_satisfaction(); },
     &FirmConstants::satisfaction_weight},
};

struct Heading {
  std::int32_t y;
  const char* (*label)();
};
const Heading HEADINGS[] = {{179, [] { return t_report.text_163(); }},
                            {259, [] { return t_report.text_164(); }},
                            {339, [] { return t_report.text_21(); }}};

// The cast drops the fraction, so 79.9 is shown as 79.
const char* percent_text(float value) { return Util::format_int(static_cast<std::int32_t>(value), PERCENT); }

}  // namespace

void ReportReportPanel::draw_icon_row(std::int32_t y, int kind, float count, bool half, std::int32_t x) {
  const IconKind* k = icon_kind(kind);
  if (!k) return;
  // Zero stands for the default place, so a row cannot be asked to start at the panel's very edge.
  if (x == 0) x = k->default_x;
  // A count past the tab's edge (a weight far above the usual) stops there.
  const std::int32_t room = std::max(0, (REPORT_WIDTH - x) / k->spacing - 1);
  // Only whole icons are counted here: 3.7 gives 3, and a negative count gives none. The room
  // keeps one place spare: 100 pixels at a spacing of 12 hold 100 / 12 - 1 = 7.
  const auto whole = static_cast<std::int32_t>(std::clamp(std::floor(count), 0.0f, static_cast<float>(room)));
  for (std::int32_t i = 0; i < whole; ++i) view_2d.draw_part(x1 + x + k->spacing * i, y1 + y + 3, k->full, layout_reporepo);
  // The half icon takes the place after the last whole one: three stars from 336 at a spacing of
  // 14 put it at 336 + 42 = 378.
  if (half && k->half) view_2d.draw_part(x1 + x + k->spacing * whole, y1 + y + 3, k->half, layout_reporepo);
  // The extra place keeps the tooltip reachable when the count is zero; an empty star row still
  // answers from 336 to 350.
  if (k->topic)
    help_text.hover_topic(x1 + x, y1 + y + 3, x1 + x + (whole + 1) * k->spacing, y1 + y + 18, k->topic);
}

void ReportReportPanel::draw_rating_bars() {
  const InterfaceLayout& l = layout_reporepo;
  view_2d.draw_frame(x1 + 131, y1 + 127, x1 + 545, y1 + 145, "TextBg", l);
  view_2d.draw_frame(x1 + 83, y1 + 156, x1 + 582, y1 + 175, "gtitle", l);
  for (int i = 1; i <= 10; ++i) {
    // Bars 1, 5 and 9 lie at 176, 256 and 336, three pixels above the heading texts. The rest
    // alternate between dark and light by odd and even number.
    const char* part = i == 1 || i == 5 || i == 9 ? "catbar" : i % 2 ? "rtrtDa" : "rtrtLi";
    view_2d.draw_part(x1 + 83, y1 + 156 + 20 * i, part, l);
  }
  Firm* f = firm();
  std::uint8_t half = 0;
  // score_to_stars also fills half, so it runs in a statement of its own. Nested among the
  // arguments of draw_icon_row it could be evaluated after half had been read, as C++ leaves that
  // order open.
  const float stars = Game::score_to_stars(f ? f->zoo_rating() : 0.0f, half);
  draw_icon_row(128, ICON_STARS, stars, half != 0, 405);
  for (const FactorRow& row : FACTORS) {
    const float factor_stars = Game::score_to_stars(f ? row.value(*f) : 0.0f, half);
    // Taking 3 off cancels the 3 that draw_icon_row adds, so the stars of row 199 start at 199,
    // while the pluses below start at 202.
    draw_icon_row(row.y - 3, ICON_STARS, factor_stars, half != 0, 0);
    // The weight is read from the settings through a member pointer, so it shows even without a
    // firm. A fraction is lost: 2.5 gives two pluses.
    draw_icon_row(row.y, ICON_PLUS, firm_constants.*row.weight, false, 0);
  }
}

void ReportReportPanel::draw_rating_texts() {
  Firm* f = firm();
  font_verdana_12_bold.draw_text(x1 + 85, y1 + 88, t_report.text_1());
  font_verdana_12_bold.draw_text(x1 + 139, y1 + 130, t_report.text_2(), RATING_LABEL);
  font_verdana_12_bold.draw_text_right(x1 + 535, y1 + 130, percent_text(f ? f->zoo_rating() : 0.0f));
  font_verdana_10_bold.draw_text(x1 + 91, y1 + 160, t_report.text_18(), RATING_LABEL);
  font_verdana_10_bold.draw_text_centred(x1 + 330, y1 + 156, x1 + 456, y1 + 175, t_report.text_19(), RATING_LABEL);
  font_verdana_10_bold.draw_text_centred(x1 + 456, y1 + 156, x1 + 582, y1 + 175, t_report.text_20(), RATING_LABEL);
  for (const Heading& h : HEADINGS) font_verdana10_bold_outline.draw_text(x1 + 91, y1 + h.y, h.label());
  for (const FactorRow& row : FACTORS) {
    font_verdana_10_bold.draw_text(x1 + 91, y1 + row.y, row.label());
    font_verdana_10_bold.draw_text_right(x1 + 443, y1 + row.y, percent_text(f ? row.value(*f) : 0.0f));
  }
}
