#pragma once
// The application-wide resources that the application loads at start and
// frees at shut-down: text encoding, text tables, 2-D fonts, help texts and
// the resource-set catalogue. Their modules register themselves; until then
// nothing is loaded.
#include <cstdint>
#include <string>

struct FontSpec {
  const char* name;
  int cell_width, cell_height, third_size;
  int first_char, last_char;
  int flag1, flag2, flag3;
};

struct CodePage {
  std::string locale;
  int code_page = 0;
  int text_mode = 0;
  std::string lead_bytes;  // lead-byte ranges of text mode 3
};

class ResourceHooks {
 public:
  virtual ~ResourceHooks() = default;

  virtual void set_text_encoding(const CodePage&) {}
  virtual void load_text_table(const std::string& /*name*/) {}
  virtual void free_text_table(const std::string& /*name*/) {}
  virtual void init_font(const FontSpec&) {}
  virtual void release_font(const std::string& /*name*/) {}
  virtual void load_help_text(const std::string& /*file*/) {}
  virtual void free_help_text() {}
  virtual void load_resource_sets() {}
  virtual void release_resource_sets() {}
};

ResourceHooks& resource_hooks();
void set_resource_hooks(ResourceHooks* hooks);
