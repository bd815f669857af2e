#pragma once
// The spine of the program's life: the one `game` starts the data behind the
// loading screen, opens the main menu over a background zoo, starts free and
// scenario games, watches the goals and the deadline, and tears the world
// down again. Its first 18 bytes go into saved games as they are.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/dyn_array.h"

class GameFile;
class Zoo;

enum : std::uint8_t { GAME_KIND_FREE = 0, GAME_KIND_SCENARIO = 1 };

// The running world while a save is read in its place (game.cpp).
constexpr const char* RESCUE_BODY = "SAVE\\rescue.TMP";

// The parameters of a free game, filled by the free-game panel.
struct FreeGameSetup {
  std::string zoo_name;  // the player's firm name
  std::int32_t funds = 0;
  std::int16_t species_percent = 0;  // of the researchable subspecies, available at once
  std::int16_t entrance_type = 0;    // replaces every entrance item
  std::int16_t wall_type = 0;        // 0 keeps the walls
  std::uint8_t map_size = 0;         // 0 small (100), 1 medium (150), 2 large (200), 3 extra large (250)
  std::string zoo_file;              // a chosen zoo map, or empty for a generated one
  std::uint8_t terrain = 0;          // low 6 bits: laid over a generated map
};

// What a screen asks for: a load or a new game of a kind.
struct GameStartRequest {
  std::uint8_t kind = GAME_KIND_FREE;
  std::int16_t scenario_number = 0;
  std::uint8_t reload_profile = 0;  // 1: the career profile comes back from SAVE\CURRENT.PRF
  std::uint8_t load = 0;            // 1: load the saved game of save_file
  const FreeGameSetup* free_game = nullptr;
  GameFile* save_file = nullptr;  // an entry of game_file_array
};

class Game {
 public:
  static constexpr int RECORD_SIZE = 18;
  static constexpr std::int32_t NO_TIME_LIMIT = 999999;
  static constexpr std::int32_t START_SPECIES_GROW_STEP = 20;

  Game() = default;
  ~Game() = default;
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  void run();
  void init();
  void deinit();

  // The ordered start-up and release; each guarded by its flag.
  void load_resources();
  void load_interface_layouts();
  void load_settings();
  void release_resources();
  void release_interface_layouts();
  void clear_world();
  void end_game();

  void open_main_menu(bool end_running);
  void start_game(const GameStartRequest& request);
  void start_free_game(const FreeGameSetup& setup);
  // False, with an error box and the main menu, when a zoo file of the scenario is not listed.
  bool start_scenario_game(std::int16_t number);
  void help_create_groups(float player_cash, float rival_cash);
  Zoo* help_create_zoo(const char* name, std::int16_t width, std::int16_t height, bool keep_units,
                       const char* firm_name);
  void auto_save();
  std::int32_t deadline_date() const;
  void check_scenario_won();
  void check_time_limit();
  static float score_to_stars(float score, std::uint8_t& half_star);
  void preload_models();
  void set_step_name(const char* text);

  void add_start_species(std::int16_t subspecies);
  std::int16_t start_species(int i) const;
  int start_species_count() const { return start_species_.count(); }
  bool is_start_species(std::int16_t subspecies) const;
  void clear_start_species();

  // The 18-byte record of the saved game.
  void write_record(std::uint8_t* out) const;
  void read_record(const std::uint8_t* in);
  // The start-species list as the saved game keeps it (a DynArray image).
  DynArray& start_species_list() { return start_species_; }

  std::uint8_t kind = GAME_KIND_FREE;
  std::int16_t scenario_number = 0;
  std::int16_t previous_scenario_number = 0;
  std::uint8_t initialised = 0;
  std::uint8_t resources_loaded = 0;
  std::uint8_t layouts_loaded = 0;
  std::uint8_t world_ready = 0;
  // The running world is the main menu's background zoo (not saved).
  std::uint8_t menu_world = 0;
  std::uint8_t settings_loaded = 0;
  std::int32_t time_limit_months = 0;
  std::int8_t result = 0;  // 1 goals met, -1 deadline passed
  std::uint8_t auto_save_pending = 0;
  std::uint8_t loading = 0;
  std::uint8_t reserved = 0;  // always 0

 private:
  void rebuild_all_planes();
  // The zoo view shows the zoo: from the main menu's distance, or turned to
  // the game's entrance (game_show_zoo.cpp).
  void show_zoo(Zoo& zoo, bool main_menu);
  // False, with the message in a box, when the save is refused: the game
  // that was running goes on (from the main menu: the menu again).
  bool load_saved_game(GameFile* save);
  bool refuse_load();
  // The running world as a body of sections, kept while a save is read.
  bool write_rescue_body();
  bool read_rescue_body();
  void apply_free_game_setup(Zoo& zoo, const FreeGameSetup& setup, bool generated);
  void pick_start_species(std::int16_t percent);
  void place_player_character(Zoo& zoo);

  // Subspecies numbers (i16), as the saved game stores them.
  DynArray start_species_{sizeof(std::int16_t), START_SPECIES_GROW_STEP};
};

extern Game game;

// The map name and side of a free game's size code.
std::string free_game_map_name(std::uint8_t map_size, std::int16_t& side);
// An item type's name with its eighth character taken from another's; empty
// when either name is shorter than eight characters.
std::string wall_variant_name(const char* wall_name, const char* chosen_name);
