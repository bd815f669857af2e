#pragma once
// What a road piece asks of later subsystems when its dirt changes: the
// terrain redraw (the changed-area report) and the firm's hygiene rating.
// They register their versions at start-up; until then nothing happens.
class Firm;
class Zoo;

class RoadHooks {
 public:
  // Change bits of the area report.
  static constexpr int CHANGE_SURFACE = 2;

  virtual ~RoadHooks() = default;
  virtual void invalidate_area(Zoo& /*zoo*/, int /*x1*/, int /*y1*/, int /*x2*/, int /*y2*/, int /*bits*/) {}
  virtual void mark_hygiene_dirty(Firm& /*firm*/) {}
};

RoadHooks& road_hooks();
// nullptr puts the default back.
void set_road_hooks(RoadHooks* hooks);
