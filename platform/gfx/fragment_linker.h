#pragma once
// Vertex programs linked from named GLSL fragments. A fragment library is
// text made of these lines (anything else outside a fragment is an error):
//
//   // a comment
//   #include "NAME"                      text of another entry, through the include
//   constant float4 NAME                 a constant of one register (int4, bool4 too)
//   constant float4 NAME[COUNT]          COUNT registers; fragments write NAME(i)
//                                        and NAME_count
//   shared TYPE NAME;                    a global every fragment can use
//   fragment NAME { GLSL statements }    braces balanced; the body may span lines
//
// Linking puts the chosen fragments, in order, into one main() written against
// gl/gl_program_interface.h, gives each constant the fragments use a register
// (in order of first use) and describes them in a constant table. Array
// constants are read through a macro that clamps the index into the array, so
// no index from vertex data reaches past it.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform::gfx {

enum class ConstantType : std::uint8_t { Float, Int, Bool };

struct ShaderConstantDesc {
  std::string name;
  std::uint32_t register_index = 0;
  std::uint32_t register_count = 1;
  ConstantType type = ConstantType::Float;
};

// What the linked program uses of the constant registers.
struct ConstantTable {
  std::vector<ShaderConstantDesc> constants;
};

// Finds the text of an included entry; false when there is none.
class FragmentInclude {
 public:
  virtual ~FragmentInclude() = default;
  virtual bool open(std::string_view name, std::string* text) = 0;
};

// Limits that keep a hostile library small.
constexpr std::size_t MAX_FRAGMENTS = 1024;
constexpr std::size_t MAX_FRAGMENT_NAME = 63;
constexpr std::uint32_t MAX_CONSTANT_REGISTERS = 256;
constexpr int MAX_INCLUDE_DEPTH = 8;

struct Fragment {
  std::string name;
  std::string body;
};

struct ConstantDecl {
  std::string name;
  std::uint32_t count = 1;
  bool array = false;
  ConstantType type = ConstantType::Float;
};

// A parsed piece of library text, ready to be added to a linker.
struct FragmentGroup {
  std::vector<Fragment> fragments;
  std::vector<ConstantDecl> constants;
  std::vector<std::string> shared;
};

// Parses library text; false with `error` set on the first bad line.
bool gather_fragments(std::string_view text, FragmentInclude* include, FragmentGroup* out,
                      std::string* error);

// Registers of a profile: 96 for "vs_1_1", 256 for "vs_2_0"; 0 for any other.
std::uint32_t profile_registers(std::string_view profile);

class FragmentLinker {
 public:
  // False when a fragment or constant name repeats one already added with a
  // different meaning, or when the library would grow past its limits.
  bool add_fragments(const FragmentGroup& group, std::string* error);
  std::size_t number_of_fragments() const { return fragments_.size(); }
  // 1-based handle; 0 for an unknown name.
  std::uint32_t fragment_handle_by_name(std::string_view name) const;
  const std::string& fragment_name(std::uint32_t handle) const;

  // The program's GLSL and its constant table. Fails (false, `error` set)
  // for an unknown profile, a 0 or unknown handle among the first `count`,
  // or more constant registers than the profile has.
  bool link_vertex_shader(std::string_view profile, const std::uint32_t* handles, std::size_t count,
                          std::string* source, ConstantTable* table, std::string* error) const;

 private:
  std::vector<Fragment> fragments_;
  std::vector<ConstantDecl> constants_;
  std::vector<std::string> shared_;
};

}  // namespace platform::gfx
