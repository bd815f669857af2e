#pragma once
// The frame profiler: frame time, and named code sections measured as a call
// tree, averaged over periods of 3000 ms with a 60-frame history per section.
// Times are ticks of the platform's high-resolution counter.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct FrameStatistics;

class Profiler {
 public:
  static constexpr std::int32_t HISTORY_FRAMES = 60;
  static constexpr std::uint32_t AVERAGING_PERIOD_MS = 3000;
  static constexpr std::int32_t NAME_ROWS = 102;
  static constexpr std::int32_t FRAME_LOOP_SECTIONS = 101;

  enum class State { uninitialised, initialising, initialised };

  ~Profiler() { release(); }

  // Sections 1..n (at most NAME_ROWS - 1); section 0 is the root.
  void init(std::int32_t sections);
  void release();
  // Once per frame with the counter ticks since the previous frame.
  void frame_tick(std::uint64_t frame_ticks);
  static std::uint64_t read_counter();
  void calibrate();
  void enter(std::int32_t section);
  void leave(std::int32_t section);
  double ticks_to_ms(std::uint64_t ticks) const;

  // The report file; false when it could not be written.
  bool write_report(std::string_view path);
  // The summary as lines of line_width bytes (each terminated) in the caller's
  // buffer: 0 done, 1 out of lines, 2 a line too long.
  std::int32_t report_lines(char* buffer, std::int32_t line_width, std::int32_t line_count);

  // The renderer hands over its last frame's counters; none gives zeros.
  void set_frame_statistics(const FrameStatistics* statistics) { frame_statistics = statistics; }

  static const char* section_name(std::int32_t section);

  struct CallSite;
  struct Node {
    std::int32_t section = 0;
    std::uint64_t last = 0, accumulated = 0, start = 0, average = 0;
    std::int32_t depth = 0;
    Node* parent = nullptr;
    std::vector<std::unique_ptr<Node>> children;  // in order of creation
    CallSite* site = nullptr;                     // null for the root
  };

  // One section called from one parent section, with its places in the tree.
  struct CallSite {
    std::int32_t section = 0, caller = 0;
    std::vector<Node*> nodes;
  };

  struct Section {
    std::uint64_t last = 0, accumulated = 0, start = 0, average = 0;
    std::int32_t depth = 0;
    std::vector<Node*> nodes;  // its places in the call tree
  };

  State state = State::uninitialised;
  std::int32_t section_count = 0;
  std::int32_t frames = 0;  // since the last average
  std::int32_t history_slot = 0;
  std::uint64_t total_frame_ticks = 0;
  std::uint64_t average_frame_ticks = 0;
  std::uint64_t init_stamp = 0;
  std::uint64_t ticks_per_second = 0;
  std::vector<Section> sections;             // 0..n
  std::vector<std::uint64_t> history_ticks;  // n x 60, section-major from section 1
  std::vector<std::int32_t> history_calls;   // n x 60
  std::unique_ptr<Node> root;
  Node* current = nullptr;
  std::vector<std::unique_ptr<CallSite>> call_sites;  // in order of creation
  std::uint32_t last_average_ms = 0;
  std::uint32_t averaging_period_ms = AVERAGING_PERIOD_MS;

 private:
  bool valid_section(std::int32_t s) const { return s >= 1 && s <= section_count; }
  std::size_t history_index(std::int32_t s, std::int32_t slot) const {
    return static_cast<std::size_t>(s - 1) * HISTORY_FRAMES + static_cast<std::size_t>(slot);
  }
  Node* node_for(std::int32_t section);
  CallSite* call_site(std::int32_t section, std::int32_t caller);
  static void enter_node(Node& node, std::uint64_t now);
  // True when the node's depth returned to 0.
  static bool leave_node(Node& node, std::uint64_t now);
  void average_tree(Node& node);
  void write_tree(std::string& out, const Node& node, std::int32_t depth) const;
  std::string frame_time_line() const;
  double percent(std::uint64_t part, std::uint64_t whole) const;

  const FrameStatistics* frame_statistics = nullptr;
};

extern Profiler frame_profiler;

// Enters a section for the lifetime of the scope.
class ProfileScope {
 public:
  explicit ProfileScope(std::int32_t section) : section(section) { frame_profiler.enter(section); }
  ~ProfileScope() { frame_profiler.leave(section); }
  ProfileScope(const ProfileScope&) = delete;
  ProfileScope& operator=(const ProfileScope&) = delete;

 private:
  std::int32_t section;
};
