#pragma once
// The ordered-render collector a view can own. Only the frame brackets the
// view calls are here.
class RenderOrder {
 public:
  void begin() {}
  void end() {}
};
