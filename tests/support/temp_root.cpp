/*
 * Swaps the process-wide game root for an empty folder of its own on construction and puts the
 * former root back on destruction, so nested instances must end in reverse order of creation.
 */
#include "tests/support/temp_root.h"

#include <unistd.h>

#include <atomic>
#include <fstream>
#include <sstream>

TempRoot::TempRoot() {
  static std::atomic<int> counter{0};
  dir_ = std::filesystem::temp_directory_path() /
         ("vantarra_test_" + std::to_string(getpid()) + "_" + std::to_string(counter++));
  // A process id can come round again, so a folder left under the same name is emptied first.
  std::filesystem::remove_all(dir_);
  std::filesystem::create_directories(dir_);
  previous_root_ = platform::game_root();
  platform::set_game_root(dir_.string());
}

TempRoot::~TempRoot() {
  platform::set_game_root(previous_root_);
  // The error code keeps a failed removal from throwing out of the destructor.
  std::error_code ec;
  std::filesystem::remove_all(dir_, ec);
}

void TempRoot::write(const std::string& relative, const std::string& bytes) const {
  auto p = dir_ / relative;
  std::filesystem::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << bytes;
}

std::string TempRoot::read(const std::string& relative) const {
  std::ifstream in(dir_ / relative, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

bool TempRoot::exists(const std::string& relative) const { return std::filesystem::exists(dir_ / relative); }
