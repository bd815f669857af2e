/*
 * Runs the panel of one education centre: a scrolling list of education programmes with their
 * figures, and a detail view, topic, that opens over it. show stores the item id and builds one
 * button per programme; after that, process_derived enables the researched ones,
 * process_input_derived passes a click on to topic, and draw_derived places and paints the visible
 * rows. Programme numbers start at 1 and equal the row button's id, so programme n sits at rows[n
 * - 1]. Textures load at the first draw that needs them.
 */
#include "game/screens/report/edu_center_panel.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "engine/app/app.h"
#include "engine/app/input.h"
#include "engine/core/util.h"
#include "engine/render/texture_manager.h"
#include "engine/ui/font2d.h"
#include "engine/ui/help_text.h"
#include "engine/ui/interface_layouts.h"
#include "engine/ui/text_tables.h"
#include "engine/ui/view2d.h"
#include "game/data/education_res.h"
#include "game/data/job_applicant.h"
#include "game/flow/firm_array.h"
#include "game/objects/item_array.h"
#include "game/objects/item_education_center.h"
#include "game/screens/kit/list_bars.h"
#include "game/screens/kit/panel_rect.h"

EduCenterPanel edu_center_panel;

namespace {

constexpr std::uint32_t SLIDE_FROM_LEFT = 1;
constexpr Color WHITE{255, 255, 255, 255};
constexpr Color LABEL{232, 216, 78, 255};
constexpr Color BLACK{0, 0, 0, 255};
constexpr std::int32_t ROWS_X = 37, ROWS_Y = 137, PICTURE_X = 46, PICTURE_DY = 7, VALUE_DY = 35;
constexpr float RESEARCHED = 100.0f;

std::int16_t s16(std::int32_t v) { return static_cast<std::int16_t>(v); }

// The three value columns of a row: where the value is written and the
// tooltip area over its box, from the panel's left edge.
struct ValueColumn {
  // Offsets count from the panel, while draw_row places the same boxes from the row. The first box
  // starts at 62 there, and 62 plus ROWS_X, 37, is the 99 used here, so both sets must move
  // together.
  std::int32_t text_x, hot_x1, hot_x2;
  // Member pointers rather than strings, so the text is fetched from t_educen at each draw.
  const char* (TEducen::*title)() const;  // its tooltip
  const char* (TEducen::*text)() const;
};
constexpr ValueColumn VALUE_COLUMNS[3] = {{104, 99, 149, &TEducen::text_9, &TEducen::text_10},
                                          {169, 164, 199, &TEducen::text_11, &TEducen::text_12},
                                          {229, 224, 259, &TEducen::text_13, &TEducen::text_14}};

// Guards the calls to education_res.record, whose numbers run from 1 to count.
bool programme_exists(std::int32_t p) { return p >= 1 && p <= education_res.count(); }

}  // namespace

// --- the centre panel ---

int EduCenterPanel::init_derived() {
  set_home_rect(*this, X, Y, WIDTH, HEIGHT);
  slide_mode = SLIDE_FROM_LEFT;
  layout = &layout_educenin;
  close_button.create(0, 0, &layout_educenin, "close_U", "close_D", "close_O", "close_Di", 1, 0, 0, 1, 1);
  close_button.set_tooltip("CloseD");
  bar.create_list(0, 0, 0, 0, ROWS_SHOWN, draw_vscroll_skin, 0, 1, 1);
  bar.layout = &layout_educenin;
  // Starts with an empty range; build_rows sets the real one once the buttons exist.
  bar.set_range(1, 0, 1);
  bar.enable_wheel(1);
  rows.clear();
  item_id = 0;
  place_widgets();
  return topic.init();
}

int EduCenterPanel::deinit_derived() {
  topic.deinit();
  clear_rows();
  rows.shrink_to_fit();
  if (pictures) texture_manager.release(pictures);
  // The pointers are cleared because draw_derived takes null as the sign to load a texture again.
  pictures = nullptr;
  if (texture) texture_manager.release(texture);
  texture = nullptr;
  close_button.release();
  bar.release();
  return 1;
}

