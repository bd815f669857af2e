#pragma once
// The interface's application-wide resources that the application loads at
// start and frees at shut-down: 2-D fonts and help texts. The interface
// registers itself; until then nothing is loaded.
#include <cstdint>
#include <string>

struct FontSpec {
  const char* name;
  int cell_width, cell_height, third_size;
  int first_char, last_char;
  int flag1, flag2, flag3;
};

class ResourceHooks {
 public:
  virtual ~ResourceHooks() = default;

  virtual void init_font(const FontSpec&) {}
  virtual void release_font(const std::string& /*name*/) {}
  virtual void load_help_text(const std::string& /*file*/) {}
  virtual void free_help_text() {}
};

ResourceHooks& resource_hooks();
void set_resource_hooks(ResourceHooks* hooks);
