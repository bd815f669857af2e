#pragma once
// The body of a saved game: 17 sections, each preceded by its marker and
// written and read by its own object's code, in one fixed order. Each pair
// returns false at the first failed step; no section records a message of
// its own (the caller of the whole body does).
#include <cstdint>

class File;

constexpr std::uint32_t SECTION_MARKER = 0x2FACEBEE;

bool save_game_sections(File& file);
// Reads into the running program's global objects, which the caller has
// emptied; then resolves the owner links the objects left.
bool load_game_sections(File& file);
// Where the last load stopped: the failing section's number, 18 for the
// owner links, 0 after a load that succeeded.
int load_failed_section();

// 1 the game record and its start species; 2 the calendar; 3 the
// application's speed, clock and random generators.
bool write_game_section(File& file);
bool read_game_section(File& file);
bool write_calendar_section(File& file);
bool read_calendar_section(File& file);
bool write_app_section(File& file);
bool read_app_section(File& file);
// 4 groups; 6 firms.
bool write_groups_section(File& file);
bool read_groups_section(File& file);
bool write_firms_section(File& file);
bool read_firms_section(File& file);
// 5 opinions; 11 messages; 12 the message period flags; 14 goods sales;
// 15 the animal profile; 16 the player profile.
bool write_opinions_section(File& file);
bool read_opinions_section(File& file);
bool write_messages_section(File& file);
bool read_messages_section(File& file);
bool write_message_triggers_section(File& file);
bool read_message_triggers_section(File& file);
bool write_sales_section(File& file);
bool read_sales_section(File& file);
bool write_animal_profile_section(File& file);
bool read_animal_profile_section(File& file);
bool write_player_profile_section(File& file);
bool read_player_profile_section(File& file);
// 7 units.
bool write_units_section(File& file);
bool read_units_section(File& file);
// 8 decorations; 10 items; 13 thought bubbles.
bool write_decorations_section(File& file);
bool read_decorations_section(File& file);
bool write_items_section(File& file);
bool read_items_section(File& file);
bool write_bubbles_section(File& file);
bool read_bubbles_section(File& file);
// 9 zoos.
bool write_zoos_section(File& file);
bool read_zoos_section(File& file);
// 17 the zoo view: camera state and the zoo shown.
bool write_zoo_view_section(File& file);
bool read_zoo_view_section(File& file);

// The owner links objects leave while the body is read: made empty before
// the first section, resolved after the last (false on a link that names
// nothing), dropped in every case.
void begin_owner_links();
bool resolve_owner_links();
void end_owner_links();

// After the units section: the members of each visitor party share their
// leader's party record again.
void share_party_records();
// After the units section: every visitor's complaints hold voiced opinions
// and its remarks pending ones (formed fewer times than their group asks).
// Builds that stored the two lists the other way round wrote saves that
// fail here.
bool visitor_opinion_lists_sound();
// After the zoos section: every unit stands and walks on its zoo's map.
bool units_on_their_maps();
