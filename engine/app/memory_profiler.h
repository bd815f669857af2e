#pragma once
// Memory amounts by category as a tree, for a report in kilobytes. The
// application's init is deliberately empty, so in the game every operation
// finds the profiler off and does nothing; `activate` turns it on.
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

class MemoryProfiler {
 public:
  static constexpr std::int32_t CATEGORY_COUNT = 19;

  void init() {}
  void activate();
  void release();
  bool is_initialised() const { return root != nullptr; }

  // Opens the category below the current one.
  void enter(std::int32_t category);
  void leave();
  // Adds to the current category and every category above it.
  void add(std::int64_t bytes);
  bool write_report(std::string_view path) const;

  static const char* category_name(std::int32_t category);

  struct Node {
    std::int32_t category = 0;
    std::int64_t bytes = 0;
    Node* parent = nullptr;
    std::vector<std::unique_ptr<Node>> children;
  };
  std::unique_ptr<Node> root;
  Node* current = nullptr;
};

extern MemoryProfiler memory_profiler;
