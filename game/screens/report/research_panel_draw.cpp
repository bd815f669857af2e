// The research centre's drawing: the background, the subject rows with their
// property, time and manager, and the filter bar with its list.
#include <algorithm>

#include "engine/app/input.h"
#include "engine/core/util.h"
#include "engine/render/texture_manager.h"
#include "engine/ui/font2d.h"
#include "engine/ui/help_text.h"
#include "engine/ui/interface_layouts.h"
#include "engine/ui/text_tables.h"
#include "engine/ui/view2d.h"
#include "game/data/disease_res.h"
#include "game/data/education_res.h"
#include "game/data/goods_res.h"
#include "game/data/species_res.h"
#include "game/flow/calendar.h"
#include "game/objects/item_res.h"
#include "game/people/unit_manager.h"
#include "game/screens/kit/list_bars.h"
#include "game/screens/report/report_tab.h"
#include "game/screens/report/research_panel.h"

namespace {

constexpr Color CENTRE_WHITE{255, 255, 255, 255};
constexpr Color CENTRE_GROUND{141, 197, 90, 255};
// Each pair is the picture's place in a row: x from the panel's left edge, y from the row's top.
// With {45, 7} the picture lands at x1 + 45, ry + 7.
constexpr ResearchPicturePlaces CENTRE_PICTURES = {{45, 7}, {48, 10}, {50, 7}, {50, 12}, {44, 7}, {44, 2}};
// Full size of a filled bar in pixels: the short one for properties and skills, the long one for
// research time.
constexpr std::int32_t POWER_LENGTH = 69, POWER_HEIGHT = 11, TIME_LENGTH = 120, TIME_HEIGHT = 20;

// Clamps before the cast because converting a float outside the 16-bit range is undefined. 40000
// gives 32767, and 12.9 gives 12 since the cast drops the fraction.
std::int16_t to_s16(float v) { return static_cast<std::int16_t>(std::clamp(v, -32768.0f, 32767.0f)); }

}  // namespace

// Draws from back to front: the background, the title, the visible rows, then the buttons and the
// list bar. The textures load on the first draw, when they are first needed. The filter bar is not
// drawn here but in draw_filter_bar.
int ResearchPanel::draw_derived() {
  if (!texture) texture = texture_manager.load("ReseCent", TextureManager::LOAD_2D);
  load_research_pictures(picture_texture);
  help_text.hover_text(x1, y1, x2, y2, "", "");
  const auto part = [](std::int32_t x, std::int32_t y, const char* name, std::int32_t stretch_to) {
    view_2d.draw_part(x, y, name, layout_resecent, OPAQUE_WHITE_COLOUR, 0, 0, 0, -1, -1, -1, -1, 0, stretch_to, -1);
  };
  // Five pieces side by side make the background. The two stretched ones end one pixel before
  // their neighbour starts: RSBg1 runs to x1 + 292 and RSBg2 begins at x1 + 293.
  part(x1, y1, "RSBg0", -1);
  part(x1 + 42, y1, "RSBg1", x1 + 292);
  part(x1 + 293, y1, "RSBg2", -1);
  part(x1 + 331, y1, "RSBg3", x1 + 619);
  part(x1 + 620, y1, "RSBg4", -1);
  view_2d.draw_frame(x1 + 35, y1 + 62, x1 + 625, y1 + 398, "PreBg", layout_resecent);
  font_verdana12_bold_outline.draw_text(x1 + 25, y1 + 8, t_resear.text_2(), CENTRE_WHITE, x1 + 305);
  // The bar's value is the 1-based number of the top row shown, hence the n - 1 when indexing
  // rows.
  const std::int32_t first = list_bar.value;
  for (std::int32_t k = 0; k < ROWS_SHOWN; ++k) {
    const std::int32_t n = first + k;
    // Ends the loop past the last subject: with 5 rows and a bar value of 5, rows[4] is drawn and
    // n = 6 stops. A value of 0 draws no row at all.
    if (n < 1 || n > static_cast<std::int32_t>(rows.size())) break;
    // Rows are 164 pixels apart, so the first starts at y1 + 69 and the second at y1 + 233.
    draw_row(*rows[static_cast<std::size_t>(n - 1)], static_cast<std::int16_t>(n), x1 + 40, y1 + 69 + 164 * k);
  }
  ok_button.draw();
  back_button.draw();
  close_button.draw();
  list_bar.draw();
  return 1;
}

