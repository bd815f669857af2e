#pragma once
// A zoo map file the game can build a zoo from. So far it knows its path and
// the name it gives a zoo; reading the map into a zoo comes with the zoo map
// file reader, and until then load reports failure.
#include <span>
#include <string>

class Zoo;

class ZooFile {
 public:
  explicit ZooFile(std::string path) : path_(std::move(path)) {}

  const std::string& path() const { return path_; }
  // The file name without folder and extension, cut to the room given.
  void base_name(std::span<char> out) const;
  // Fills the zoo's map from the file; false when it could not.
  bool load(Zoo& zoo, bool keep_units) const;

 private:
  std::string path_;
};
