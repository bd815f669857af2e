#pragma once
// The floating money read-outs over the map. Not a panel: it starts and
// ends with the other interface objects and draws after the 3-D picture.
// The read-outs themselves come with the animal screens; until then the
// zoo's edits show their costs through ZooEditHooks::show_cost.
class ActionCostDisplay {
 public:
  void init() {}
  void clear() {}
  void draw() {}
};

extern ActionCostDisplay action_cost_display;
