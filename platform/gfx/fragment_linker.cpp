/*
 * Turns a small text language of constants, shared declarations and vertex-shader fragments into
 * one GLSL program. gather_fragments runs the Parser over a text and its includes to fill a
 * FragmentGroup, add_fragments merges groups into the linker, and link_vertex_shader joins the
 * fragments picked by handle. Linking gives registers only to constants that the picked bodies
 * name, then writes macros mapping those names onto the uniform array c. A group must be added
 * before its fragments can be looked up or linked.
 */
#include "platform/gfx/fragment_linker.h"

#include <algorithm>

#include "platform/gfx/gl/gl_program_interface.h"

namespace platform::gfx {
namespace {

bool is_ident_start(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }
bool is_ident_char(char c) { return is_ident_start(c) || (c >= '0' && c <= '9'); }

// Names the generated program itself uses; a constant by one of them would
// redefine it.
bool reserved_name(std::string_view n) {
  return n == "c" || n == "main" || n.starts_with("a_") || n.starts_with("v_") || n.starts_with("u_") ||
         n.starts_with("gl_");
}

class Parser {
 public:
  Parser(FragmentInclude* include, FragmentGroup* out, std::string* error)
      : include_(include), out_(out), error_(error) {}

  // An include is parsed by a recursive call that fills the same group, so its entries land ahead
  // of whatever follows the directive. depth is 0 for the outer text and grows by one per include,
  // which is what ends a text that includes itself.
  bool parse(std::string_view text, int depth) {
    std::size_t p = 0;
    while (true) {
      skip_space(text, p);
      if (p >= text.size()) return true;
      if (text.substr(p, 2) == "//") {
        skip_line(text, p);
        continue;
      }
      if (text.substr(p, 8) == "#include") {
        p += 8;
        if (!parse_include(text, p, depth)) return false;
        continue;
      }
      std::string word;
      if (!read_ident(text, p, &word)) return fail("expected a keyword", text, p);
      if (word == "constant") {
        if (!parse_constant(text, p)) return false;
      } else if (word == "shared") {
        if (!parse_shared(text, p)) return false;
      } else if (word == "fragment") {
        if (!parse_fragment(text, p)) return false;
      } else {
        return fail("unknown keyword '" + word + "'", text, p);
      }
    }
  }

 private:
  bool fail(const std::string& what, std::string_view text, std::size_t p) {
    // Newlines are counted in the text being parsed, so an error inside an include is numbered
    // from the start of the included text.
    const auto line = 1 + std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(p), '\n');
    *error_ = "line " + std::to_string(line) + ": " + what;
    return false;
  }

  static void skip_space(std::string_view t, std::size_t& p) {
    while (p < t.size() && (t[p] == ' ' || t[p] == '\t' || t[p] == '\r' || t[p] == '\n')) ++p;
  }
  static void skip_blank(std::string_view t, std::size_t& p) {
    while (p < t.size() && (t[p] == ' ' || t[p] == '\t')) ++p;
  }
  static void skip_line(std::string_view t, std::size_t& p) {
    while (p < t.size() && t[p] != '\n') ++p;
  }
  // Only blanks, an optional ';' and a comment may end a declaration line.
  bool end_of_line(std::string_view t, std::size_t& p) {
    // p is left on the newline or at the end of the text, so a failure reported right afterwards
    // still names the declaration's own line.
    skip_blank(t, p);
    if (p < t.size() && t[p] == ';') ++p;
    skip_blank(t, p);
    if (t.substr(p, 2) == "//") skip_line(t, p);
    if (p < t.size() && t[p] == '\r') ++p;
    if (p < t.size() && t[p] != '\n') return fail("unexpected text at the end of the line", t, p);
    return true;
  }
  bool read_ident(std::string_view t, std::size_t& p, std::string* out) {
    skip_blank(t, p);
    if (p >= t.size() || !is_ident_start(t[p])) return false;
    std::size_t start = p;
    while (p < t.size() && is_ident_char(t[p])) ++p;
    if (p - start > MAX_FRAGMENT_NAME) return false;
    *out = std::string(t.substr(start, p - start));
    return true;
  }

