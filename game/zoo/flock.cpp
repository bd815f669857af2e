/*
 * Builds flocks, adds and removes their groups, steps them and frees them. The flock owns every
 * boid through members and every group through groups, while a group only chains its boids by
 * their links. Groups and members carry their 1-based list positions, which must be renumbered
 * after a removal. A flock is set up by init, gets its boids from add_group, and then moves with
 * update.
 */
#include "game/zoo/flock.h"

#include <algorithm>

#include "game/data/game_play_res.h"
#include "game/zoo/boid.h"
#include "game/zoo/zoo.h"
#include "game/zoo/zoo_array.h"

// --- groups of boids ---

void FlockGroup::add(Boid* boid) {
  if (first_member == nullptr) {
    first_member = boid;
  } else {
    // The chain is walked to its end. The new boid's own next link is not cleared, so it must
    // arrive without one.
    Boid* last = first_member;
    while (last->next()) last = last->next();
    last->set_next(boid);
    boid->set_prev(last);
  }
  ++member_count;
}

void FlockGroup::remove(Boid* boid) {
  // The next link is read before unlink takes the boid out of the chain.
  if (boid == first_member) first_member = boid->next();
  boid->unlink();
  --member_count;
}

void FlockGroup::update() {
  // The next link is read after the step, so a step must not free its own boid.
  for (Boid* b = first_member; b; b = b->next()) b->update(static_cast<std::int16_t>(index), first_member);
}

bool item_class_has_flock(std::int32_t kind_code) {
  if (kind_code == 2 || (kind_code >= 9 && kind_code <= 12)) return false;
  return kind_code < 24 || kind_code > 31;
}

// --- building ---

Zoo* Flock::owner_zoo() const { return zoo_array.get(zoo); }

void Flock::init(std::int16_t zoo_id, int x1, int y1, int x2, int y2, float box_height, const char* script_name,
                 Scene* new_scene) {
  // Must precede load_script: release looks at the kind of the flock being replaced to decide
  // about its sector.
  release();
  load_script(script_name);
  scene = new_scene;
  zoo = zoo_id;
  Zoo* z = owner_zoo();
  // Without a usable zoo the script stays loaded but the box is not placed.
  if (z == nullptr || z->width <= 0 || z->height <= 0) return;
  x1 = std::max(x1, 0);
  y1 = std::max(y1, 0);
  x2 = std::min(x2, z->width - 1);
  y2 = std::min(y2, z->height - 1);
  const float average = z->average_corner_z(x1, y1, x2, y2);
  const float highest = z->max_corner_z(x1, y1, x2, y2);
  const float map_x = 32.0f * static_cast<float>(z->width - 1), map_y = 32.0f * static_cast<float>(z->height - 1);
  if (kind == BIRDS) {
    // Birds ignore the rectangle for the box's sides, but its highest corner sets the floor.
    box_min = Vector{0.0f, 0.0f, highest};
    box_max = Vector{map_x, map_y, highest + box_height / 2.0f};
    return;
  }
  // The middle of the rectangle: the centre of a single cell lies on its corner.
  const float cx = 32.0f * static_cast<float>(x1 + x2) / 2.0f, cy = 32.0f * static_cast<float>(y1 + y2) / 2.0f;
  // The sides come from the flock's width and height in cells of 32 units. With x1 = x2 = 5 and
  // width 4, cx is 160 and the box runs from 96 to 224, then is clamped to the map.
  const float half_w = static_cast<float>(width) * 32.0f / 2.0f, half_h = static_cast<float>(height) * 32.0f / 2.0f;
  box_min = Vector{std::max(cx - half_w, 0.0f), std::max(cy - half_h, 0.0f), average};
  box_max = Vector{std::min(cx + half_w, map_x), std::min(cy + half_h, map_y), average + box_height / 2.0f};
}

// --- groups ---

void Flock::add_group(int n) {
  // With MAXFLOCK at 3 a fourth request is counted but makes no group. The first removal then
  // brings the count from 4 to 3 and frees nothing; the next brings it to 2 and frees a group.
  ++group_requests;
  if (group_requests > game_play_res.get_int("FLOCK", "MAXFLOCK")) return;
  FlockGroup* g = new FlockGroup(id);
  groups.push_back(g);
  // Set after the push, so the count is the new group's own position.
  g->index = group_count();
  for (int i = 0; i < n; ++i) {
    Boid* b = new Boid;
    b->init(id, static_cast<std::int16_t>(g->index));
    members.push_back(b);
    b->member_index = member_count();
    g->add(b);
  }
}

void Flock::remove_group(std::int32_t g) {
  --group_requests;
  if (group_requests >= game_play_res.get_int("FLOCK", "MAXFLOCK")) return;
  if (group(g) == nullptr) return;
  free_group_at(g);
  // Positions are indices: the groups after it move up, and their members
  // follow, so that a later group never takes an index still in use.
  for (std::int32_t i = 1; i <= group_count(); ++i) {
    FlockGroup* moved = groups[static_cast<std::size_t>(i - 1)];
    moved->index = i;
    for (Boid* b = moved->first_member; b; b = b->next()) b->group = static_cast<std::int16_t>(i);
  }
}

void Flock::free_group_at(std::int32_t g) {
  FlockGroup* grp = group(g);
  // Runs backwards because free_member_at closes the gap: the positions still to be visited do not
  // shift.
  for (std::int32_t i = member_count(); i >= 1; --i) {
    Boid* b = member(i);
    if (b->group != grp->index) continue;
    // The boid leaves the chain before it is deleted, so no neighbour keeps a link to it.
    grp->remove(b);
    free_member_at(i);
  }
  delete grp;
  groups.erase(groups.begin() + (g - 1));
}

void Flock::free_member_at(std::int32_t i) {
  Boid* b = member(i);
  b->release();
  delete b;
  members.erase(members.begin() + (i - 1));
  renumber_members();
}

void Flock::renumber_members() {
  for (std::size_t i = 0; i < members.size(); ++i) members[i]->member_index = static_cast<std::int32_t>(i + 1);
}

// --- access ---

Boid* Flock::member(std::int32_t i) const {
  return i >= 1 && i <= member_count() ? members[static_cast<std::size_t>(i - 1)] : nullptr;
}

FlockGroup* Flock::group(std::int32_t i) const {
  return i >= 1 && i <= group_count() ? groups[static_cast<std::size_t>(i - 1)] : nullptr;
}

// --- stepping and release ---

void Flock::update() {
  if (!shown) return;
  // Comes first, so that members added since the last step have had their chance of an actor
  // before they move.
  create_actors();
  for (FlockGroup* g : groups) g->update();
}

void Flock::release() {
  for (std::int32_t g = group_count(); g >= 1; --g) {
    FlockGroup* grp = group(g);
    // Links are cleared while all boids still exist, since the members are deleted one by one
    // below.
    for (Boid* b = grp->first_member; b;) {
      Boid* next = b->next();
      b->set_next(nullptr);
      b->set_prev(nullptr);
      b = next;
    }
    delete grp;
  }
  groups.clear();
  for (std::int32_t i = member_count(); i >= 1; --i) {
    Boid* b = member(i);
    b->release();
    delete b;
  }
  members.clear();
  // Only bird flocks have a sector of their own; it goes after the boids have been released.
  if (kind == BIRDS) remove_own_sector();
}