// Only the frame and the mouse areas use rx; everything else is placed from the panel's x1 through
// X. A change to the rows' left edge therefore has to be made in both.
void ResearchPanel::draw_row(SubjectRow& row, std::int16_t index, std::int32_t rx, std::int32_t ry) {
  const auto X = [this](std::int32_t x) { return x1 + x; };
  const ResearchSubject subject = row.subject();
  help_text.hover_topic(rx, ry, rx + 567, ry + 159, "ReseInfo");
  // The open filter list lies over the rows, so a row does not light up under the mouse while that
  // list is open.
  const char* prefix = research_row_prefix(
      index == selected, !filter_list_open && input.mouse_in_rect(rx, ry, rx + 566, ry + 158), index);
  draw_research_row_frame(rx, ry, prefix, 559, 152);
  view_2d.draw_rect(X(50), ry + 9, X(106), ry + 86, CENTRE_GROUND);
  view_2d.draw_rect(X(367), ry + 9, X(423), ry + 86, CENTRE_GROUND);
  const std::int16_t* place = research_picture_place(CENTRE_PICTURES, subject);
  draw_research_picture(X(place[0]), ry + place[1], subject);
  view_2d.draw_rect(X(367), ry + 12, X(423), ry + 84, CENTRE_GROUND);
  UnitManager* manager = row.manager();
  if (manager) {
    draw_research_portrait(X(361), ry, *manager);
    // Drawn after the portrait so that the mark stays visible on top of it.
    if (at_limit(*manager)) view_2d.draw_part(X(363), ry + 10, "Prohibit", layout_reseprev);
  }
  if (index == selected) font_verdana_12_bold.draw_text(X(50), ry + 135, t_resear.text_48(), CENTRE_WHITE);
  view_2d.draw_part(X(116), ry + 10, "R_Name", layout_resecent);
  font_verdana_12_bold.draw_text_centred(X(145), ry + 10, X(313), ry + 22, subject.name_key(), CENTRE_WHITE);
  if (const char* icon = research_kind_icon(subject)) view_2d.draw_part(X(96), ry + 80, icon, layout_resecent);
  view_2d.draw_line(X(145), ry + 25, X(313), ry + 25, CENTRE_WHITE, CENTRE_WHITE);
  view_2d.draw_line(X(145), ry + 110, X(313), ry + 110, CENTRE_WHITE, CENTRE_WHITE);
  // A subject may have no description; the text box then stays empty. The row's own bar value sets
  // how far the text is scrolled.
  if (const char* text = subject.description())
    font_verdana_10.draw_text_wrapped(X(145), ry + 31, X(313), ry + 105, text, CENTRE_WHITE, 0,
                                      row.description_bar.value);
  // The bar belongs to the row, but the row's slot changes as the list scrolls, so it is moved to
  // the current slot before each draw.
  row.description_bar.move(static_cast<std::int16_t>(X(320)), static_cast<std::int16_t>(ry + 25),
                           static_cast<std::int16_t>(X(330)), static_cast<std::int16_t>(ry + 110));
  row.description_bar.draw();
  draw_property(subject, ry);
  const ResearchProject* project = row.project();
  // The time depends on both who leads the research and what is researched, so neither block
  // appears unless both exist.
  if (manager && project) {
    draw_time(*manager, *project, ry);
    draw_manager(*manager, ry);
  }
  // Like the description bar, the arrows follow the row to its present slot. A row scrolled out of
  // view keeps the places it last had.
  row.next_manager.move(static_cast<std::int16_t>(X(432)), static_cast<std::int16_t>(ry + 44), -1, -1, false);
  row.previous_manager.move(static_cast<std::int16_t>(X(344)), static_cast<std::int16_t>(ry + 44), -1, -1, false);
  row.next_manager.draw();
  row.previous_manager.draw();
}

