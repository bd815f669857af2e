#pragma once
// The birds and butterflies flying over a zoo. A flock holds groups of boids
// that fly inside the flock's box: a butterfly flock hovers over a small
// area around the item that brought it, a bird flock covers the whole map
// high above the ground. A flock is made from a named script of
// RESOURCE\FLOCK.RES; the steering constants of each kind come from the
// game-play settings. Flocks are not saved: after a saved game is read the
// items add them again.
//
// flock.cpp: building, groups and the step; flock_script.cpp: the script and
// the kind settings; flock_actors.cpp: actors, show and hide, terrain changes.
#include <cstdint>
#include <vector>

#include "engine/render/math_types.h"

class Boid;
class Scene;
class Sector;
class TextReader;
class Zoo;

// One group of a flock: its members are chained through their links.
class FlockGroup {
 public:
  explicit FlockGroup(std::int16_t flock) : flock_id(flock) {}

  // Appends the boid at the end of the chain and counts it.
  void add(Boid* boid);
  // Unlinks it (the first member moves on when it is the first).
  void remove(Boid* boid);
  // Every member of the chain takes one step.
  void update();

  std::int16_t flock_id = 0;
  std::int32_t index = 0;  // 1-based position in the flock's group list
  std::int32_t member_count = 0;
  Boid* first_member = nullptr;
};

class Flock {
 public:
  static constexpr std::int16_t BUTTERFLIES = 0, BIRDS = 1;
  static constexpr const char* ARCHIVE = "RESOURCE\\FLOCK.RES";
  // The bird sector floats this far above the box floor, this high.
  static constexpr float BIRD_SECTOR_LIFT = 320.0f;
  static constexpr float BIRD_SECTOR_HEIGHT = 160.0f;

  Flock() = default;
  ~Flock() { release(); }
  Flock(const Flock&) = delete;
  Flock& operator=(const Flock&) = delete;

  // Reads the script (a missing one is fatal) and places the box over the
  // cell rectangle, clamped to the map. Groups come with add_group.
  void init(std::int16_t zoo_id, int x1, int y1, int x2, int y2, float height, const char* script_name,
            Scene* scene);
  // Fills the fields the script names; the kind settings come with TYPE.
  void parse_script(TextReader& reader);
  void read_kind_settings(const char* kind_text);
  // Finds the script by its whole entry name without regard to case and
  // parses it; a missing script is fatal.
  void load_script(const char* script_name);

  // A group of n members, unless more groups are asked for than MAXFLOCK
  // keeps; the request is counted either way so that removals balance.
  void add_group(int n);
  // Removes the group at that 1-based index once the requests fall below MAXFLOCK.
  void remove_group(std::int32_t g);

  // 1 shows the flock (actors come with the next update), 0 hides it.
  void set_mode(std::uint8_t mode);
  // One step while shown: actors for members without one, then every group.
  void update();
  void create_actors();
  // The terrain heights changed in that cell rectangle.
  void on_terrain_changed(int x1, int y1, int x2, int y2);
  // Frees groups, members and the own sector. Safe to repeat.
  void release();

  // 1-based access; null outside the lists.
  Boid* member(std::int32_t i) const;
  std::int32_t member_count() const { return static_cast<std::int32_t>(members.size()); }
  FlockGroup* group(std::int32_t i) const;
  std::int32_t group_count() const { return static_cast<std::int32_t>(groups.size()); }
  Zoo* owner_zoo() const;

  std::int16_t id = 0;
  std::int16_t kind = BUTTERFLIES;
  std::int16_t zoo = 0;
  Scene* scene = nullptr;
  Sector* sector = nullptr;  // the bird flock's own; null until its first actor
  std::uint8_t shown = 0;
  float max_speed = 0.0f;
  float min_urgency = 0.0f;
  float max_urgency = 0.0f;
  float max_change = 0.0f;
  float desired_speed = 0.0f;
  float keep_away_distance = 0.0f;
  float separation = 0.0f;
  float perception_range = 0.0f;
  std::uint8_t use_truth = 0;
  std::uint8_t react_to_enemies = 0;
  std::int16_t width = 0, height = 0;
  std::int16_t group_number = 0;
  std::int16_t group_size = 0;
  std::int16_t group_requests = 0;
  Vector box_min, box_max;
  std::vector<Boid*> members;
  std::vector<FlockGroup*> groups;

 private:
  // The members of group g, last to first, and then the group itself.
  void free_group_at(std::int32_t g);
  // Drops the member at the 1-based position; later members move up.
  void free_member_at(std::int32_t i);
  void renumber_members();
  void remove_own_sector();
  Sector* sector_for(const Boid& boid);
  void give_actor(Boid& boid, std::int16_t model);
};

// False for the item kind codes that bring no bird flock: 2, 9 to 12, 24 to 31.
bool item_class_has_flock(std::int32_t kind_code);
