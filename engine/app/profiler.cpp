/*
 * Measures code sections twice over: flat totals per section number, and a call tree in which the
 * same section has a separate node for each chain of callers. `init` builds the root and starts
 * its clock, `enter` and `leave` move `current` through the tree while adding up ticks, and
 * `frame_tick` closes one frame, turns the sums into per-frame averages once the period has
 * passed, and opens the next history slot. The reports read those averages, so they show zeros
 * until a first period has been averaged. Calls to `enter` and `leave` must nest strictly, since
 * both work on the single `current` node.
 */
#include "engine/app/profiler.h"

#include <cstdio>
#include <cstring>

#include "engine/core/dates.h"
#include "engine/core/error_reporter.h"
#include "engine/core/file.h"
#include "engine/core/util.h"
#include "engine/render/frame_statistics.h"
#include "platform/clock/clock.h"
#include "platform/clock/high_res_counter.h"

Profiler frame_profiler;

namespace {

// Indexed by section number, with row 0 standing for the root. The reports append these names to
// strings, so each row up to NAME_ROWS needs text; a missing entry would be a null pointer.
const char* const SECTION_NAMES[Profiler::NAME_ROWS] = {"Grand total",
                                                        "total disp frame",
                                                        "ZooView::render()",
                                                        "View3D::render",
                                                        "Scene::render",
                                                        "render sky box",
                                                        "turn on light",
                                                        "sort sector",
                                                        "render all sector front to back",
                                                        "render grouped primitive",
                                                        "render sector",
                                                        "render plane (terrain)",
                                                        "render plane (fence)",
                                                        "render plane (train track)",
                                                        "render plane (2D)",
                                                        "render plane (actor)",
                                                        "render plane (billboard)",
                                                        "render plane (particles)",
                                                        "render plane (water)",
                                                        "render plane (unclassifed)",
                                                        "render actors in sector",
                                                        "Actor::render()",
                                                        "Actor::render_ordered()",
                                                        "update bones for actor (unclassifed)",
                                                        "update skins for actor (unclassifed)",
                                                        "disp groupable actor",
                                                        "flush groupable actor",
                                                        "Actor::render_update()",
                                                        "plane recalculate change",
                                                        "plane render all triangle",
                                                        "plane set material",
                                                        "plane set stage",
                                                        "plane set custom texture",
                                                        "plane apply stage",
                                                        "plane submit hardware skin",
                                                        "plane draw primitives",
                                                        "submit dynamic vertex",
                                                        "submit dynamic index",
                                                        "submit static vertex/index",
                                                        "render all sector back to front",
                                                        "sector sort actor",
                                                        "draw shadow",
                                                        "create shadow volume",
                                                        "render shadow volume",
                                                        "turn off light",
                                                        "view3d EndScene",
                                                        "view2d render",
                                                        "hardware skin calc matrix",
                                                        "set_shader_constants",
                                                        "total detect",
                                                        "ZooView::detect()",
                                                        "total process",
                                                        "ZooView::process()",
                                                        "DynamicGrass::process()",
                                                        "linkin grass",
                                                        "delete grass",
                                                        "add grass",
                                                        "update alpha",
                                                        "Unit::process()",
                                                        "Unit::pre_process()",
                                                        "Unit::process_derived()",
                                                        "Unit::select_task()",
                                                        "Unit::process_task()",
                                                        "Unit::process_action()",
                                                        "Unit::process_head_rotate()",
                                                        "Unit::post_process()",
                                                        "Unit::post_process_derived()",
                                                        "TrainSystem::process()",
                                                        "HotAreaAnalyzer::process()",
                                                        "Zoo::recal_everything_after_adjust_z",
                                                        "Zoo::recal_is_unit_passable",
                                                        "Zoo::recal_is_human_passable",
                                                        "Zoo::recal_is_animal_passable",
                                                        "Zoo::recal_is_outside_area",
                                                        "Zoo::recal_is_road_edge",
                                                        "Zoo::recal_all_cages",
                                                        "Zoo::recal_path",
                                                        "PathFinder::find_path()",
                                                        "PathFinder::retrieve()",
                                                        "RoadFinder::find_path()",
                                                        "RoadFinder::retrieve()",
                                                        "find path",
                                                        "find polygon",
                                                        "MathExpression::evaluate()",
                                                        "total grouping primitive",
                                                        "ZooView::render_ordered()",
                                                        "view3d render ordered",
                                                        "scene render ordered",
                                                        "scene sector render ordered",
                                                        "RenderOrder set key",
                                                        "RenderOrder add vertex",
                                                        "ZooView::pre_render()",
                                                        "flip (Awaiting GPU to render)",
                                                        "dummy 1",
                                                        "dummy 2",
                                                        "dummy 3",
                                                        "dummy 4",
                                                        "dummy 5",
                                                        "dummy 6",
                                                        "dummy 7",
                                                        "dummy 8",
                                                        "dummy 9"};

constexpr const char* CRLF = "\r\n";
constexpr const char* TREE_INDENT = ":  :  :  :  :  :  :  ";
// Length of TREE_INDENT: seven repeats of a three-character step. Being a multiple of three, it
// lets `indent` join pieces without breaking the pattern.
constexpr std::size_t TREE_INDENT_MAX = 21;

std::string hyphens() { return std::string(40, '-'); }

// Gives three characters per level, copied in pieces of at most 21: depth 8 needs 24, so it
// appends 21 and then 3. The depth must not be negative, because the cast to size_t would turn it
// into a huge length.
std::string indent(std::int32_t depth) {
  std::string out;
  for (std::size_t left = static_cast<std::size_t>(depth) * 3; left > 0;) {
    const std::size_t n = left < TREE_INDENT_MAX ? left : TREE_INDENT_MAX;
    out.append(TREE_INDENT, n);
    left -= n;
  }
  return out;
}

std::string money(double value, std::int32_t style) { return Util::format_money(value, style); }

}  // namespace

