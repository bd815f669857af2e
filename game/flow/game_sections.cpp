// The order of the body's sections and what is done around them: the
// marker before each, the loading screen's step while saving, the game's
// loading flag while the world is read and the owner links after it.
#include <cstdint>
#include <iterator>

#include "engine/core/byte_order.h"
#include "engine/core/file.h"
#include "engine/core/util.h"
#include "game/flow/game.h"
#include "game/flow/save_sections.h"
#include "game/zoo/zoo_file_least.h"

namespace {

struct Section {
  bool (*write)(File&);
  bool (*read)(File&);
};

constexpr Section SECTIONS[] = {
    {write_game_section, read_game_section},
    {write_calendar_section, read_calendar_section},
    {write_app_section, read_app_section},
    {write_groups_section, read_groups_section},
    {write_opinions_section, read_opinions_section},
    {write_firms_section, read_firms_section},
    {write_units_section, read_units_section},
    {write_decorations_section, read_decorations_section},
    {write_zoos_section, read_zoos_section},
    {write_items_section, read_items_section},
    {write_messages_section, read_messages_section},
    {write_message_triggers_section, read_message_triggers_section},
    {write_bubbles_section, read_bubbles_section},
    {write_sales_section, read_sales_section},
    {write_animal_profile_section, read_animal_profile_section},
    {write_player_profile_section, read_player_profile_section},
    {write_zoo_view_section, read_zoo_view_section},
};
constexpr int SECTION_COUNT = static_cast<int>(std::size(SECTIONS));
constexpr int APP_SECTION = 3;
constexpr int UNITS_SECTION = 7;
constexpr int ZOOS_SECTION = 9;

bool write_marker(File& file) {
  std::uint8_t b[4];
  byte_order::put_u32(b, SECTION_MARKER);
  return file.write(b, 4);
}

bool read_marker(File& file) {
  std::uint8_t b[4];
  return file.read(b, 4) && !file.ended_early() && byte_order::get_u32(b) == SECTION_MARKER;
}

int failed_section = 0;

bool read_sections(File& file) {
  int number = 0;
  std::int32_t seed = 0, seed2 = 0;
  for (const Section& section : SECTIONS) {
    ++number;
    failed_section = number;
    if (!read_marker(file) || !section.read(file)) return false;
    // The world is read from here on: area invalidations wait for the end.
    if (number == APP_SECTION) {
      game.loading = 1;
      seed = util.get_seed();
      seed2 = util2.get_seed();
    }
    if (number == UNITS_SECTION) {
      share_party_records();
      if (!visitor_opinion_lists_sound()) return false;
    }
    // The units' places wait for their zoos' maps.
    if (number == ZOOS_SECTION && !units_on_their_maps()) return false;
  }
  failed_section = SECTION_COUNT + 1;
  if (!resolve_owner_links()) return false;
  // What rebuilding the world drew (the flocks) must not move the saved
  // random streams: a loaded game goes on as the saved one would have.
  util.set_seed(seed);
  util2.set_seed(seed2);
  failed_section = 0;
  return true;
}

}  // namespace

bool save_game_sections(File& file) {
  for (const Section& section : SECTIONS) {
    // Draws nothing unless a loading-screen phase was chosen.
    loading_screen_step("");
    if (!write_marker(file) || !section.write(file)) return false;
  }
  return true;
}

bool load_game_sections(File& file) {
  begin_owner_links();
  const bool ok = read_sections(file);
  end_owner_links();
  game.loading = 0;
  return ok;
}

int load_failed_section() { return failed_section; }
