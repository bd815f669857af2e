#pragma once
// A model instance in a scene. Only what the scene structure keeps of an
// actor is here: its sector or scene and its links in the sector's list.
class Scene;
class Sector;

class Actor {
 public:
  // The sector becomes the given one and the scene that sector's scene.
  void set_sector(Sector* new_sector);
  // No sector; the scene becomes the given one.
  void set_scene(Scene* new_scene);
  Actor* next_in_sector() const { return next; }
  Actor* prev_in_sector() const { return prev; }
  // Leaves the current sector for the given one (nullptr: none).
  static void move_to_sector(Actor* actor, Sector* new_sector);

  Sector* sector = nullptr;
  Scene* scene = nullptr;
  Actor* next = nullptr;  // kept by the sector's list
  Actor* prev = nullptr;
};