// Checked against the name table rather than `section_count`, so names can be looked up before
// `init` as well.
const char* Profiler::section_name(std::int32_t section) {
  return section >= 0 && section < NAME_ROWS ? SECTION_NAMES[section] : "";
}

std::uint64_t Profiler::read_counter() { return platform::counter_ticks(); }

// The counter reports its own rate, so nothing needs to be timed against it.
void Profiler::calibrate() { ticks_per_second = platform::counter_ticks_per_second(); }

// With 10,000,000 ticks per second, 50,000 ticks give 5.0 ms. The rate is 0 until `calibrate` has
// run, and the result is then 0 instead of a division by zero.
double Profiler::ticks_to_ms(std::uint64_t ticks) const {
  return ticks_per_second ? static_cast<double>(ticks) * 1000.0 / static_cast<double>(ticks_per_second) : 0.0;
}

// Can be called again at any time to start over, since it drops the old tree and totals first. The
// state becomes `initialised` only at the end, and until then `enter`, `leave` and `frame_tick`
// return at once.
void Profiler::init(std::int32_t n) {
  release();
  state = State::initialising;
  // Clamped to 0..101, so that each valid section has a name: 150 becomes 101 and -5 becomes 0.
  section_count = n < 0 ? 0 : (n >= NAME_ROWS ? NAME_ROWS - 1 : n);
  // One more than the section count, because index 0 belongs to the root. The history arrays have
  // no row for the root, which is why `history_index` subtracts 1 from the section.
  sections.assign(static_cast<std::size_t>(section_count) + 1, Section{});
  history_ticks.assign(static_cast<std::size_t>(section_count) * HISTORY_FRAMES, 0);
  history_calls.assign(static_cast<std::size_t>(section_count) * HISTORY_FRAMES, 0);
  root = std::make_unique<Node>();
  current = root.get();
  sections[0].nodes.push_back(root.get());
  averaging_period_ms = AVERAGING_PERIOD_MS;
  frames = 0;
  history_slot = 0;
  total_frame_ticks = average_frame_ticks = 0;
  ticks_per_second = 0;
  calibrate();
  last_average_ms = platform::time_ms();
  init_stamp = read_counter();
  // The root is left open here so that the first `frame_tick` has a running measurement to close.
  enter_node(*root, init_stamp);
  state = State::initialised;
}

// The sections and call sites hold plain pointers to nodes that the tree owns, so they are cleared
// along with it. The counts and the state are reset too, which makes a later `leave` from a scope
// still open return without touching the freed tree.
void Profiler::release() {
  sections.clear();
  history_ticks.clear();
  history_calls.clear();
  current = nullptr;
  root.reset();
  call_sites.clear();
  section_count = 0;
  state = State::uninitialised;
}