void EduCenterPanel::place_widgets() {
  close_button.move(s16(x1 + 292), s16(y1 + 3), -1, -1, false);
  bar.move(s16(x1 + 270), s16(y1 + 136), s16(x1 + 280), s16(y1 + 308));
  bar.set_bounds(s16(x1 + 31), s16(y1 + 113), s16(x1 + 287), s16(y1 + 321));
}

void EduCenterPanel::relayout() { place_widgets(); }

void EduCenterPanel::show(std::int32_t item) {
  // Both ids are set before the panel opens, so the list and the detail view refer to the same
  // centre.
  item_id = topic.item_id = item;
  // Rebuilt at each opening, because process_derived drops the rows some time after the panel
  // closes.
  build_rows();
  Panel::show();
}

void EduCenterPanel::hide() {
  topic.hide();
  Panel::hide();
}

void EduCenterPanel::clear_rows() {
  // Each button is released before its object is destroyed by clear. The bar's range is left
  // alone, which last_row_shown allows for.
  for (std::unique_ptr<Button>& b : rows) b->release();
  rows.clear();
}

void EduCenterPanel::build_rows() {
  clear_rows();
  for (std::int32_t i = 1; i <= education_res.count(); ++i) {
    auto row = std::make_unique<Button>();
    row->create_custom(0, 0, ROW_WIDTH - 1, ROW_HEIGHT - 1, draw_row, 1, 0, 0, 1, 1);
    // The id is the programme number, which draw_row and the click handling read back.
    row->set_id(i);
    rows.push_back(std::move(row));
  }
  bar.set_range(1, static_cast<std::int32_t>(rows.size()), 1);
}

ItemEducationCenter* EduCenterPanel::centre(std::int32_t item) {
  Item* it = item_array.get(item);
  return it ? it->as_education_center() : nullptr;
}

bool EduCenterPanel::researched(std::int32_t item, std::int32_t programme) {
  // The range test comes first, so item_firm_research is not asked about a programme that does not
  // exist. Research at 99.9 still counts as unfinished.
  return programme_exists(programme) && item_firm_research(item, RESEARCH_EDUCATION, programme) >= RESEARCHED;
}

std::string EduCenterPanel::row_picture_name(const char* code) {
  // The length is bounded because a code may fill its array without a terminator; such a code,
  // like an empty one, gives no picture.
  const std::size_t n = strnlen(code, sizeof EducationProgramme::code);
  if (n == 0 || n >= sizeof EducationProgramme::code) return "";
  std::string name(code, n);
  // Codes longer than three characters get an s as their third: ABCD becomes ABsD, while ABC stays
  // as it is.
  if (n > 3) name[2] = 's';
  return name;
}

// --- per tick ---

void EduCenterPanel::process_derived() {
  topic.process();
  if (is_open()) {
    // A centre sold or demolished takes its panel with it.
    if (!centre(item_id)) return hide();
    for (std::size_t i = 0; i < rows.size(); ++i) {
      const auto p = static_cast<std::int32_t>(i + 1);
      if (!programme_exists(p)) continue;
      // Checked on each tick, so a row opens up while the panel is showing if its research
      // finishes.
      if (researched(item_id, p))
        rows[i]->enable();
      else
        rows[i]->disable();
    }
    return;
  }
  // After closing, rows and pictures are kept for TEXTURE_KEEP_MS, so a quick reopening need not
  // load the pictures again.
  if (closed_time == 0 || app.real_time_ms - closed_time <= TEXTURE_KEEP_MS) return;
  clear_rows();
  if (pictures) texture_manager.release(pictures);
  pictures = nullptr;
}

// --- input ---

