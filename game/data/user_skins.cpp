/*
 * Collects the names of the player's bitmaps in a folder, drops the unusable ones and passes the
 * rest to a callback in a fixed order; two helpers compare and store such names.
 */
#include "game/data/user_skins.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "engine/core/compare_text.h"
#include "engine/core/util.h"
#include "platform/files/find_files.h"
#include "platform/files/path_resolver.h"

void for_each_user_skin(const char* folder, const std::function<void(const char* name)>& take) {
  std::vector<std::string> names;
  for (const platform::FileEntry& entry : platform::find_files(std::string(folder) + "*.bmp")) {
    if (entry.is_folder) continue;
    const std::size_t dot = entry.name.rfind('.');
    std::string name = entry.name.substr(0, dot);
    if (name.empty() || name.size() > SkinName::LENGTH) continue;
    // The name becomes a texture name looked up below the texture folders.
    if (name.find_first_of("\\/:") != std::string::npos || !platform::is_contained_name(name)) continue;
    // The extension stays on for the sort and is cut off only when the name is handed over.
    names.push_back(entry.name);
  }
  std::stable_sort(names.begin(), names.end(),
                   [](const std::string& a, const std::string& b) { return compare_ignore_case(a.c_str(), b.c_str()) < 0; });
  // The text passed belongs to a temporary string, so the callback has to copy a name it wants to
  // keep.
  for (auto it = names.rbegin(); it != names.rend(); ++it) take(it->substr(0, it->rfind('.')).c_str());
}

// "Lion2" with prefix "LION" gives 4; "Li" with the same prefix gives 0, as the text is shorter
// than the prefix.
std::size_t matched_prefix(const char* text, const char* prefix) {
  const std::size_t n = std::strlen(prefix);
  if (n == 0 || std::strlen(text) < n) return 0;
  for (std::size_t i = 0; i < n; ++i)
    if (Util::to_upper_char(text[i]) != Util::to_upper_char(prefix[i])) return 0;
  return n;
}

void add_skin_name(std::vector<SkinName>& list, const char* name) {
  SkinName& skin = list.emplace_back();
  std::snprintf(skin.name, sizeof skin.name, "%s", name);
}