// Only the outermost entry sets the start time. A node entered at 100 and again at 150, then left
// at 180 and 200, measures 100 ticks in total and counts the inner stretch once.
void Profiler::enter_node(Node& node, std::uint64_t now) {
  if (node.depth++ == 0) node.start = now;
}

bool Profiler::leave_node(Node& node, std::uint64_t now) {
  // A node that isn't open is left unchanged, so its depth can't go below zero.
  if (node.depth <= 0) return false;
  if (--node.depth > 0) return false;
  node.last = now - node.start;
  node.accumulated += node.last;
  return true;
}

// Divides by `frames`, so the caller must make sure it is above zero. Clearing the sum in the same
// pass starts the node's next period. The division drops the remainder: 1,000 ticks over 300
// frames average 3.
void Profiler::average_tree(Node& node) {
  node.average = node.accumulated / static_cast<std::uint64_t>(frames);
  node.accumulated = 0;
  for (auto& child : node.children) average_tree(*child);
}

// Closes the root's measurement for the frame that ended and reopens it at the end, so the root's
// time runs from one call to the next. Open sections are not closed here; one that spans the call
// is credited in full when it is left.
void Profiler::frame_tick(std::uint64_t frame_ticks) {
  if (state != State::initialised) return;
  leave_node(*root, read_counter());
  const std::uint32_t now_ms = platform::time_ms();
  // Unsigned subtraction keeps this right when the millisecond clock wraps: from 4294967000 to
  // 2704 the difference is 3000, and the period ends as usual.
  if (now_ms - last_average_ms >= averaging_period_ms) {
    // Guards the divisions below. If the period runs out before a frame has been counted, only the
    // period's start moves.
    if (frames > 0) {
      const auto n = static_cast<std::uint64_t>(frames);
      for (std::int32_t s = 1; s <= section_count; ++s) sections[s].average = sections[s].accumulated / n;
      average_frame_ticks = total_frame_ticks / n;
      average_tree(*root);
      // Must follow the averaging, which reads these sums. Section 0 is included although it gets
      // no average.
      for (Section& s : sections) s.accumulated = 0;
      frames = 0;
      total_frame_ticks = 0;
    }
    last_average_ms = now_ms;
  }
  // Counted after the averaging, together with `total_frame_ticks` below, so the two describe the
  // same frames. When a period has just been averaged, this frame is the first of the next one.
  ++frames;
  // The slots form a ring: after 59 comes 0, and the oldest frame is overwritten.
  history_slot = (history_slot + 1) % HISTORY_FRAMES;
  // The slot still holds figures from 60 frames ago. Clearing it for all sections makes one that
  // isn't entered in this frame show 0, and lets `leave` add to it.
  for (std::int32_t s = 1; s <= section_count; ++s) {
    history_ticks[history_index(s, history_slot)] = 0;
    history_calls[history_index(s, history_slot)] = 0;
  }
  total_frame_ticks += frame_ticks;
  enter_node(*root, read_counter());
}

// The node of `section` below the current one, created when new.
Profiler::Node* Profiler::node_for(std::int32_t section) {
  // Existing children are tried first, then the current node itself. A section that calls itself
  // directly therefore reuses its node and only raises the depth.
  for (auto& child : current->children)
    if (child->section == section) return child.get();
  if (current->section == section) return current;
  // Catches indirect recursion: 5 calling 7 calling 5 is reported as a fatal error, while 5
  // calling 5 was already handled above. The root's section 0 never matches, as `enter` accepts
  // numbers from 1 up.
  for (Node* up = current; up; up = up->parent)
    if (up->section == section) error_reporter.fatal("Cannot profile recursive function");
  auto node = std::make_unique<Node>();
  node->section = section;
  node->parent = current;
  // The new node is linked to its call site and its section before ownership moves to the parent.
  // Moving the unique_ptr leaves the node's address unchanged, so both links stay valid.
  node->site = call_site(section, current->section);
  node->site->nodes.push_back(node.get());
  sections[section].nodes.push_back(node.get());
  current->children.push_back(std::move(node));
  return current->children.back().get();
}

