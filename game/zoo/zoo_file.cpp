#include "game/zoo/zoo_file.h"

#include <algorithm>
#include <cstring>

void ZooFile::base_name(std::span<char> out) const {
  if (out.empty()) return;
  const std::size_t slash = path_.find_last_of("\\/");
  std::string name = slash == std::string::npos ? path_ : path_.substr(slash + 1);
  if (const std::size_t dot = name.rfind('.'); dot != std::string::npos) name.resize(dot);
  const std::size_t n = std::min(name.size(), out.size() - 1);
  std::memcpy(out.data(), name.data(), n);
  out[n] = '\0';
}

bool ZooFile::load(Zoo& /*zoo*/, bool /*keep_units*/) const { return false; }
