// The application-wide resources: loaded by App::start, freed at shut-down.
#include <array>

#include "engine/app/app.h"
#include "engine/app/config.h"
#include "engine/app/resource_hooks.h"
#include "engine/app/sound_hooks.h"
#include "engine/core/code_page_file.h"
#include "engine/core/resource_sets.h"
#include "engine/ui/text_tables.h"

namespace {

constexpr std::array<FontSpec, 10> FONTS = {{
    {"FontTest", 16, 16, 37, 33, 255, 1, 1, 0},
    {"font_verdana_10", 12, 12, 39, 33, 255, 1, 1, 0},
    {"font_verdana_10_bold", 12, 12, 39, 33, 255, 1, 1, 0},
    {"verdana10_bold_outline", 14, 14, 69, 33, 255, 1, 0, 0},
    {"verdana10_bold_outline_shadow", 17, 17, 56, 33, 255, 1, 0, 0},
    {"font_verdana_12", 14, 14, 34, 33, 255, 1, 1, 0},
    {"font_verdana_12_bold", 14, 14, 34, 33, 255, 1, 1, 0},
    {"verdana12_bold_outline", 16, 16, 60, 33, 255, 1, 0, 0},
    {"FUTURA XBLK 20 BOLD SHADOW crop", 28, 28, 26, 33, 57, 1, 1, 0},
    {"large font", 28, 28, 26, 33, 57, 1, 1, 0},
}};

}  // namespace

bool App::load_resources() {
  SoundHooks& sound = sound_hooks();
  sound.open_music_player();
  sound.open_ambient_player();
  sound.open_sound_device();
  apply_code_page_file();  // without the file the default encoding stays
  ResourceHooks& res = resource_hooks();
  load_text_tables();
  for (const FontSpec& font : FONTS) res.init_font(font);
  res.load_help_text("HELP.RES");
  resource_sets.load();
  return true;
}

void App::free_resources() {
  SoundHooks& sound = sound_hooks();
  sound.close_sound_device();
  sound.close_ambient_player();
  sound.close_music_player();
  ResourceHooks& res = resource_hooks();
  resource_sets.release();
  res.free_help_text();
  for (const FontSpec& font : FONTS) res.release_font(font.name);
  free_text_tables();
  save_options();
}

void App::save_options() { config.save_default(); }