  bool parse_include(std::string_view t, std::size_t& p, int depth) {
    skip_blank(t, p);
    if (p >= t.size() || t[p] != '"') return fail("#include needs a quoted name", t, p);
    std::size_t end = t.find('"', p + 1);
    // Refusing a newline in the name keeps a forgotten closing quote from pairing with one on a
    // later line.
    if (end == std::string_view::npos || t.substr(p + 1, end - p - 1).find('\n') != std::string_view::npos)
      return fail("#include name not closed", t, p);
    std::string_view name = t.substr(p + 1, end - p - 1);
    p = end + 1;
    if (!end_of_line(t, p)) return false;
    if (depth >= MAX_INCLUDE_DEPTH) return fail("includes nested too deeply", t, p);
    std::string included;
    if (!include_ || !include_->open(name, &included))
      return fail("cannot include \"" + std::string(name) + "\"", t, p);
    return parse(included, depth + 1);
  }

  bool parse_constant(std::string_view t, std::size_t& p) {
    std::string type, name;
    if (!read_ident(t, p, &type)) return fail("constant needs a type", t, p);
    ConstantDecl c;
    if (type == "float4")
      c.type = ConstantType::Float;
    else if (type == "int4")
      c.type = ConstantType::Int;
    else if (type == "bool4")
      c.type = ConstantType::Bool;
    else
      return fail("unknown constant type '" + type + "'", t, p);
    if (!read_ident(t, p, &name) || reserved_name(name)) return fail("bad constant name", t, p);
    c.name = name;
    skip_blank(t, p);
    if (p < t.size() && t[p] == '[') {
      ++p;
      std::uint32_t n = 0;
      std::size_t digits = 0;
      // Four digits at most keep n within 9999, so it cannot overflow; in [12345] the 5 stands
      // where ']' is expected and the declaration fails. [] and [0] fail through n == 0.
      while (p < t.size() && t[p] >= '0' && t[p] <= '9' && digits < 4) {
        n = n * 10 + static_cast<std::uint32_t>(t[p++] - '0');
        ++digits;
      }
      if (p >= t.size() || t[p] != ']' || n == 0 || n > MAX_CONSTANT_REGISTERS)
        return fail("bad register count of " + name, t, p);
      ++p;
      c.count = n;
      c.array = true;
    }
    if (!end_of_line(t, p)) return false;
    out_->constants.push_back(c);
    return true;
  }

  bool parse_shared(std::string_view t, std::size_t& p) {
    std::size_t start = p;
    while (p < t.size() && t[p] != ';' && t[p] != '\n') {
      char ch = t[p];
      // The text goes into the program unparsed, so only names, digits, blanks and square brackets
      // may pass; initialisers and commas are refused.
      if (!is_ident_char(ch) && ch != ' ' && ch != '\t' && ch != '[' && ch != ']')
        return fail("bad shared declaration", t, p);
      ++p;
    }
    if (p >= t.size() || t[p] != ';') return fail("shared declaration needs ';'", t, p);
    std::string decl(t.substr(start, p - start));
    decl.erase(0, decl.find_first_not_of(" \t"));
    if (decl.empty()) return fail("empty shared declaration", t, p);
    if (!end_of_line(t, p)) return false;
    out_->shared.push_back(decl + ";");
    return true;
  }

  bool parse_fragment(std::string_view t, std::size_t& p) {
    std::string name;
    if (!read_ident(t, p, &name)) return fail("fragment needs a name", t, p);
    skip_space(t, p);
    if (p >= t.size() || t[p] != '{') return fail("fragment " + name + " needs '{'", t, p);
    std::size_t start = ++p;
    int depth = 1;
    // Nested braces are counted so the body ends at its matching '}', braces in comments included.
    // The loop steps p once past that brace, hence the length p - 1 - start: for "{a}" start is 1,
    // p ends at 3 and the length is 1.
    for (; p < t.size() && depth > 0; ++p) {
      if (t[p] == '{') ++depth;
      if (t[p] == '}') --depth;
      // Directives inside a body could change the whole program.
      if (t[p] == '#' || t[p] == '\0') return fail("bad character in fragment " + name, t, p);
    }
    if (depth != 0) return fail("fragment " + name + " not closed", t, p);
    if (out_->fragments.size() >= MAX_FRAGMENTS) return fail("too many fragments", t, p);
    out_->fragments.push_back({name, std::string(t.substr(start, p - 1 - start))});
    return true;
  }

