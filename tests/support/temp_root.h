#pragma once
// A fresh folder used as the game root for one test; removed afterwards.
#include <filesystem>
#include <string>

#include "platform/files/path_resolver.h"

class TempRoot {
 public:
  TempRoot();
  ~TempRoot();
  TempRoot(const TempRoot&) = delete;
  TempRoot& operator=(const TempRoot&) = delete;

  const std::filesystem::path& path() const { return dir_; }
  // Writes a file below the root (real path with '/', created folders).
  void write(const std::string& relative, const std::string& bytes) const;
  std::string read(const std::string& relative) const;
  bool exists(const std::string& relative) const;

 private:
  std::filesystem::path dir_;
  std::string previous_root_;
};
