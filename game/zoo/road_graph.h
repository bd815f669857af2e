#pragma once
// The zoo's road runs and their links. Only its life cycle exists so far; the
// nodes join it with the road network.
class Zoo;

class RoadGraph {
 public:
  void init(Zoo& zoo) { zoo_ = &zoo; }
  void release() { zoo_ = nullptr; }
  Zoo* zoo() const { return zoo_; }

 private:
  Zoo* zoo_ = nullptr;
};