  FragmentInclude* include_;
  FragmentGroup* out_;
  std::string* error_;
};

// Identifiers of a body in order of appearance.
std::vector<std::string_view> identifiers(std::string_view body) {
  std::vector<std::string_view> out;
  // A number is swallowed with the letters attached to it, so 1e5 does not yield e5 as a name. The
  // views point into body and hold only while it lives.
  for (std::size_t p = 0; p < body.size();) {
    if (is_ident_start(body[p])) {
      std::size_t start = p;
      while (p < body.size() && is_ident_char(body[p])) ++p;
      out.push_back(body.substr(start, p - start));
    } else if (body[p] >= '0' && body[p] <= '9') {
      while (p < body.size() && (is_ident_char(body[p]) || body[p] == '.')) ++p;
    } else {
      ++p;
    }
  }
  return out;
}

// GLSL wants #version ahead of all other code, so everything else is appended after this text. The
// 256 entries of c cover the larger profile; vs_1_1 uses the first 96.
const char* const PROGRAM_HEAD = R"(#version 330 core
layout(location = 0) in vec4 a_position;
layout(location = 1) in vec4 a_blend_weight;
layout(location = 2) in vec3 a_normal;
layout(location = 3) in vec4 a_diffuse;
layout(location = 4) in vec4 a_specular;
layout(location = 5) in float a_point_size;
layout(location = 6) in vec4 a_tex[8];
uniform vec4 c[256];
uniform int u_depth_remap;
uniform vec4 u_clip_planes[6];
uniform int u_clip_mask;
out vec4 v_diffuse;
out vec4 v_specular;
out vec4 v_tex[8];
out float v_fog;
out float gl_ClipDistance[6];
)";

// These defaults leave the position, colours, texture coordinates and fog defined even when no
// picked fragment writes them.
const char* const MAIN_HEAD = R"(void main() {
  gl_Position = vec4(0.0, 0.0, 0.0, 1.0);
  v_diffuse = vec4(1.0);
  v_specular = vec4(0.0);
  for (int i = 0; i < 8; ++i) v_tex[i] = vec4(0.0, 0.0, 0.0, 1.0);
  v_fog = 1.0;
)";

// Clip distances are taken before the depth remap, so the planes see the position as the fragments
// left it. A plane whose mask bit is clear gives 1.0 and cuts nothing: mask 5 applies planes 0 and
// 2. The remap stretches depth from 0..w to OpenGL's -w..w, as z = 0 becomes -w and z = w stays w.
const char* const MAIN_TAIL =
    R"(  for (int i = 0; i < 6; ++i)
    gl_ClipDistance[i] = (u_clip_mask & (1 << i)) != 0 ? dot(u_clip_planes[i], gl_Position) : 1.0;
  if (u_depth_remap == 1) gl_Position.z = 2.0 * gl_Position.z - gl_Position.w;
}
)";

// PROGRAM_HEAD spells its numbers out as text, so this stops the build if one of these four drifts
// from the interface header.
static_assert(gl_interface::CONSTANT_REGISTERS == 256 && gl_interface::IN_TEXCOORD0 == 6 &&
              gl_interface::IN_NORMAL == 2 && gl_interface::IN_BLEND_WEIGHT == 1);

}  // namespace

bool gather_fragments(std::string_view text, FragmentInclude* include, FragmentGroup* out,
                      std::string* error) {
  *out = {};
  // Takes the message when error is null. After a failure, out still holds the declarations read
  // before it.
  std::string ignored;
  Parser parser(include, out, error ? error : &ignored);
  return parser.parse(text, 0);
}

std::uint32_t profile_registers(std::string_view profile) {
  if (profile == "vs_1_1") return 96;
  if (profile == "vs_2_0") return 256;
  return 0;
}