// Nodes in different branches share a site when section and direct caller agree: if 7 is called
// from 5, once below 2 and once below 3, there are two nodes but one site. Sites are allocated
// separately, so the pointers kept in nodes survive growth of the list.
Profiler::CallSite* Profiler::call_site(std::int32_t section, std::int32_t caller) {
  for (auto& site : call_sites)
    if (site->section == section && site->caller == caller) return site.get();
  call_sites.push_back(std::make_unique<CallSite>());
  call_sites.back()->section = section;
  call_sites.back()->caller = caller;
  return call_sites.back().get();
}

void Profiler::enter(std::int32_t section) {
  if (state != State::initialised || !valid_section(section)) return;
  // One stamp serves both the node and the section, so the two measure the same interval. It is
  // taken before the node lookup, whose cost therefore falls inside the section.
  const std::uint64_t now = read_counter();
  current = node_for(section);
  enter_node(*current, now);
  Section& s = sections[section];
  // The section's depth spans all its places in the tree, while a node's depth covers one place.
  // Time spent under two callers, say 3 ms and 2 ms, adds up to 5 ms in the section's total.
  if (s.depth++ == 0) s.start = now;
}

// Closes `current` without comparing its section with the argument, so sections must be left in
// the reverse order of entry. ProfileScope gives that order through the lifetime of its objects.
void Profiler::leave(std::int32_t section) {
  if (state != State::initialised || !valid_section(section)) return;
  Section& s = sections[section];
  if (s.depth <= 0) return;  // never entered: nothing to close
  const std::uint64_t now = read_counter();
  // Time and call count are recorded only when the outermost entry ends, so direct recursion
  // counts as one call. The history slot is the one current at this moment, not the one in which
  // the section was entered.
  if (--s.depth == 0) {
    s.last = now - s.start;
    s.accumulated += s.last;
    history_ticks[history_index(section, history_slot)] += s.last;
    ++history_calls[history_index(section, history_slot)];
  }
  // Moves up only once the node's depth is back to 0, so the inner end of a direct recursion stays
  // on the same node. The root is excluded because `frame_tick` closes it and because it has no
  // parent to move to.
  if (current != root.get() && leave_node(*current, now)) current = current->parent;
}

double Profiler::percent(std::uint64_t part, std::uint64_t whole) const {
  return whole ? static_cast<double>(part) * 100.0 / static_cast<double>(whole) : 0.0;
}

// Each percentage is relative to the direct parent: a child averaging 2,000 ticks below a parent
// of 8,000 shows 25. Leaves return early and so print no empty pair of braces.
void Profiler::write_tree(std::string& out, const Node& node, std::int32_t depth) const {
  if (node.children.empty()) return;
  out += indent(depth) + "{" + CRLF;
  for (const auto& child : node.children) {
    out += indent(depth + 1) + money(percent(child->average, node.average), 3) + " [" +
           money(ticks_to_ms(child->average), 1) + " ms] \"" + section_name(child->section) + "\"" + CRLF;
    write_tree(out, *child, depth + 1);
  }
  out += indent(depth) + "}" + CRLF;
}

std::string Profiler::frame_time_line() const {
  const double ms = ticks_to_ms(average_frame_ticks);
  std::string line = "Average frame time : " + money(ms, 1) + " ms";
  // The rate is left out below 1 ms, which also avoids dividing by zero before the first average.
  // At 20 ms the line shows 50 fps.
  if (ms >= 1.0) line += " (" + money(1000.0 / ms, 1) + " fps)";
  return line;
}

