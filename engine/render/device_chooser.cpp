/*
 * Picks adapter, display mode and format for a full-screen device, from the saved mode record if
 * it still matches and otherwise by asking in up to two choice boxes, adapter first and then mode.
 * select_device_dialog runs the sequence and keeps its state in a DeviceDialog; answers go to
 * device_dialog_proc as messages, which keeps the lists, the current entries and the selected mode
 * in step. A mode index counts within one format of one adapter, so it has to travel with both.
 */
#include "engine/render/device_chooser.h"

#include <algorithm>
#include <cstdio>

#include "engine/render/display_mode_file.h"
#include "engine/render/renderer.h"
#include "engine/render/screen_layout.h"
#include "platform/window/choice_box.h"

namespace gfx = platform::gfx;

namespace {

// A 4-byte format shows as 32 bits, for example "1024 x 768 x 32 60Hz"; a refresh rate of 0 is
// left out. The text is also the sort key of the mode list.
std::string mode_text(const gfx::DisplayMode& m) {
  char text[64];
  int bits = gfx::format_bytes_per_pixel(m.format) * 8;
  if (m.refresh_rate != 0)
    std::snprintf(text, sizeof text, "%u x %u x %d %uHz", m.width, m.height, bits, m.refresh_rate);
  else
    std::snprintf(text, sizeof text, "%u x %u x %d", m.width, m.height, bits);
  return text;
}

// The remembered mode, looked up on adapter 0; a match in a later format
// replaces one in an earlier format.
bool find_remembered_mode(Renderer& r, const DisplayModeRecord& record, std::uint32_t* mode_index,
                          gfx::Format* format) {
  bool found = false;
  for (gfx::Format f : CANDIDATE_DISPLAY_FORMATS) {
    std::uint32_t n = r.adapter->mode_count(0, f);
    for (std::uint32_t j = 0; j < n; ++j) {
      gfx::DisplayMode m;
      if (!gfx::succeeded(r.adapter->mode(0, f, j, &m))) continue;
      // Unlike the list offered to the user, this search does not ask offered_resolution, so a
      // record of any size in the layout table can match.
      if (find_resolution(m.width, m.height) < 0 || !mode_is_usable(r, 0, m.format, false)) continue;
      // The refresh rate has to agree too: a record with 60 does not match the same size at 75.
      if (m.width == record.width && m.height == record.height && m.refresh_rate == record.refresh_rate) {
        *mode_index = j;
        *format = m.format;
        found = true;
        break;
      }
    }
  }
  return found;
}

// With no usable mode to offer, the device is tried in 1024 x 768 (or the
// adapter's first mode) so that its creation can say what is missing.
bool fallback_mode(Renderer& r, std::uint32_t adapter, std::uint32_t* mode_index) {
  std::uint32_t n = r.adapter->mode_count(adapter, gfx::Format::X8R8G8B8);
  for (std::uint32_t j = 0; j < n; ++j) {
    gfx::DisplayMode m;
    if (gfx::succeeded(r.adapter->mode(adapter, gfx::Format::X8R8G8B8, j, &m)) && m.width == 1024 &&
        m.height == 768) {
      *mode_index = j;
      return true;
    }
  }
  // Without a 1024 x 768 mode the index keeps the 0 the caller put there, which is the first mode.
  // The result is false only when the adapter has no mode in this format.
  return n > 0;
}

// The mode of the current mode entry becomes the selection.
void take_mode(DeviceDialog& dialog) {
  // mode_entry must be a valid index here; the callers test it first.
  const ModeEntry& e = dialog.modes[static_cast<std::size_t>(dialog.mode_entry)];
  dialog.mode_index = e.mode_index;
  dialog.format = e.format;
}

void fill_mode_list(Renderer& r, DeviceDialog& dialog) {
  dialog.modes = device_dialog_fill_modes(r, dialog.adapter);
  dialog.mode_entry = device_dialog_select_default(dialog.modes);
  // An empty list leaves mode_entry at -1 and the old mode index and format untouched, so
  // mode_entry has to be tested before those are used.
  if (dialog.mode_entry >= 0) take_mode(dialog);
}

// One step of the chooser: a button per choice and Cancel after them.
int ask(Renderer& r, const std::vector<std::string>& choices, int default_choice,
        const std::string& adapter) {
  platform::ChoiceBoxRequest box;
  box.title = "Select Device";
  box.text = "Select Device and Video Mode";
  if (!adapter.empty()) box.text += "\n\n" + adapter;
  box.choices = choices;
  // Cancel comes last, so its index equals the number of choices: with three choices it is 3.
  // Callers therefore treat an answer at or above their list size as a cancel.
  box.choices.push_back("Cancel");
  box.default_choice = default_choice;
  box.cancel_choice = static_cast<int>(choices.size());
  box.owner = r.window;
  return platform::show_choice_box(box);
}

}  // namespace

