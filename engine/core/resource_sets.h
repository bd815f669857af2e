#pragma once
// The catalogue of the resource sets RESOURCE\*.SET: short-name archives of
// dBASE tables, each with a HEADER table naming it. One set is open at a
// time; its tables are handed out by name through one shared table.
#include <string>
#include <vector>

#include "engine/core/dbf_table.h"
#include "engine/core/res_archive.h"

struct ResourceSetRow {
  char id[9] = {};  // plain name of at most 8 characters
  char title[61] = {};
  std::string file;  // the set file found by the scan; select opens this file
};

class ResourceSets {
 public:
  ResourceSets() = default;
  ~ResourceSets() { release(); }
  ResourceSets(const ResourceSets&) = delete;
  ResourceSets& operator=(const ResourceSets&) = delete;

  void load();
  void scan();
  void release();

  // 1-based catalogue index of the set whose id equals `id` exactly; 0 when none.
  int find_set(const char* id) const;
  // Opens the catalogued file of row `index` (per entry); false for an index
  // outside the catalogue.
  bool select(int index);
  void close_set();
  // The named table of the open set, valid until the next call or until the
  // set closes. A missing table is fatal "Error Loading %s" (except RELEASE).
  // With read_descriptors the table's field descriptors are read too.
  DbfTable* table(const char* name, bool read_descriptors = false);
  DbfTable* table_object() { return &table_; }

  bool loaded() const { return loaded_; }
  bool set_open() const { return set_open_; }
  int selected() const { return selected_; }
  int count() const { return static_cast<int>(catalogue_.size()); }
  const ResourceSetRow* row(int index) const;

 private:
  bool catalogue_set(const std::string& file);

  bool loaded_ = false;
  int selected_ = 0;
  std::vector<ResourceSetRow> catalogue_;
  ShortResFile set_;
  DbfTable table_;
  bool set_open_ = false;
};

extern ResourceSets resource_sets;

// True for a set id made only of letters, digits and underscores (1 to 8).
bool is_plain_set_id(const char* id);