int EduCenterPanel::process_input_derived(bool handled) {
  if (!is_open() || handled) return 0;
  // Comes before the detail view, so the close button works even while topic is open.
  if (close_button.process_input() > 0) {
    hide();
    return 1;
  }
  if (topic.process_input(false)) return 1;
  if (topic.is_open()) return 1;  // the rows wait while the detail is shown
  if (bar.process_input() != 0) return 1;
  // Only the visible rows are asked; the others still have the position of their last draw.
  for (std::int32_t r = first_row_shown(); r >= 1 && r <= last_row_shown(); ++r) {
    Button& row = *rows[static_cast<std::size_t>(r - 1)];
    if (row.process_input() <= 0) continue;
    row.set_pressed();
    topic.show(row.id);
    return 1;
  }
  return 0;
}

// --- drawing ---

std::int32_t EduCenterPanel::first_row_shown() const { return std::min(bar.value, bar.maximum); }

std::int32_t EduCenterPanel::last_row_shown() const {
  // Limited by the real number of buttons as well as by the bar, which keeps rows[r - 1] in range
  // after clear_rows.
  return std::min(first_row_shown() + ROWS_SHOWN - 1, static_cast<std::int32_t>(rows.size()));
}

int EduCenterPanel::draw_derived() {
  ItemEducationCenter* c = centre(item_id);
  if (!texture) texture = texture_manager.load("EDUCENIN", TextureManager::LOAD_2D);
  if (!pictures) pictures = texture_manager.load("EDURES", TextureManager::LOAD_2D);
  draw_background();
  // r is the row in the list and k its place on screen: scrolled to row 4, row 4 is drawn at k =
  // 0.
  for (std::int32_t r = first_row_shown(), k = 0; r >= 1 && r <= last_row_shown(); ++r, ++k) {
    const std::int32_t top = y1 + ROWS_Y + ROW_HEIGHT * k;
    Button& row = *rows[static_cast<std::size_t>(r - 1)];
    // Moving the button here also moves its click area, so input follows the scroll position of
    // the last draw.
    row.move(s16(x1 + ROWS_X), s16(top), -1, -1, false);
    row.draw();
    draw_row_values(row.id, top, c);
  }
  bar.draw();
  close_button.draw();
  // Drawn last so that the detail view lies over the list.
  topic.draw();
  return 1;
}

void EduCenterPanel::draw_background() {
  const std::int32_t bottom = y2;
  view_2d.draw_part(x1 + 26, y1 + 33, "leaf02", layout_educenin);
  view_2d.draw_part(x1, y1, "TBg1_0", layout_educenin);
  // The second and fourth strips get a right edge one pixel before the next strip begins: 209
  // before 210, and 279 before 280.
  view_2d.draw_part(x1 + 41, y1, "TBg1_1", layout_educenin, WHITE, 0, 0, 0, -1, -1, -1, -1, 0, x1 + 209,
                    bottom);
  view_2d.draw_part(x1 + 210, y1, "TBg1_2", layout_educenin);
  view_2d.draw_part(x1 + 257, y1, "TBg1_3", layout_educenin, WHITE, 0, 0, 0, -1, -1, -1, -1, 0, x1 + 279,
                    bottom);
  view_2d.draw_part(x1 + 280, y1, "TBg1_4", layout_educenin);
  font_verdana12_bold_outline.draw_text(x1 + 23, y1 + 8, t_educen.text_1());
  font_verdana12_bold_outline.draw_text_wrapped(x1 + 35, y1 + 53, x1 + 285, y1 + 83, t_educen.text_2());
  font_verdana10_bold_outline.draw_text_wrapped(x1 + 35, y1 + 78, x1 + 285, y1 + 108, t_educen.text_3());
  view_2d.draw_frame(x1 + 31, y1 + 113, x1 + 287, y1 + 321, "PreBg", layout_educenin);
  font_verdana10_bold_outline.draw_text(x1 + 41, y1 + 118, t_educen.text_4());
}