// Walks the layout table until display_mode_info returns null and gives the index of the first
// layout of this size, or -1.
int find_resolution(std::uint32_t width, std::uint32_t height) {
  for (int n = 0; const ScreenLayout* layout = display_mode_info(n); ++n)
    if (static_cast<std::uint32_t>(layout->width()) == width &&
        static_cast<std::uint32_t>(layout->height()) == height)
      return n;
  return -1;
}

bool offered_resolution(std::uint32_t width, std::uint32_t height) {
  return (width == 1024 && height == 768) || (width == 800 && height == 600);
}

// A mode is usable when the renderer finds a back buffer format for it, that format has a nonzero
// depth, and the display format does not take 2 bytes per pixel.
bool mode_is_usable(Renderer& r, std::uint32_t adapter, gfx::Format display_format, bool windowed) {
  gfx::Format back = r.choose_back_buffer_format(adapter, display_format, windowed);
  return back != gfx::Format::Unknown && display_format_depth(back) != 0 &&
         gfx::format_bytes_per_pixel(display_format) != 2;
}

std::vector<ModeEntry> device_dialog_fill_modes(Renderer& r, std::uint32_t adapter) {
  std::vector<ModeEntry> entries;
  for (gfx::Format f : CANDIDATE_DISPLAY_FORMATS) {
    std::uint32_t n = r.adapter->mode_count(adapter, f);
    for (std::uint32_t j = 0; j < n; ++j) {
      gfx::DisplayMode m;
      if (!gfx::succeeded(r.adapter->mode(adapter, f, j, &m))) continue;
      if (find_resolution(m.width, m.height) < 0 || !offered_resolution(m.width, m.height) ||
          !mode_is_usable(r, adapter, m.format, false))
        continue;
      // j counts only the modes of format f, so the entry keeps the format beside the index.
      entries.push_back({j, m.format, m.width, m.height, m.refresh_rate, mode_text(m)});
    }
  }
  // The order is that of characters, not numbers: "1024 x 768" comes before "800 x 600" because
  // "1" sorts before "8". Entries with equal texts keep the order in which they were found.
  std::stable_sort(entries.begin(), entries.end(),
                   [](const ModeEntry& a, const ModeEntry& b) { return a.text < b.text; });
  return entries;
}

// Prefers the first 1024 x 768 entry with 4 bytes per pixel, then the first 1024 x 768 entry of
// any format, then entry 0; an empty list gives -1.
int device_dialog_select_default(const std::vector<ModeEntry>& entries) {
  int first_1024 = -1;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (entries[i].width != 1024 || entries[i].height != 768) continue;
    if (first_1024 < 0) first_1024 = static_cast<int>(i);
    if (gfx::format_bytes_per_pixel(entries[i].format) == 4) return static_cast<int>(i);
  }
  if (first_1024 >= 0) return first_1024;
  return entries.empty() ? -1 : 0;
}

void device_dialog_init(Renderer& r, DeviceDialog& dialog) {
  dialog.adapters.clear();
  const std::uint32_t count = std::min(r.adapter->adapter_count(), MAX_DEVICE_ADAPTERS);
  for (std::uint32_t a = 0; a < count; ++a) dialog.adapters.push_back({a, r.adapter->adapter_description(a)});
  std::stable_sort(dialog.adapters.begin(), dialog.adapters.end(),
                   [](const auto& a, const auto& b) { return a.text < b.text; });
  // Looked up after sorting, since sorting moves the entries. It stays -1 when the current adapter
  // is not in the list, for instance beyond MAX_DEVICE_ADAPTERS.
  dialog.adapter_entry = -1;
  for (std::size_t i = 0; i < dialog.adapters.size(); ++i)
    if (dialog.adapters[i].adapter == dialog.adapter) dialog.adapter_entry = static_cast<int>(i);
  fill_mode_list(r, dialog);
}

void device_dialog_adapter_changed(Renderer& r, DeviceDialog& dialog) {
  if (dialog.adapter_entry < 0 || dialog.adapter_entry >= static_cast<int>(dialog.adapters.size())) return;
  // The entry's adapter number, not its place in the sorted list, says
  // which adapter it is.
  const std::uint32_t chosen = dialog.adapters[static_cast<std::size_t>(dialog.adapter_entry)].adapter;
  // Choosing the same adapter again must not refill the list, as that would reset the selected
  // mode to the default.
  if (chosen == dialog.adapter) return;
  dialog.adapter = chosen;
  fill_mode_list(r, dialog);
}

