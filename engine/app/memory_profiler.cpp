/*
 * Keeps a tree of byte counts in which each node is a category reached through its parent. `enter`
 * and `leave` move `current` down and up the tree, and `add` credits the current node and its
 * ancestors, so a node's count includes what lies below it. Without a root these calls do nothing.
 * The report walks the tree from the root.
 */
#include "engine/app/memory_profiler.h"

#include <string>

#include "engine/core/file.h"
#include "engine/core/util.h"

MemoryProfiler memory_profiler;

namespace {

const char* const CATEGORY_NAMES[MemoryProfiler::CATEGORY_COUNT] = {
    "Unclassified",  "Firm",     "Zoo",      "Item",       "Decor",           "Unit",
    "Terrain",       "Actor",    "AnimDef",  "Plane",      "Plane materials", "Plane vertices",
    "Plane indices", "DynArray", "Text Res", "mem dummy1", "mem dummy2",      "mem dummy3",
    "mem dummy4"};

// Shares are of the direct parent, not of the whole: 1024 bytes under a parent of 4096 print as 25
// percent. The node passed in gets no line of its own, so the root stays unprinted.
void write_node(std::string& out, const MemoryProfiler::Node& node, std::int32_t depth) {
  for (const auto& child : node.children) {
    const double share =
        node.bytes ? static_cast<double>(child->bytes) * 100.0 / static_cast<double>(node.bytes) : 0.0;
    for (std::int32_t i = 0; i < depth; ++i) out += ":  ";
    out += Util::format_money(share, 3);
    out += " [";
    out += Util::format_money(static_cast<double>(child->bytes) / 1024.0, 1);
    out += " KB] ";
    out += MemoryProfiler::category_name(child->category);
    out += "\r\n";
    write_node(out, *child, depth + 1);
  }
}

}  // namespace

const char* MemoryProfiler::category_name(std::int32_t category) {
  return category >= 0 && category < CATEGORY_COUNT ? CATEGORY_NAMES[category] : "";
}

void MemoryProfiler::activate() {
  root = std::make_unique<Node>();
  current = root.get();
}

void MemoryProfiler::release() {
  current = nullptr;
  root.reset();
}

void MemoryProfiler::enter(std::int32_t category) {
  if (!root || category < 0 || category >= CATEGORY_COUNT) return;
  for (auto& child : current->children)
    if (child->category == category) {
      current = child.get();
      return;
    }
  // Nodes are held by unique_ptr, so `parent` and `current` stay valid when the children vector
  // grows.
  auto node = std::make_unique<Node>();
  node->category = category;
  node->parent = current;
  current->children.push_back(std::move(node));
  current = current->children.back().get();
}

void MemoryProfiler::leave() {
  // The root has no parent, so surplus calls stop there.
  if (root && current->parent) current = current->parent;
}

void MemoryProfiler::add(std::int64_t bytes) {
  if (!root) return;
  for (Node* n = current; n; n = n->parent) n->bytes += bytes;
}

bool MemoryProfiler::write_report(std::string_view path) const {
  if (!root) return false;
  std::string out;
  write_node(out, *root, 0);
  File file;
  if (!file.create(path)) return false;
  // An empty tree skips the write and leaves an empty file, which still counts as success if
  // closing works.
  return (out.empty() || file.write(out.data(), static_cast<std::uint32_t>(out.size()))) && file.close();
}