void EduCenterPanel::draw_row_values(std::int32_t programme, std::int32_t top, ItemEducationCenter* c) {
  if (!programme_exists(programme)) return;
  std::string values[3];
  if (researched(item_id, programme)) {
    const EducationProgramme& p = education_res.record(static_cast<std::int16_t>(programme));
    const std::string picture = row_picture_name(p.code);
    if (!picture.empty()) view_2d.draw_part(x1 + PICTURE_X, top + PICTURE_DY, picture.c_str(), layout_edures);
    const std::int32_t* counter = c ? c->topic_counter(programme) : nullptr;
    values[0] = std::to_string(p.duration);
    values[1] = std::to_string(p.education_value);
    // Without a centre or a counter the figure shown is 0.
    values[2] = Util::format_int(counter ? *counter : 0, 1);
  } else {
    // An unresearched programme shows a question mark part and the same text in its three boxes,
    // though draw_row still writes its name.
    view_2d.draw_part(x1 + PICTURE_X, top + PICTURE_DY, "QMark", layout_educenin);
    for (std::string& v : values) v = t_educen.text_6();
  }
  for (int k = 0; k < 3; ++k) {
    const ValueColumn& col = VALUE_COLUMNS[k];
    font_verdana_10_bold.draw_text(x1 + col.text_x, top + VALUE_DY, values[k].c_str(), WHITE);
    help_text.hover_text(x1 + col.hot_x1, top + 33, x1 + col.hot_x2, top + 52, (t_educen.*col.title)(),
                         (t_educen.*col.text)());
  }
}

int EduCenterPanel::draw_row(Button& row) {
  const bool over = input.mouse_in_rect(row.x1, row.y1, row.x2, row.y2);
  const bool odd = row.id % 2 != 0;
  const char *frame = "Di", *box = "Di";
  // Pressed wins over hover, and hover counts only on an enabled row; a disabled row keeps Di.
  // Idle rows alternate: row 3 takes EduDGU and TxtBgDG, row 4 takes EduLGU and TxtBgLG.
  if (row.pressed)
    frame = box = "D";
  else if (row.enabled && over)
    frame = box = "O";
  else if (row.enabled)
    frame = odd ? "DGU" : "LGU", box = odd ? "DG" : "LG";
  const std::int32_t rx = row.x1, ry = row.y1;
  view_2d.draw_frame(rx, ry, row.x2, row.y2, (std::string("Edu") + frame).c_str(), layout_educenin);
  if (programme_exists(row.id)) {
    const bool dark_name = row.pressed || (row.enabled && over);
    font_verdana_10_bold.draw_text(rx + 48, ry + 9,
                                   education_res.record(static_cast<std::int16_t>(row.id)).name,
                                   dark_name ? BLACK : LABEL, rx + 222);
  }
  view_2d.draw_line(rx + 48, ry + 21, rx + 222, ry + 21, WHITE, WHITE);
  view_2d.draw_part(rx + 9, ry + 7, "Di_Bg", layout_educenin, WHITE, 0, 0, 0, -1, -1, -1, -1, 0, rx + 42,
                    ry + 51);
  const std::string boxes = std::string("TxtBg") + box;
  // Must match the tooltip areas in VALUE_COLUMNS, which are these offsets plus ROWS_X.
  for (auto [bx1, bx2] : {std::pair{62, 112}, std::pair{127, 162}, std::pair{187, 222}})
    view_2d.draw_frame(rx + bx1, ry + 33, rx + bx2, ry + 52, boxes.c_str(), layout_educenin);
  view_2d.draw_part(rx + 47, ry + 37, "Clock", layout_educenin);
  view_2d.draw_part(rx + 114, ry + 36, "MoraleS", layout_educenin);
  view_2d.draw_part(rx + 164, ry + 36, "Ppl", layout_educenin);
  return 1;
}