// Returns whether the message was handled; a mode entry outside the list is refused and changes
// nothing.
bool device_dialog_proc(Renderer& r, DeviceDialog& dialog, DeviceDialogMessage message, int entry) {
  switch (message) {
    case DeviceDialogMessage::Init:
      device_dialog_init(r, dialog);
      return true;
    case DeviceDialogMessage::AdapterChanged:
      dialog.adapter_entry = entry;
      device_dialog_adapter_changed(r, dialog);
      return true;
    case DeviceDialogMessage::ModeChanged:
      // Tested before it is stored, because take_mode indexes the list with it.
      if (entry < 0 || entry >= static_cast<int>(dialog.modes.size())) return false;
      dialog.mode_entry = entry;
      take_mode(dialog);
      return true;
    case DeviceDialogMessage::Ok:
      dialog.result = 1;
      return true;
    case DeviceDialogMessage::Cancel:
      dialog.result = 0;
      return true;
  }
  return false;
}

// The outputs are meaningful only when the result is true: a cancel in the second box comes after
// the adapter has already been written.
bool select_device_dialog(Renderer& r, std::uint32_t* adapter, std::uint32_t* mode_index,
                          gfx::Format* display_format) {
  if (!r.adapter || r.adapter->adapter_count() == 0) return false;
  *adapter = 0;
  *mode_index = 0;
  *display_format = gfx::Format::X8R8G8B8;

  DisplayModeRecord record;
  // The remembered mode is searched on adapter 0 only, which matches the adapter value set above.
  if (load_display_mode(record) && find_remembered_mode(r, record, mode_index, display_format)) return true;

  // No file, a file of another size, or a mode no longer offered: ask.
  DeviceDialog dialog;
  device_dialog_proc(r, dialog, DeviceDialogMessage::Init);
  // With a single adapter there is nothing to choose, so the first box is skipped.
  if (dialog.adapters.size() > 1) {
    std::vector<std::string> texts;
    for (const auto& a : dialog.adapters) texts.push_back(a.text);
    const int answer = ask(r, texts, dialog.adapter_entry, "");
    // A box that could not be shown is not a cancel: the current adapter stays and the mode step
    // follows. Cancel and other negative answers end the selection.
    if (answer >= static_cast<int>(texts.size()) || (answer < 0 && answer != platform::CHOICE_BOX_FAILED)) {
      device_dialog_proc(r, dialog, DeviceDialogMessage::Cancel);
      return false;
    }
    if (answer >= 0) device_dialog_proc(r, dialog, DeviceDialogMessage::AdapterChanged, answer);
  }
  *adapter = dialog.adapter;
  // The format is still X8R8G8B8 at this point, the one fallback_mode searches. No box is shown
  // and nothing is saved on this path.
  if (dialog.mode_entry < 0) return fallback_mode(r, dialog.adapter, mode_index);

  std::vector<std::string> texts;
  for (const ModeEntry& e : dialog.modes) texts.push_back(e.text);
  // The adapter's description goes into the text of the box, so the user sees which adapter the
  // modes belong to.
  const int answer = ask(r, texts, dialog.mode_entry, r.adapter->adapter_description(dialog.adapter));
  bool remember = true;
  // The default entry that fill_mode_list selected is then used for this call, without being
  // saved.
  if (answer == platform::CHOICE_BOX_FAILED) {
    remember = false;  // nobody chose: ask again where a box can be shown
  } else if (answer < 0 || answer >= static_cast<int>(texts.size())) {
    device_dialog_proc(r, dialog, DeviceDialogMessage::Cancel);
    return false;
  } else {
    device_dialog_proc(r, dialog, DeviceDialogMessage::ModeChanged, answer);
  }
  device_dialog_proc(r, dialog, DeviceDialogMessage::Ok);

  *mode_index = dialog.mode_index;
  *display_format = dialog.format;
  if (remember) {
    // Size and refresh rate are what gets stored; find_remembered_mode works out the index and
    // format again by searching.
    const ModeEntry& e = dialog.modes[static_cast<std::size_t>(dialog.mode_entry)];
    DisplayModeRecord chosen_record;
    chosen_record.width = e.width;
    chosen_record.height = e.height;
    chosen_record.refresh_rate = e.refresh_rate;
    save_display_mode(chosen_record);
  }
  return true;
}
