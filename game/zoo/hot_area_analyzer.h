#pragma once
// The analyser that ranks the zoo's blocks for visitors. Only its life cycle
// exists so far; the scoring and ranking join it with the path code.
class Zoo;

class HotAreaAnalyzer {
 public:
  void init(Zoo& zoo) { zoo_ = &zoo; }
  void process() {}
  void release() { zoo_ = nullptr; }
  Zoo* zoo() const { return zoo_; }

 private:
  Zoo* zoo_ = nullptr;
};