bool FragmentLinker::add_fragments(const FragmentGroup& group, std::string* error) {
  std::string ignored;
  std::string& e = error ? *error : ignored;
  if (fragments_.size() + group.fragments.size() > MAX_FRAGMENTS) {
    e = "too many fragments";
    return false;
  }
  for (const ConstantDecl& c : group.constants) {
    auto it = std::find_if(constants_.begin(), constants_.end(), [&](auto& k) { return k.name == c.name; });
    if (it == constants_.end()) {
      constants_.push_back(c);
    } else if (it->count != c.count || it->array != c.array || it->type != c.type) {
      e = "constant " + c.name + " declared twice differently";
      return false;
    }
  }
  for (const Fragment& f : group.fragments) {
    // The lookup also sees fragments pushed earlier in this loop, so a name repeated within one
    // group is caught too.
    if (fragment_handle_by_name(f.name) != 0) {
      e = "fragment " + f.name + " defined twice";
      return false;
    }
    fragments_.push_back(f);
  }
  for (const std::string& s : group.shared)
    if (std::find(shared_.begin(), shared_.end(), s) == shared_.end()) shared_.push_back(s);
  return true;
}

std::uint32_t FragmentLinker::fragment_handle_by_name(std::string_view name) const {
  // Handles are index plus one, which leaves 0 free to mean not found; appending more fragments
  // does not change handles already given out.
  for (std::size_t i = 0; i < fragments_.size(); ++i)
    if (fragments_[i].name == name) return static_cast<std::uint32_t>(i + 1);
  return 0;
}

const std::string& FragmentLinker::fragment_name(std::uint32_t handle) const {
  static const std::string none;
  return handle >= 1 && handle <= fragments_.size() ? fragments_[handle - 1].name : none;
}

bool FragmentLinker::link_vertex_shader(std::string_view profile, const std::uint32_t* handles,
                                        std::size_t count, std::string* source, ConstantTable* table,
                                        std::string* error) const {
  std::string ignored;
  std::string& e = error ? *error : ignored;
  const std::uint32_t registers = profile_registers(profile);
  if (registers == 0) {
    e = "unknown profile " + std::string(profile);
    return false;
  }
  table->constants.clear();
  // Registers are handed out in order of first mention: a float4 array of 4 named first takes 0 to
  // 3, and the next constant starts at 4. All types draw on this one counter because they share
  // the array c.
  std::uint32_t next = 0;
  std::string body;
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint32_t h = handles[i];
    if (h == 0 || h > fragments_.size()) {
      e = "fragment missing at position " + std::to_string(i);
      return false;
    }
    const Fragment& f = fragments_[h - 1];
    for (std::string_view id : identifiers(f.body)) {
      auto c = std::find_if(constants_.begin(), constants_.end(), [&](auto& k) { return k.name == id; });
      if (c == constants_.end()) continue;
      auto used = std::find_if(table->constants.begin(), table->constants.end(),
                               [&](auto& k) { return k.name == id; });
      if (used != table->constants.end()) continue;
      // Ending exactly at the limit fits: under vs_1_1, 92 + 4 = 96 passes and 93 + 4 = 97 fails.
      if (next + c->count > registers) {
        e = "constant " + c->name + " does not fit the registers of " + std::string(profile);
        return false;
      }
      table->constants.push_back({c->name, next, c->count, c->type});
      next += c->count;
    }
    // The added braces keep each fragment's locals apart, so equal names in two bodies do not
    // clash. The newline before the closing brace matters when a body ends in a // comment, which
    // would otherwise swallow it.
    body += "  { // " + f.name + "\n" + f.body + "\n  }\n";
  }
  std::string s = PROGRAM_HEAD;
  for (const ShaderConstantDesc& d : table->constants) {
    auto c = std::find_if(constants_.begin(), constants_.end(), [&](auto& k) { return k.name == d.name; });
    const std::string r = std::to_string(d.register_index);
    // An array becomes a macro called with round brackets, and the clamp keeps the index within
    // the constant's own registers: at register 4 with count 3, name(5) reads c[4 + 2].
    if (c->array)
      s += "#define " + d.name + "(i) c[" + r + " + clamp(int(i), 0, " +
           std::to_string(d.register_count - 1) + ")]\n#define " + d.name + "_count " +
           std::to_string(d.register_count) + "\n";
    else
      s += "#define " + d.name + " c[" + r + "]\n";
  }
  // Shared declarations go in whichever fragments were picked, ahead of main, so they are globals
  // through which one body can hand values to the next.
  for (const std::string& decl : shared_) s += decl + "\n";
  // The source is handed over only once complete, so a failed link leaves *source as it was, while
  // the table may be partly filled.
  s += MAIN_HEAD + body + MAIN_TAIL;
  *source = std::move(s);
  return true;
}

}  // namespace platform::gfx
