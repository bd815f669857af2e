#pragma once
// Every exhibit design file in EXHIBIT\ (the player's own) and
// EXHIBIT\UNLOCKED\ (ready-made designs earned in scenarios) with its header
// read, sorted for the save and load panel: own designs newest first, then
// the unlocked ones by name.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "game/zoo/exhibit_file.h"

class File;
class View3D;

class CageFileArray {
 public:
  static constexpr const char* OWN_FOLDER = "EXHIBIT\\";
  static constexpr const char* UNLOCKED_FOLDER = "EXHIBIT\\UNLOCKED\\";
  static constexpr const char* NEW_NAME_PREFIX = "EXHI";
  static constexpr int NAMES_PER_PREFIX = 10000;

  void init() { scan(); }
  // Rebuilds the list from the two folders; files whose header cannot be
  // read are left out.
  void scan();
  void clear() { files_.clear(), files_.shrink_to_fit(); }
  // A new entry; with a file its path is the file's and its header is read
  // from it (null when that fails, adding nothing); without, it stays empty.
  ExhibitFile* add_file(File* file);
  void remove(std::int32_t i);
  // Entry i from 1; null outside the list.
  ExhibitFile* get(std::int32_t i) const;
  std::int32_t size() const { return static_cast<std::int32_t>(files_.size()); }
  // From the last entry back, the one whose path matches without case.
  ExhibitFile* find(const char* path) const;
  // The first "EXHIBIT\" + prefix + NNNN + ".XBT" not listed, written over
  // the buffer that held the prefix; null, leaving the buffer, when all
  // 10,000 names are taken.
  const char* new_file_name(std::span<char> buffer) const;
  void sort();
  // Below 0 when a lists before b.
  static int compare(const ExhibitFile& a, const ExhibitFile& b);

  // The zoo view's save step after the capture: over the chosen entry or a
  // new file, the design, then the view's thumbnail (when a view is given),
  // then a new scan. False with the message when nothing was saved.
  bool save_design(const ExhibitDesign& design, ExhibitFile* overwrite, const char* name, View3D* view,
                   std::string& message);

 private:
  std::vector<std::unique_ptr<ExhibitFile>> files_;
};

extern CageFileArray cage_file_array;
