/*
 * Draws the fixed artwork of a people panel and fills its preview with one framed, animated
 * person. The two drawing functions only read the panel's corners and share no state, while the
 * portrait builder changes the preview's camera and object. It checks the record, frames the
 * camera, has show_person_model make the actor and then dresses that actor in the person's skin.
 */
#include "game/screens/kit/person_panel.h"

#include "engine/model/actor.h"
#include "engine/render/screen_layout.h"
#include "engine/ui/interface_layouts.h"
#include "engine/ui/panel.h"
#include "engine/ui/view2d.h"
#include "game/data/model_human_res.h"
#include "game/people/unit_human.h"
#include "game/screens/kit/panel_preview.h"
#include "game/screens/kit/person_preview.h"

namespace {

constexpr std::int32_t PORTRAIT_IDLE_ACTION = 330;  // "BIG_HEAD_IDLE"

}  // namespace

void draw_person_panel_background(const Panel& panel) {
  const std::int32_t x1 = panel.x1, y1 = panel.y1;
  view_2d.draw_part(x1, y1, "bg01", layout_animalin);
  view_2d.draw_part(x1, y1 + 255, "bg02a", layout_animalin);
  // Mode 0 puts the closing piece straight at 372; otherwise "bg02b" fills the 139 rows from 372
  // to 511 first.
  if (screen_layout.mode() == 0) {
    view_2d.draw_part(x1, y1 + 372, "bg02c", layout_animalin);
  } else {
    view_2d.draw_part(x1, y1 + 372, "bg02b", layout_animalin);
    view_2d.draw_part(x1, y1 + 511, "bg02c", layout_animalin);
  }
  view_2d.draw_part(x1 + 23, y1 + 33, "leaf0", layout_animalin);
  view_2d.draw_part(x1 + 29, panel.y2 - 247, "leafbg", layout_animalin);
}

void draw_person_panel_frames(const Panel& panel) {
  const std::int32_t x1 = panel.x1, y1 = panel.y1;
  view_2d.draw_frame(x1 + 31, y1 + 67, x1 + 156, y1 + 90, "AdTitle", layout_animalin);
  view_2d.draw_frame(x1 + 32, y1 + 84, x1 + 206, y1 + 102, "TextBg", layout_animalin);
  view_2d.draw_frame(x1 + 28, y1 + 106, x1 + 121, y1 + 226, "PreBg", layout_common);
  view_2d.draw_frame(x1 + 35, y1 + 114, x1 + 114, y1 + 218, "InBg", layout_common);
  view_2d.draw_part(x1 + 39, y1 + 240, "PreTitle", layout_animalin);
  // The lower edge hangs on y2, so this frame grows with the panel while the plates above keep
  // fixed offsets.
  view_2d.draw_frame(x1 + 36, y1 + 238, x1 + 211, panel.y2 - 22, "PreBg", layout_common);
  view_2d.draw_part(x1 + 36, y1 + 116, "SBg", layout_staffin);
}

bool build_person_portrait(PanelPreview& preview, const CameraState& stored, std::int16_t look, std::int16_t head,
                           std::int16_t body) {
  // Set before the checks, so a bad record or an unloaded model still leaves the preview with the
  // stored view.
  preview.set_camera(stored);
  if (look < 1 || look > model_human_res.count()) return false;
  const HumanModelRecord& record = model_human_res.record(look);
  Model* model = record.model();
  if (!model) return false;
  preview.set_camera(frame_portrait(stored, *model));
  Actor* actor = show_person_model(preview, record, PORTRAIT_IDLE_ACTION, model);
  if (!actor) return false;
  // Applied last, after show_person_model has painted the materials plain.
  apply_human_skin(actor, look, head, body);
  return true;
}