// Picks the one property that matters for the subject's group and draws its label, value and
// tooltip. Each case checks the id against its table first and draws nothing when it is out of
// range, so no lookup uses a bad id.
void ResearchPanel::draw_property(const ResearchSubject& subject, std::int32_t ry) {
  const auto X = [this](std::int32_t x) { return x1 + x; };
  const auto label = [&](const char* part, std::int32_t x, std::int32_t dy) {
    view_2d.draw_part(X(x), ry + dy, part, layout_resecent);
  };
  // The fill sits two pixels inside its background on the left and top. Its value is a percentage,
  // the scale draw_time also passes.
  const auto bar = [&](float value) {
    view_2d.draw_part(X(180), ry + 122, "PowerBg", layout_resecent);
    draw_value_part(X(182), ry + 124, "Power", layout_resecent, POWER_LENGTH, POWER_HEIGHT, value);
  };
  // The lower edge is fixed at ry + 137, so callers give just the left, top and right edges.
  const auto tip = [&](std::int32_t tx1, std::int32_t ty1, std::int32_t tx2, const char* title, const char* text) {
    help_text.hover_text(X(tx1), ry + ty1, X(tx2), ry + 137, title, text);
  };
  const std::int32_t id = subject.id;
  switch (research_subject_group(subject)) {
    case 0: {  // species: rarity
      if (id < 1 || id > species_res.subspecies_count()) return;
      const Subspecies& s = species_res.subspecies(static_cast<std::int16_t>(id));
      label("Rare", 145, 115);
      bar(s.rarity);
      tip(145, 115, 253, t_resear.text_28(), t_resear.help_1(s.name, s.rarity));
      return;
    }
    case 1: {  // cure: fatal and contagious
      // The record is looked up by an 8-bit id, so ids above 255 are refused: 257 would wrap to 1
      // and show another disease.
      if (id < 1 || id > disease_res.count() || id > 255) return;
      const DiseaseEntry& d = disease_res.record(static_cast<std::uint8_t>(id));
      const bool fatal = (d.flags & DiseaseEntry::FATAL) != 0, contagious = (d.flags & DiseaseEntry::CONTAGIOUS) != 0;
      label("Fatal", 145, 115);
      label("Contagto", 220, 115);
      font_verdana_10_bold.draw_text(X(180), ry + 122, fatal ? t_resear.text_26() : t_resear.text_27(), CENTRE_WHITE);
      font_verdana_10_bold.draw_text(X(270), ry + 122, contagious ? t_resear.text_26() : t_resear.text_27(),
                                     CENTRE_WHITE);
      tip(145, 115, 253, t_resear.text_33(), t_resear.help_2(fatal ? -1 : 0));
      tip(220, 115, 343, t_resear.text_34(), t_resear.help_3(contagious ? -1 : 0));
      return;
    }
    case 2: {  // education: duration
      if (id < 1 || id > education_res.count()) return;
      const std::int16_t duration = education_res.record(static_cast<std::int16_t>(id)).duration;
      label("Duration", 145, 115);
      bar(duration);
      tip(145, 115, 253, t_resear.text_29(), t_resear.help_4(duration));
      return;
    }
    case 6:
    // Both groups share one case because the item's class, not the group, decides between fence
    // strength and decoration.
    case 7: {  // item types: decoration, or a fence's strength
      if (id < 1 || id > item_res.count()) return;
      const ItemType& t = item_res[id];
      const bool fence = t.item_class == ITEM_CLASS_FENCE;
      const std::uint8_t value = fence ? t.physical_resistance : t.decoration;
      label(fence ? "FenceSth" : "Decor", 145, 115);
      bar(value);
      if (fence)
        tip(145, 115, 253, t_resear.text_30(), t_resear.help_6(value));
      else
        tip(145, 115, 253, t_resear.text_31(), t_resear.help_7(value));
      return;
    }
    default: {  // goods: price
      // The default also catches groups that are not goods, so the kind is checked before the id
      // is used on the goods table.
      if (subject.kind != RESEARCH_GOODS || id < 1 || id > goods_res.count()) return;
      const float price = goods_res.record(static_cast<std::int16_t>(id)).price;
      label("Price", 145, 110);
      font_verdana_10_bold.draw_text(X(182), ry + 124, Util::format_money(price, 2), CENTRE_WHITE);
      tip(145, 110, 253, t_resear.text_32(), t_resear.help_5(Util::format_short(to_s16(price), 2)));
      return;
    }
  }
}

