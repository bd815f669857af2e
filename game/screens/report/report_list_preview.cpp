// The list tab's chosen animal: the box with its species and sex on pages 1
// and 2, and the small 3-D preview of it walking on the spot, seen from the
// tab's own camera at a height that fits the animal's size.
#include "engine/ui/font2d.h"
#include "engine/ui/interface_layouts.h"
#include "engine/ui/text_tables.h"
#include "engine/ui/view2d.h"
#include "game/animals/unit_animal.h"
#include "game/data/species_res.h"
#include "game/objects/game_object.h"
#include "game/screens/kit/animal_preview.h"
#include "game/screens/report/report_list_panel.h"
#include "game/units/unit_array.h"

namespace {

constexpr Color REPORT_LIST_PREVIEW_LABEL{232, 216, 78, 255};

// Places inside the tab.
constexpr std::int32_t FRAME_X1 = 397, FRAME_Y1 = 99, FRAME_X2 = 587, FRAME_Y2 = 221;
constexpr std::int32_t INNER_X1 = 407, INNER_Y1 = 108, INNER_X2 = 576, INNER_Y2 = 210;
constexpr std::int32_t GROUND_X = 408, GROUND_Y = 109;
constexpr std::int32_t REPORT_LIST_PREVIEW_LABEL_X = 415, LABEL_RIGHT = 484, VALUE_X = 485, VALUE_RIGHT = 587;
constexpr std::int32_t SPECIES_Y = 235, SEX_Y = 255, SEX_ICON_X = 527, SEX_ICON_Y = 253;

}  // namespace

UnitAnimal* ReportListPanel::previewed_animal() const {
  Unit* unit = unit_array.get(preview_unit);
  return unit ? unit->as_animal() : nullptr;
}

void ReportListPanel::clear_preview() { remove_preview_object(preview_object); }

// The scene starts empty in one white ambient light.
void ReportListPanel::reset_preview_scene() {
  clear_preview();
  preview.set_lights(PanelPreview::AMBIENT_ONLY);
}

void ReportListPanel::update_preview() {
  clear_preview();
  if (!is_open() || (page != PAGE_STARS && page != PAGE_RANKING)) return;
  if ((page == PAGE_STARS ? star_row : ranking_row) == 0) return;
  UnitAnimal* animal = previewed_animal();
  if (!animal) return;
  float d = 0.0f;
  preview_object = add_walking_animal(preview.scene, *animal, d);
  if (!preview_object) return;
  // The tab's camera keeps its heading and distance; only the height follows the animal.
  CameraState camera = preview_camera;
  camera.focus.z = ANIMAL_LOOK_HEIGHT * d;
  preview.set_camera(camera);
}

void ReportListPanel::render_preview() {
  if (page != PAGE_STARS && page != PAGE_RANKING) return;
  preview.render(is_open(), slide_state != 0, false);
}

void ReportListPanel::draw_animal_box_frames() {
  view_2d.draw_frame(x1 + FRAME_X1, y1 + FRAME_Y1, x1 + FRAME_X2, y1 + FRAME_Y2, "PreBg", layout_common);
  view_2d.draw_frame(x1 + INNER_X1, y1 + INNER_Y1, x1 + INNER_X2, y1 + INNER_Y2, "InBg", layout_common);
  view_2d.draw_part(x1 + GROUND_X, y1 + GROUND_Y, "SABg", layout_repolist);
}

void ReportListPanel::draw_animal_box_texts() {
  font_verdana_10_bold.draw_text(x1 + REPORT_LIST_PREVIEW_LABEL_X, y1 + SPECIES_Y, t_report.text(114),
                                 REPORT_LIST_PREVIEW_LABEL, x1 + LABEL_RIGHT);
  font_verdana_10_bold.draw_text(x1 + REPORT_LIST_PREVIEW_LABEL_X, y1 + SEX_Y, t_report.text(115),
                                 REPORT_LIST_PREVIEW_LABEL, x1 + LABEL_RIGHT);
  UnitAnimal* animal = previewed_animal();
  if (!animal) return;
  const std::int16_t s = animal->subspecies();
  if (s >= 1 && s <= species_res.subspecies_count())
    font_verdana_10_bold.draw_text(x1 + VALUE_X, y1 + SPECIES_Y, species_res.subspecies(s).name,
                                   OPAQUE_WHITE_COLOUR, x1 + VALUE_RIGHT);
  const bool male = animal->sex() == 'M';
  font_verdana_10_bold.draw_text(x1 + VALUE_X, y1 + SEX_Y, t_report.text(male ? 117 : 118), OPAQUE_WHITE_COLOUR,
                                 x1 + VALUE_RIGHT);
  view_2d.draw_part(x1 + SEX_ICON_X, y1 + SEX_ICON_Y, male ? "MaleL" : "FemaleL", layout_repolist);
}