// Builds the whole text in memory before creating the file. Without `init` the file is still
// written, holding one short notice, and the result tells only whether writing worked.
bool Profiler::write_report(std::string_view path) {
  std::string out;
  if (state != State::initialised) {
    out = std::string("Not Inited") + CRLF;
  } else {
    char clock[32];
    out += std::string("Date: ") + dates.day_number_to_text(dates.today_day_number(), true, 0) +
           "  Time: " + dates.format_clock(clock, dates.now_minutes(), false, true) + CRLF + CRLF;
    write_tree(out, *root, 0);
    out += CRLF + hyphens() + CRLF + CRLF;
    char text[64];
    // These rows are flat: the percentage is of the average frame, not of a caller as in the tree
    // above. Nested sections overlap, so the column may add up to more than 100.
    for (std::int32_t s = 1; s <= section_count; ++s) {
      const Section& sec = sections[s];
      char head[128];
      std::snprintf(head, sizeof head, "%6.2f%%  [%6.2f ms] %-60s;  ",
                    percent(sec.average, average_frame_ticks), ticks_to_ms(sec.average), section_name(s));
      out += head;
      // Slots are printed in storage order, not by age. The newest frame is at `history_slot`, and
      // the column after it holds the oldest.
      for (std::int32_t slot = 0; slot < HISTORY_FRAMES; ++slot) {
        std::snprintf(text, sizeof text, "%4d [%6.2f ms], ", history_calls[history_index(s, slot)],
                      ticks_to_ms(history_ticks[history_index(s, slot)]));
        out += text;
      }
      out += CRLF;
    }
    out += frame_time_line() + CRLF;
    out += CRLF + hyphens() + CRLF + CRLF;
    const FrameStatistics none{};
    const FrameStatistics& f = frame_statistics ? *frame_statistics : none;
    const std::pair<const char*, std::uint32_t> counters[] = {
        {"Triangle per frame: ", f.triangles},
        {"DrawPrimitive calls per frame: ", f.draw_calls},
        {"State change calls per frame: ", f.state_changes},
        {"Switch vertex buffer per frame: ", f.vertex_buffer_switches},
        {"Material/texture changes per frame: ", f.material_changes},
        {"Grouped DrawPrimitive: ", f.grouped_draw_calls},
        {"Total Scene Sector Count: ", f.sectors_total},
        {"Scene Sector Tested: ", f.sectors_tested},
        {"Scene Sector Rendered: ", f.sectors_drawn},
        {"Scene Actor Tested: ", f.actors_tested},
        {"Scene Actor Rendered: ", f.actors_drawn},
    };
    for (const auto& [label, value] : counters) out += std::string(label) + std::to_string(value) + CRLF;
    out += CRLF + hyphens() + CRLF;
  }
  File file;
  if (!file.create(path)) return false;
  // Closing is part of the result, so a failure there also makes the report count as not written.
  return file.write(out.data(), static_cast<std::uint32_t>(out.size())) && file.close();
}

// Collects all lines first and copies them afterwards into rows of fixed width. The buffer must
// hold `line_width` times `line_count` bytes. On result 1 or 2 the lines before the failing one
// are already in place.
std::int32_t Profiler::report_lines(char* buffer, std::int32_t line_width, std::int32_t line_count) {
  std::vector<std::string> lines;
  if (state != State::initialised) {
    lines.push_back("Not Inited");
  } else {
    // Depth first, each node after its parent.
    struct Walk {
      // A struct local to a member function may call the class's private `percent`, but it has no
      // `this` of the profiler, so it carries a reference.
      const Profiler& p;
      std::vector<std::string>& lines;
      void operator()(const Node& node, std::int32_t depth) {
        for (const auto& child : node.children) {
          std::string line;
          for (std::int32_t i = 0; i < depth; ++i) line += ":  ";
          lines.push_back(line + money(p.percent(child->average, node.average), 3) + " [" +
                          money(p.ticks_to_ms(child->average), 1) + " ms] " + section_name(child->section));
          (*this)(*child, depth + 1);
        }
      }
    };
    // Starting at depth 1 gives the top sections one indent step; the root itself gets no line.
    Walk{*this, lines}(*root, 1);
    lines.push_back(" ");
    lines.push_back(hyphens());
    lines.push_back(" ");
    lines.push_back(" ");
    for (std::int32_t s = 1; s <= section_count; ++s)
      lines.push_back(money(percent(sections[s].average, average_frame_ticks), 3) + "\t[" +
                      money(ticks_to_ms(sections[s].average), 1) + " ms]\t" + section_name(s));
    lines.push_back(" ");
    lines.push_back(frame_time_line());
  }
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (static_cast<std::int32_t>(i) >= line_count) return 1;
    // The terminating zero needs a byte as well, so a width of 80 takes at most 79 characters.
    if (static_cast<std::int32_t>(lines[i].size()) >= line_width) return 2;
    // Row i begins at byte i times `line_width`. The copy includes the terminator, and bytes after
    // it in the row keep their old contents.
    std::memcpy(buffer + i * static_cast<std::size_t>(line_width), lines[i].c_str(), lines[i].size() + 1);
  }
  return 0;
}