void ResearchPanel::draw_time(const UnitManager& manager, const ResearchProject& project, std::int32_t ry) {
  const auto X = [this](std::int32_t x) { return x1 + x; };
  // The estimate assumes the subject's maximum funding with this manager.
  const float t = project.minutes_to_complete(manager, project.subject().max_funding());
  view_2d.draw_part(X(390), ry + 120, "Clock", layout_resecent);
  view_2d.draw_part(X(420), ry + 123, "PowerLBg", layout_resecent);
  // The bar is full from a fifth of the longest time; empty without a time.
  const float share = longest_time > 0.0f && t > 0.0f ? std::clamp(5.0f * t / longest_time, 0.0f, 1.0f) : 0.0f;
  // With a longest time of 1000, a time of 100 gives 5 * 100 / 1000 = 0.5 and a half-full bar;
  // from 200 upwards the bar is full.
  draw_value_part(X(422), ry + 125, "PowerL", layout_resecent, TIME_LENGTH, TIME_HEIGHT, share * 100.0f);
  // Whole months only: the cast drops the rest, so 1.9 months is given as 1.
  const char* months = t > 0.0f ? t_resear.help_12(static_cast<int>(t / Calendar::MONTH_MINUTES)) : "";
  help_text.hover_text(X(420), ry + 123, X(522), ry + 141, t_resear.help_11(), months);
}

void ResearchPanel::draw_manager(UnitManager& manager, std::int32_t ry) {
  const auto X = [this](std::int32_t x) { return x1 + x; };
  view_2d.draw_part(X(455), ry + 10, "H_Name", layout_resecent);
  view_2d.draw_line(X(480), ry + 25, X(595), ry + 25, CENTRE_WHITE, CENTRE_WHITE);
  font_verdana_12_bold.draw_text_centred(X(480), ry + 10, X(595), ry + 22, manager.display_name(), CENTRE_WHITE);
  struct Skill {
    const char* label;
    std::int32_t label_y, bar_y;
    float value;
    const char* title;
    const char* text;
  };
  // The bars use the exact skill value while the tooltips get it cut to a whole number: 72.8 fills
  // 72.8 percent and reads 72.
  const Skill skills[] = {
      {"H_Know", 35, 37, manager.knowledge, t_resear.text_13(), t_resear.help_8(static_cast<int>(manager.knowledge))},
      {"H_Dili", 63, 67, manager.diligence, t_resear.text_14(), t_resear.help_9(static_cast<int>(manager.diligence))},
      {"H_Mora", 93, 97, manager.morale, t_resear.text_15(), t_resear.help_10(static_cast<int>(manager.morale))},
  };
  for (const Skill& s : skills) {
    view_2d.draw_part(X(480), ry + s.label_y, s.label, layout_resecent);
    view_2d.draw_part(X(510), ry + s.bar_y, "PowerBg", layout_resecent);
    draw_value_part(X(512), ry + s.bar_y + 2, "Power", layout_resecent, POWER_LENGTH, POWER_HEIGHT, s.value);
    help_text.hover_text(X(510), ry + s.bar_y, X(583), ry + s.bar_y + 15, s.title, s.text);
  }
}

// Kept apart from draw_derived, so it checks for itself that the panel is open. The list reaches
// from y1 + 49 to y1 + 234 and overlaps the first row, so it has to be drawn after the rows.
void ResearchPanel::draw_filter_bar() {
  if (!is_open()) return;
  draw_research_filter_bar(filter_buttons, filter, x1 + 405, y1 + 40, x1 + 582, y1 + 59);
  if (filter_list_open) draw_research_filter_list(filter_buttons, x1 + 405, y1 + 49, x1 + 583, y1 + 234);
}
