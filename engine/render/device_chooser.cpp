#include "engine/render/device_chooser.h"

#include <algorithm>
#include <cstdio>

#include "engine/render/display_mode_file.h"
#include "engine/render/renderer.h"
#include "engine/render/screen_layout.h"
#include "platform/window/choice_box.h"

namespace gfx = platform::gfx;

namespace {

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
      if (find_resolution(m.width, m.height) < 0 || !mode_is_usable(r, 0, m.format, false)) continue;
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
bool fallback_mode(Renderer& r, std::uint32_t* mode_index) {
  std::uint32_t n = r.adapter->mode_count(0, gfx::Format::X8R8G8B8);
  for (std::uint32_t j = 0; j < n; ++j) {
    gfx::DisplayMode m;
    if (gfx::succeeded(r.adapter->mode(0, gfx::Format::X8R8G8B8, j, &m)) && m.width == 1024 &&
        m.height == 768) {
      *mode_index = j;
      return true;
    }
  }
  return n > 0;
}

}  // namespace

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
      entries.push_back({j, m.format, m.width, m.height, m.refresh_rate, mode_text(m)});
    }
  }
  std::stable_sort(entries.begin(), entries.end(),
                   [](const ModeEntry& a, const ModeEntry& b) { return a.text < b.text; });
  return entries;
}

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

bool select_device_dialog(Renderer& r, std::uint32_t* adapter, std::uint32_t* mode_index,
                          gfx::Format* display_format) {
  if (!r.adapter || r.adapter->adapter_count() == 0) return false;
  *adapter = 0;
  *mode_index = 0;
  *display_format = gfx::Format::X8R8G8B8;

  DisplayModeRecord record;
  if (load_display_mode(record) && find_remembered_mode(r, record, mode_index, display_format)) return true;

  // No file, a file of another size, or a mode no longer offered: ask.
  std::vector<ModeEntry> entries = device_dialog_fill_modes(r, 0);
  int chosen = device_dialog_select_default(entries);
  if (chosen < 0) return fallback_mode(r, mode_index);
  platform::ChoiceBoxRequest box;
  box.title = "Select Device";
  box.text = "Select Device and Video Mode\n\n" + r.adapter->adapter_description(0);
  for (const ModeEntry& e : entries) box.choices.push_back(e.text);
  box.choices.push_back("Cancel");
  box.default_choice = chosen;
  box.cancel_choice = static_cast<int>(entries.size());
  box.owner = r.window;
  int answer = platform::show_choice_box(box);
  bool remember = true;
  if (answer == platform::CHOICE_BOX_FAILED) {
    remember = false;  // nobody chose: ask again where a box can be shown
  } else if (answer < 0 || answer >= static_cast<int>(entries.size())) {
    return false;
  } else {
    chosen = answer;
  }
  const ModeEntry& e = entries[static_cast<std::size_t>(chosen)];
  *mode_index = e.mode_index;
  *display_format = e.format;
  if (remember) {
    DisplayModeRecord chosen_record;
    chosen_record.width = e.width;
    chosen_record.height = e.height;
    chosen_record.refresh_rate = e.refresh_rate;
    save_display_mode(chosen_record);
  }
  return true;
}
