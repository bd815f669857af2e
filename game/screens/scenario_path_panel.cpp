#include "game/screens/scenario_path_panel.h"

#include "engine/render/screen_layout.h"

ScenarioPathPanel scenario_path_panel;

namespace {

struct PortraitPlace {
  std::int16_t x, y, w, h;
};
// The portrait's rectangle in 800 x 600 and in 1024 x 768.
constexpr PortraitPlace PORTRAIT_PLACES[2] = {{600, 80, 200, 455}, {700, 90, 324, 590}};

}  // namespace

int ScenarioPathPanel::init_derived() {
  const PortraitPlace& p = PORTRAIT_PLACES[screen_layout.mode() == 1 ? 1 : 0];
  int ok = portrait.init_at(p.x, p.y, p.w, p.h);
  // No place yet: their own operations place them when they open.
  for (Panel* member : {static_cast<Panel*>(&preview), static_cast<Panel*>(&introduction),
                        static_cast<Panel*>(&legend)})
    ok &= member->init(-1, -1, 0, 0, 0, 1, 0, 0, 1, 0);
  return ok;
}

int ScenarioPathPanel::deinit_derived() {
  legend.deinit();
  introduction.deinit();
  preview.deinit();
  portrait.deinit();
  return 1;
}
