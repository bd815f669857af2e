#pragma once
// A cascading menu made of buttons: each entry is a picture-less button with
// a caption, a tooltip, a caller's id and data and a routine run when it is
// chosen, and its child entries open in a column to its right once it is
// chosen. A holder owns the root of one menu, hides it and shows its
// children in a column from (20, 40).
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "engine/ui/button.h"

class PopupMenu : public Button {
 public:
  using SelectCallback = void (*)(PopupMenu& entry);
  static constexpr std::int16_t ENTRY_WIDTH = 85, ENTRY_HEIGHT = 27;

  // The children are built first and handed over; the entry owns them.
  PopupMenu(const char* caption_text, const char* tooltip_title_text, const char* tooltip_body,
            std::int32_t entry_id, void* data, SelectCallback select,
            std::initializer_list<PopupMenu*> entries = {});
  // A copy is an empty entry: only its button is built.
  PopupMenu(const PopupMenu& other);
  // Assigning one entry to another changes nothing.
  PopupMenu& operator=(const PopupMenu&) { return *this; }
  ~PopupMenu();

  // Lays out and draws the entry at (x, y) and, when expanded, its children.
  void draw_at(std::int16_t x, std::int16_t y);
  // 1 when the entry or one of its shown descendants used the mouse this frame.
  int process_input();
  // Shows the children, each un-pressed and collapsed.
  void expand();
  void collapse();
  static int draw_entry(Button& button);

  PopupMenu* parent = nullptr;
  std::vector<PopupMenu*> children;
  std::int32_t child_count = 0;
  std::uint8_t expanded = 0;
  SelectCallback on_select = nullptr;

 private:
  void add_child(PopupMenu* child);
  bool contains(std::int32_t x, std::int32_t y) const;
  void choose();
};

class PopupMenuHolder {
 public:
  PopupMenuHolder() = default;
  ~PopupMenuHolder() { clear(); }
  PopupMenuHolder(const PopupMenuHolder&) = delete;
  PopupMenuHolder& operator=(const PopupMenuHolder&) = delete;

  // Deletes the current root; a new one is hidden and expanded, so only its children show.
  void set_root(PopupMenu* menu);
  void clear();
  void draw();
  int process_input();

  PopupMenu* root = nullptr;
};
