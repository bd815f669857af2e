/*
 * Implements the renderer's device interface on an OpenGL 3.3 core context. Most setters only
 * record state; a draw call goes through prepare_draw, which picks a program from that state,
 * binds the target and sends states and uniforms, and then binds the vertex layout and draws.
 * Drawing lands in an offscreen scene frame buffer or a texture, never straight in the window.
 * Presenting takes the scene through the gamma ramp to the window and keeps a second picture that
 * front_buffer_data reads. The context comes from a share group and goes back to it, so GL work
 * starts by making it current where another device may have intervened.
 */
#include "platform/gfx/gl/gl_device.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstring>

// Must stand before the include: glcorearb.h declares callable functions only when this is
// defined, and otherwise just the pointer types.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/glcorearb.h>

#include "platform/gfx/gl/gl_program_interface.h"
#include "platform/gfx/gl/gl_resources.h"
#include "platform/gfx/vertex_layout.h"
#include "platform/window/shown_picture.h"

namespace platform::gfx {
namespace {

namespace gi = gl_interface;

// Shared by all devices and read once in open, so a change affects only devices created later.
bool offscreen_windows_drawn = false;

// Compare values count from 1, so slot 0 is a filler: 4 gives GL_LEQUAL and 8 gives GL_ALWAYS.
// Values past the table let everything pass.
GLenum gl_compare(std::uint32_t c) {
  static const GLenum table[] = {GL_NEVER,   GL_NEVER,    GL_LESS,   GL_EQUAL, GL_LEQUAL,
                                 GL_GREATER, GL_NOTEQUAL, GL_GEQUAL, GL_ALWAYS};
  return c < 9 ? table[c] : GL_ALWAYS;
}

// An unknown factor becomes GL_ONE, which leaves that side of the blend unscaled.
GLenum gl_blend(std::uint32_t b) {
  switch (b) {
    case BLEND_ZERO:
      return GL_ZERO;
    case BLEND_ONE:
      return GL_ONE;
    case BLEND_SRC_COLOR:
      return GL_SRC_COLOR;
    case BLEND_INV_SRC_COLOR:
      return GL_ONE_MINUS_SRC_COLOR;
    case BLEND_SRC_ALPHA:
      return GL_SRC_ALPHA;
    case BLEND_INV_SRC_ALPHA:
      return GL_ONE_MINUS_SRC_ALPHA;
    case BLEND_DEST_ALPHA:
      return GL_DST_ALPHA;
    case BLEND_INV_DEST_ALPHA:
      return GL_ONE_MINUS_DST_ALPHA;
    case BLEND_DEST_COLOR:
      return GL_DST_COLOR;
    case BLEND_INV_DEST_COLOR:
      return GL_ONE_MINUS_DST_COLOR;
    case BLEND_SRC_ALPHA_SAT:
      return GL_SRC_ALPHA_SATURATE;
    case BLEND_FACTOR:
      // The constant colour is the TextureFactor render state, which apply_pipeline_states passes
      // to glBlendColor.
      return GL_CONSTANT_COLOR;
    case BLEND_INV_FACTOR:
      return GL_ONE_MINUS_CONSTANT_COLOR;
    default:
      return GL_ONE;
  }
}

GLenum gl_blend_op(std::uint32_t op) {
  switch (op) {
    case BLENDOP_SUBTRACT:
      return GL_FUNC_SUBTRACT;
    case BLENDOP_REV_SUBTRACT:
      return GL_FUNC_REVERSE_SUBTRACT;
    case BLENDOP_MIN:
      return GL_MIN;
    case BLENDOP_MAX:
      return GL_MAX;
    default:
      return GL_FUNC_ADD;
  }
}

// Values count from 1 here too. Operation 4 is GL_INCR, which stops at the largest value, while 7
// is GL_INCR_WRAP, which goes round to 0.
GLenum gl_stencil_op(std::uint32_t op) {
  static const GLenum table[] = {GL_KEEP, GL_KEEP,   GL_ZERO,      GL_REPLACE,  GL_INCR,
                                 GL_DECR, GL_INVERT, GL_INCR_WRAP, GL_DECR_WRAP};
  return op < 9 ? table[op] : GL_KEEP;
}

GLenum gl_primitive(PrimitiveType type) {
  switch (type) {
    case PrimitiveType::PointList:
      return GL_POINTS;
    case PrimitiveType::LineList:
      return GL_LINES;
    case PrimitiveType::LineStrip:
      return GL_LINE_STRIP;
    case PrimitiveType::TriangleStrip:
      return GL_TRIANGLE_STRIP;
    case PrimitiveType::TriangleFan:
      return GL_TRIANGLE_FAN;
    default:
      return GL_TRIANGLES;
  }
}

// The border mode takes its colour from the BorderColor state of the same sampler object.
GLint gl_address(std::uint32_t a) {
  switch (a) {
    case ADDRESS_MIRROR:
      return GL_MIRRORED_REPEAT;
    case ADDRESS_CLAMP:
      return GL_CLAMP_TO_EDGE;
    case ADDRESS_BORDER:
      return GL_CLAMP_TO_BORDER;
    default:
      return GL_REPEAT;
  }
}

// OpenGL packs the filter within a level and the filter between levels into one value, so both
// states are needed. Linear within and point between gives GL_LINEAR_MIPMAP_NEAREST; FILTER_NONE
// between keeps to one level. Values above FILTER_LINEAR count as linear.
GLint gl_min_filter(std::uint32_t min, std::uint32_t mip) {
  bool linear = min >= FILTER_LINEAR;
  if (mip == FILTER_NONE) return linear ? GL_LINEAR : GL_NEAREST;
  if (mip == FILTER_POINT) return linear ? GL_LINEAR_MIPMAP_NEAREST : GL_NEAREST_MIPMAP_NEAREST;
  return linear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_LINEAR;
}

// Returns -1 for an element that has no program input, which bind_vertex_layout skips. Transformed
// and untransformed positions share one input; a uniform tells the program which kind it gets.
int attribute_location(const VertexElement& e) {
  switch (e.usage) {
    case DeclUsage::Position:
    case DeclUsage::PositionT:
      return gi::IN_POSITION;
    case DeclUsage::BlendWeight:
      return gi::IN_BLEND_WEIGHT;
    case DeclUsage::BlendIndices:
      return gi::IN_BLEND_INDICES;
    case DeclUsage::Normal:
      return gi::IN_NORMAL;
    case DeclUsage::PSize:
      return gi::IN_POINT_SIZE;
    case DeclUsage::Color:
      // Colour 0 is the diffuse input; any higher index lands on the specular one.
      return e.usage_index == 0 ? gi::IN_DIFFUSE : gi::IN_SPECULAR;
    case DeclUsage::TexCoord:
      return e.usage_index < gi::TEXCOORD_SETS ? gi::IN_TEXCOORD0 + e.usage_index : -1;
  }
  return -1;
}

}  // namespace

void set_offscreen_windows_drawn(bool drawn) { offscreen_windows_drawn = drawn; }

// On failure `out` is left alone and the half-opened device is destroyed on return, so the
// destructor has to cope with a device that never got a context.
Result GlDevice::create(std::uint32_t adapter, VertexProcessing processing, const PresentParams& params,
                        const Caps& caps, std::unique_ptr<Device>* out, std::string* error) {
  std::unique_ptr<GlDevice> device(new GlDevice());
  device->adapter_ = adapter;
  device->processing_ = processing;
  device->params_ = params;
  device->caps_ = caps;
  if (!device->open(error)) return Result::NotAvailable;
  *out = std::move(device);
  return Result::Ok;
}

bool GlDevice::open(std::string* error) {
  window_ = static_cast<SDL_Window*>(params_.window);
  if (!window_ || params_.back_buffer_width == 0 || params_.back_buffer_height == 0) {
    if (error) *error = "no window or no back-buffer size";
    return false;
  }
  // SDL reads these attributes when it creates a context, so they must be set before the share
  // group is asked for one.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  group_ = GlShareGroup::acquire(window_, error);
  if (!group_) return false;
  // The context is on loan: the destructor gives it back to the group instead of deleting it.
  context_ = group_->take_context(window_, error);
  if (!context_) return false;
  SDL_GL_MakeCurrent(window_, context_);
  // The swap interval belongs to the current context, so this has to follow SDL_GL_MakeCurrent.
  SDL_GL_SetSwapInterval(params_.wait_for_vsync ? 1 : 0);
  const char* video_driver = SDL_GetCurrentVideoDriver();
  // SDL's "offscreen" video driver shows its windows to nobody. present then only keeps the
  // picture and skips the window and the swap.
  window_unseen_ = !offscreen_windows_drawn && video_driver && std::strcmp(video_driver, "offscreen") == 0;
  GLint major = 0, minor = 0;
  glGetIntegerv(GL_MAJOR_VERSION, &major);
  glGetIntegerv(GL_MINOR_VERSION, &minor);
  // Part of core OpenGL from 4.5 and an extension before. Without it the depth_remap uniform tells
  // the program that clip depth still runs from -1 to 1.
  clip_control_ = major > 4 || (major == 4 && minor >= 5) || SDL_GL_ExtensionSupported("GL_ARB_clip_control");
  // Direct3D's depth range: 0 at the near plane.
  if (clip_control_) glClipControl(GL_LOWER_LEFT, GL_ZERO_TO_ONE);
  // Core from 4.3. It lets keep_shown_picture copy the scene without a drawing pass.
  copy_image_ = major > 4 || (major == 4 && minor >= 3) || SDL_GL_ExtensionSupported("GL_ARB_copy_image");
  GLint max_size = 0;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &max_size);
  // From here on create_texture measures sizes against the driver's real limit.
  caps_.max_texture_width = caps_.max_texture_height = static_cast<std::uint32_t>(max_size);

  render_states_.resize(static_cast<std::size_t>(RenderState::Count));
  for (std::size_t i = 0; i < render_states_.size(); ++i)
    render_states_[i] = default_render_state(static_cast<RenderState>(i));
  // A register is four floats, so register r starts at float r * 4.
  constants_.assign(gi::CONSTANT_REGISTERS * 4, 0.0f);
  glGenVertexArrays(1, &vertex_array_);
  // The core profile draws nothing without a bound vertex array. The gamma pass has no vertex
  // inputs and uses this one, which keeps it clear of the layouts set up in vertex_array_.
  glGenVertexArrays(1, &empty_array_);
  glGenSamplers(8, samplers_);
  // Sends the defaults to OpenGL as well as recording them, because a new sampler object starts
  // with OpenGL's own defaults. The samplers must already be generated.
  for (std::uint32_t s = 0; s < 8; ++s)
    for (int st = 0; st < static_cast<int>(SamplerState::Count); ++st)
      set_sampler_state(s, static_cast<SamplerState>(st),
                        default_sampler_state(static_cast<SamplerState>(st)));
  glGenTextures(1, &ramp_texture_);
  // Multiplying by 257 repeats the byte in both halves: 128 becomes 32896, whose high byte is 128,
  // and 255 becomes 65535. The starting ramp therefore changes nothing.
  for (int i = 0; i < 256; ++i)
    gamma_.red[i] = gamma_.green[i] = gamma_.blue[i] = static_cast<std::uint16_t>(i * 257);
  // Fills the ramp texture, which has to exist by now.
  set_gamma_ramp(gamma_);
  if (!make_frame_buffers()) {
    if (error) *error = "cannot create the frame buffers";
    return false;
  }
  viewport_ = {0, 0, params_.back_buffer_width, params_.back_buffer_height, 0, 1};
  return true;
}

GlDevice::~GlDevice() {
  // Without a context open stopped early and nothing below was created.
  if (!context_) return;
  SDL_GL_MakeCurrent(window_, context_);
  // The device's references are dropped while its context is current, so that GL objects freed
  // with them are deleted in the right context.
  stream_.reset();
  indices_.reset();
  declaration_.reset();
  vertex_shader_.reset();
  for (auto& t : textures_) t.reset();
  render_target_.reset();
  depth_stencil_.reset();
  free_frame_buffers();
  glDeleteSamplers(8, samplers_);
  glDeleteTextures(1, &ramp_texture_);
  glDeleteVertexArrays(1, &vertex_array_);
  glDeleteVertexArrays(1, &empty_array_);
  group_->give_back(context_);
  group_.reset();  // the last device's context is current while the programs go
  SDL_GL_MakeCurrent(window_, nullptr);
  if (cursor_) SDL_FreeCursor(cursor_);
  // Takes back the size set by make_frame_buffers, as there is no picture for the pointer to be
  // converted to any more.
  set_shown_picture_size(0, 0);
}

// Builds the scene frame buffer, with colour and depth, and the shown one, with colour only. Both
// have the back buffer's size. False means that OpenGL finds one of them incomplete.
bool GlDevice::make_frame_buffers() {
  auto w = static_cast<GLsizei>(params_.back_buffer_width),
       h = static_cast<GLsizei>(params_.back_buffer_height);
  // The pointer converts between the window and this picture.
  set_shown_picture_size(w, h);
  // Leaves the new frame buffer bound; the depth attachment and the completeness checks below work
  // on whichever was made last.
  auto colour_target = [&](unsigned* fb, unsigned* tex) {
    glGenTextures(1, tex);
    glBindTexture(GL_TEXTURE_2D, *tex);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
    // OpenGL's default filter reads mipmaps, and under it a texture with one level would be
    // incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    glGenFramebuffers(1, fb);
    glBindFramebuffer(GL_FRAMEBUFFER, *fb);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, *tex, 0);
  };
  colour_target(&scene_frame_buffer_, &scene_colour_);
  glGenRenderbuffers(1, &scene_depth_);
  glBindRenderbuffer(GL_RENDERBUFFER, scene_depth_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, w, h);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, scene_depth_);
  // Has to be asked before the second colour_target call binds the shown frame buffer.
  bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  colour_target(&shown_frame_buffer_, &shown_colour_);
  ok = ok && glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;

  // This format is only what the surface reports; the texture behind it is GL_RGBA8 either way.
  Format bb = params_.back_buffer_format == Format::Unknown ? Format::X8R8G8B8 : params_.back_buffer_format;
  back_buffer_ =
      std::make_shared<GlSurface>(SurfaceDesc{bb, params_.back_buffer_width, params_.back_buffer_height,
                                              USAGE_RENDER_TARGET, Pool::Default},
                                  GlSurface::Role::FrameBuffer);
  back_buffer_->frame_buffer = scene_frame_buffer_;
  back_buffer_->colour_texture = scene_colour_;
  depth_surface_.reset();
  // The depth renderbuffer exists in any case. Without the automatic depth surface only the handle
  // is missing, and depth_stencil_surface answers NotAvailable.
  if (params_.auto_depth_stencil) {
    depth_surface_ = std::make_shared<GlSurface>(
        SurfaceDesc{params_.depth_stencil_format, params_.back_buffer_width, params_.back_buffer_height,
                    USAGE_DEPTH_STENCIL, Pool::Default},
        GlSurface::Role::DepthBuffer);
    depth_surface_->frame_buffer = scene_frame_buffer_;
  }
  return ok;
}

void GlDevice::free_frame_buffers() {
  glDeleteFramebuffers(1, &scene_frame_buffer_);
  glDeleteFramebuffers(1, &shown_frame_buffer_);
  glDeleteTextures(1, &scene_colour_);
  glDeleteTextures(1, &shown_colour_);
  glDeleteRenderbuffers(1, &scene_depth_);
  // OpenGL ignores deletion of name 0, so zeroed names make a second call harmless.
  scene_frame_buffer_ = shown_frame_buffer_ = scene_colour_ = shown_colour_ = scene_depth_ = 0;
  back_buffer_.reset();
  depth_surface_.reset();
}

// Rebuilds the frame buffers for new parameters and puts render and stage states back to their
// defaults. Sampler states, transforms, lights, shader constants and bound resources stay as they
// were. The old buffers are gone before the new ones are made, so a failure leaves no earlier
// picture to return to.
Result GlDevice::reset(const PresentParams& params) {
  SDL_GL_MakeCurrent(window_, context_);
  render_target_.reset();
  depth_stencil_.reset();
  free_frame_buffers();
  void* window = params_.window;
  params_ = params;
  // A null window in the new parameters means keeping the one already in use.
  if (!params_.window) params_.window = window;
  if (!make_frame_buffers()) return Result::Fail;
  viewport_ = {0, 0, params_.back_buffer_width, params_.back_buffer_height, 0, 1};
  for (std::size_t i = 0; i < render_states_.size(); ++i)
    render_states_[i] = default_render_state(static_cast<RenderState>(i));
  // An empty map is the default state, because texture_stage_state falls back to the default for a
  // missing entry.
  stage_states_.clear();
  return Result::Ok;
}

Result GlDevice::display_mode(DisplayMode* out) {
  SDL_DisplayMode mode;
  int display = SDL_GetWindowDisplayIndex(window_);
  // SDL gives a negative index when it cannot tell the window's display; the first display answers
  // then.
  if (SDL_GetCurrentDisplayMode(display < 0 ? 0 : display, &mode) != 0) return Result::Fail;
  *out = {static_cast<std::uint32_t>(mode.w), static_cast<std::uint32_t>(mode.h),
          static_cast<std::uint32_t>(mode.refresh_rate), Format::X8R8G8B8};
  return Result::Ok;
}

// The two unnamed arguments have no effect on the buffer; layout is decided at draw time by the
// declaration or the vertex format.
Result GlDevice::create_vertex_buffer(std::uint32_t bytes, std::uint32_t, std::uint32_t, Pool pool,
                                      std::shared_ptr<VertexBuffer>* out) {
  if (bytes == 0) return Result::InvalidCall;
  *out = std::make_shared<GlVertexBuffer>(bytes, pool);
  return Result::Ok;
}

Result GlDevice::create_index_buffer(std::uint32_t bytes, std::uint32_t, Format format, Pool pool,
                                     std::shared_ptr<IndexBuffer>* out) {
  if (bytes == 0 || (format != Format::Index16 && format != Format::Index32)) return Result::InvalidCall;
  *out = std::make_shared<GlIndexBuffer>(bytes, format, pool);
  return Result::Ok;
}

Result GlDevice::create_texture(std::uint32_t width, std::uint32_t height, std::uint32_t levels,
                                std::uint32_t usage, Format format, Pool pool,
                                std::shared_ptr<DeviceTexture>* out) {
  if (width > caps_.max_texture_width || height > caps_.max_texture_height) return Result::InvalidCall;
  auto t = std::make_shared<GlTexture>(TextureKind::Plain, width, height, levels, usage, format, pool);
  // The texture judges the combination of size, levels and format itself; a refused one is dropped
  // here and `out` stays untouched.
  if (!t->valid()) return Result::InvalidCall;
  *out = t;
  return Result::Ok;
}

Result GlDevice::create_cube_texture(std::uint32_t size, std::uint32_t levels, std::uint32_t usage,
                                     Format format, Pool pool, std::shared_ptr<DeviceTexture>* out) {
  // Three-byte pixels have no OpenGL upload form of their own; cube maps
  // asked for in R8G8B8 are kept as X8R8G8B8.
  if (format == Format::R8G8B8) format = Format::X8R8G8B8;
  auto t = std::make_shared<GlTexture>(TextureKind::Cube, size, size, levels, usage, format, pool);
  if (!t->valid()) return Result::InvalidCall;
  *out = t;
  return Result::Ok;
}

// Makes a surface in plain memory with no GL object. In A8R8G8B8 and at the back buffer's size it
// can serve as the destination of front_buffer_data.
Result GlDevice::create_offscreen_surface(std::uint32_t width, std::uint32_t height, Format format,
                                          std::shared_ptr<DeviceSurface>* out) {
  if (width == 0 || height == 0 || format_bytes_per_pixel(format) == 0) return Result::InvalidCall;
  *out = std::make_shared<GlSurface>(SurfaceDesc{format, width, height, 0, Pool::SystemMemory},
                                     GlSurface::Role::Memory);
  return Result::Ok;
}

Result GlDevice::create_vertex_declaration(const std::vector<VertexElement>& elements,
                                           std::shared_ptr<VertexDeclaration>* out) {
  *out = std::make_shared<GlVertexDeclaration>(elements);
  return Result::Ok;
}

// Compiles at once, so a bad source fails here and not at the first draw. prepare_draw later pairs
// the shader with the rest of the pipeline state to get a program.
Result GlDevice::create_vertex_shader(const std::string& source, std::shared_ptr<VertexShader>* out) {
  std::string error;
  unsigned shader = programs().compile_vertex_shader(source, &error);
  if (!shader) {
    SDL_Log("vertex shader: %s", error.c_str());
    return Result::InvalidCall;
  }
  *out = std::make_shared<GlVertexShader>(shader);
  return Result::Ok;
}

Result GlDevice::back_buffer(std::uint32_t index, std::shared_ptr<DeviceSurface>* out) {
  // A count of 0 is treated as 1. Each index below the count returns the same surface, since there
  // is one scene picture.
  if (index >= std::max(1u, params_.back_buffer_count)) return Result::InvalidCall;
  *out = back_buffer_;
  return Result::Ok;
}

Result GlDevice::depth_stencil_surface(std::shared_ptr<DeviceSurface>* out) {
  if (!depth_surface_) return Result::NotAvailable;
  *out = depth_surface_;
  return Result::Ok;
}

// Switches between the scene and a texture level. While a texture is the target its rows are kept
// bottom first, so each change of target turns the old one back and the new one over.
Result GlDevice::set_render_target(std::shared_ptr<DeviceSurface> surface) {
  // The back buffer is stored as null, which current_target reads as the scene frame buffer and
  // which needs no turning.
  if (surface == back_buffer_) surface.reset();
  if (surface) {
    auto* gs = dynamic_cast<GlSurface*>(surface.get());
    if (!gs || gs->role() != GlSurface::Role::TextureLevel || !gs->texture) return Result::InvalidCall;
  }
  // Setting the same target again must stop here, or its rows would be turned twice for nothing.
  if (surface == render_target_) return Result::Ok;
  // OpenGL draws a texture bottom row first, while textures are sampled top
  // row first: a texture target is turned over while it is drawn into, and
  // back when drawing leaves it.
  if (render_target_) flip_rows(static_cast<GlSurface&>(*render_target_));
  render_target_ = std::move(surface);
  if (render_target_) flip_rows(static_cast<GlSurface&>(*render_target_));
  return Result::Ok;
}

// Turns a texture level over in two blits through a scratch renderbuffer, because a blit whose
// source and destination overlap in one image is undefined.
void GlDevice::flip_rows(GlSurface& surface) {
  SDL_GL_MakeCurrent(window_, context_);
  const auto w = static_cast<GLint>(surface.desc().width), h = static_cast<GLint>(surface.desc().height);
  GLuint frame_buffers[2] = {}, scratch = 0;
  glGenFramebuffers(2, frame_buffers);
  glGenRenderbuffers(1, &scratch);
  glBindRenderbuffer(GL_RENDERBUFFER, scratch);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
  glBindFramebuffer(GL_FRAMEBUFFER, frame_buffers[0]);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, surface.texture->name(),
                         static_cast<GLint>(surface.level));
  glBindFramebuffer(GL_FRAMEBUFFER, frame_buffers[1]);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, scratch);
  // The scissor test also applies to blits and would leave part of the rows unturned.
  glDisable(GL_SCISSOR_TEST);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, frame_buffers[0]);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, frame_buffers[1]);
  // The destination's top and bottom are swapped, which mirrors the picture: in a level 4 rows
  // high, row 0 lands in row 3. The second blit copies the result back unmirrored.
  glBlitFramebuffer(0, 0, w, h, 0, h, w, 0, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, frame_buffers[1]);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, frame_buffers[0]);
  glBlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  // Leaves frame buffer 0 bound, so clear and prepare_draw bind their target again.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glDeleteFramebuffers(2, frame_buffers);
  glDeleteRenderbuffers(1, &scratch);
}

// Only recorded. It matters while a texture is the render target; the scene is always drawn with
// its own depth buffer.
Result GlDevice::set_depth_stencil(std::shared_ptr<DeviceSurface> surface) {
  depth_stencil_ = std::move(surface);
  return Result::Ok;
}

// Gives the surface a renderbuffer of its own. The requested format is reported back, but storage
// is 24-bit depth with 8-bit stencil.
Result GlDevice::create_depth_stencil_surface(std::uint32_t width, std::uint32_t height, Format format,
                                              std::shared_ptr<DeviceSurface>* out) {
  if (width == 0 || height == 0) return Result::InvalidCall;
  SDL_GL_MakeCurrent(window_, context_);
  auto s = std::make_shared<GlSurface>(SurfaceDesc{format, width, height, USAGE_DEPTH_STENCIL, Pool::Default},
                                       GlSurface::Role::DepthBuffer);
  glGenRenderbuffers(1, &s->depth_buffer);
  glBindRenderbuffer(GL_RENDERBUFFER, s->depth_buffer);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, static_cast<GLsizei>(width),
                        static_cast<GLsizei>(height));
  // glRenderbufferStorage returns nothing, so running out of memory shows only in the error flag.
  if (glGetError() != GL_NO_ERROR) return Result::OutOfVideoMemory;
  *out = std::move(s);
  return Result::Ok;
}

// Pairs a frame buffer with the height that apply_viewport needs to turn rows round.
GlDevice::Target GlDevice::current_target() const {
  if (render_target_) {
    auto* gs = static_cast<GlSurface*>(render_target_.get());
    // A texture target draws with the depth buffer set with it, else the frame's.
    auto* depth = dynamic_cast<GlSurface*>(depth_stencil_.get());
    // The automatic depth surface is given no renderbuffer of its own, so setting it also leads to
    // the frame's depth buffer.
    const unsigned depth_name = depth && depth->depth_buffer ? depth->depth_buffer : scene_depth_;
    return {gs->texture->frame_buffer(depth_name), gs->desc().width, gs->desc().height};
  }
  return {scene_frame_buffer_, params_.back_buffer_width, params_.back_buffer_height};
}

// Copies the last presented picture into a surface that must be A8R8G8B8 and exactly the back
// buffer's size; nothing is scaled or converted.
Result GlDevice::front_buffer_data(DeviceSurface* destination) {
  auto* gs = dynamic_cast<GlSurface*>(destination);
  if (!gs || gs->desc().format != Format::A8R8G8B8 || gs->desc().width != params_.back_buffer_width ||
      gs->desc().height != params_.back_buffer_height)
    return Result::InvalidCall;
  SDL_GL_MakeCurrent(window_, context_);
  // The last presented picture, from the device's own copy: a window's front
  // buffer is no source, as some drivers give it back as zeros once swapped.
  glBindFramebuffer(GL_READ_FRAMEBUFFER, shown_frame_buffer_);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  std::uint32_t pitch = gs->pitch();
  std::vector<std::uint8_t> rows(static_cast<std::size_t>(pitch) * gs->desc().height);
  // GL_BGRA in bytes is the memory order of A8R8G8B8 on a little-endian machine.
  glReadPixels(0, 0, static_cast<GLsizei>(gs->desc().width), static_cast<GLsizei>(gs->desc().height), GL_BGRA,
               GL_UNSIGNED_BYTE, rows.data());
  // True only when the kept picture was copied before the ramp. A picture that went through the
  // gamma pass must not get the ramp a second time.
  if (shown_before_ramp_) apply_shown_ramp(rows.data(), rows.size());
  // glReadPixels returns the bottom row first. With 600 rows, row 0 of the surface takes row 599
  // of what was read.
  for (std::uint32_t y = 0; y < gs->desc().height; ++y)
    std::memcpy(gs->bytes().data() + static_cast<std::size_t>(y) * pitch,
                rows.data() + static_cast<std::size_t>(gs->desc().height - 1 - y) * pitch, pitch);
  return Result::Ok;
}

// Takes effect at the next draw, when the offset is added to each element's own. A null buffer is
// accepted here and makes draws fail.
Result GlDevice::set_stream_source(std::shared_ptr<VertexBuffer> buffer, std::uint32_t offset,
                                   std::uint32_t stride) {
  stream_ = std::move(buffer);
  stream_offset_ = offset;
  stream_stride_ = stride;
  return Result::Ok;
}

Result GlDevice::set_indices(std::shared_ptr<IndexBuffer> buffer) {
  indices_ = std::move(buffer);
  return Result::Ok;
}

// Drops the declaration, because a declaration takes precedence over the vertex format wherever
// the layout is read.
Result GlDevice::set_fvf(std::uint32_t fvf) {
  fvf_ = fvf;
  declaration_.reset();
  return Result::Ok;
}

// A null declaration hands the layout back to the last vertex format set.
Result GlDevice::set_vertex_declaration(std::shared_ptr<VertexDeclaration> declaration) {
  declaration_ = std::move(declaration);
  return Result::Ok;
}

// With a null shader, program_for gets 0 in place of a shader and the vertex stage comes from the
// fixed-function key.
Result GlDevice::set_vertex_shader(std::shared_ptr<VertexShader> shader) {
  vertex_shader_ = std::move(shader);
  return Result::Ok;
}

Result GlDevice::set_vertex_shader_constants(std::uint32_t first, const float* data, std::uint32_t count) {
  // Compares by subtraction because first + count could wrap: 4294967295 plus 2 is 1, which would
  // pass. A count of 0 at the very end is allowed.
  if (first > gi::CONSTANT_REGISTERS || count > gi::CONSTANT_REGISTERS - first) return Result::InvalidCall;
  // Four floats a register: first = 10 and count = 2 fill floats 40 to 47. The values reach the
  // program at the next draw.
  std::copy(data, data + count * 4, constants_.begin() + first * 4);
  return Result::Ok;
}

// Nothing reaches OpenGL until apply_pipeline_states runs for a draw, so states may be set in any
// order.
Result GlDevice::set_render_state(RenderState state, std::uint32_t value) {
  auto i = static_cast<std::size_t>(state);
  if (i >= render_states_.size()) return Result::InvalidCall;
  render_states_[i] = value;
  return Result::Ok;
}

std::uint32_t GlDevice::render_state(RenderState state) const {
  auto i = static_cast<std::size_t>(state);
  return i < render_states_.size() ? render_states_[i] : 0;
}

Result GlDevice::set_texture_stage_state(std::uint32_t stage, TextureStageState state, std::uint32_t value) {
  if (stage >= 8) return Result::InvalidCall;
  stage_states_[{stage, state}] = value;
  return Result::Ok;
}

// Only states that were set are stored. The default may differ from stage to stage, so the stage
// is passed along.
std::uint32_t GlDevice::texture_stage_state(std::uint32_t stage, TextureStageState state) const {
  auto it = stage_states_.find({stage, state});
  return it != stage_states_.end() ? it->second : default_texture_stage_state(static_cast<int>(stage), state);
}

// Unlike render states, sampler states go to the sampler object at once and draws only bind the
// object.
Result GlDevice::set_sampler_state(std::uint32_t sampler, SamplerState state, std::uint32_t value) {
  if (sampler >= 8) return Result::InvalidCall;
  // Stored before the switch, because the filter case reads both of its states back.
  sampler_states_[{sampler, state}] = value;
  GLuint s = samplers_[sampler];
  switch (state) {
    case SamplerState::AddressU:
      glSamplerParameteri(s, GL_TEXTURE_WRAP_S, gl_address(value));
      break;
    case SamplerState::AddressV:
      glSamplerParameteri(s, GL_TEXTURE_WRAP_T, gl_address(value));
      break;
    case SamplerState::AddressW:
      glSamplerParameteri(s, GL_TEXTURE_WRAP_R, gl_address(value));
      break;
    case SamplerState::BorderColor: {
      // The colour is packed as alpha, red, green, blue from the top byte down: 0x80FF0000 is full
      // red with alpha 128 / 255, about 0.5.
      float c[4] = {((value >> 16) & 255) / 255.0f, ((value >> 8) & 255) / 255.0f, (value & 255) / 255.0f,
                    (value >> 24) / 255.0f};
      glSamplerParameterfv(s, GL_TEXTURE_BORDER_COLOR, c);
      break;
    }
    case SamplerState::MagFilter:
      glSamplerParameteri(s, GL_TEXTURE_MAG_FILTER, value >= FILTER_LINEAR ? GL_LINEAR : GL_NEAREST);
      break;
    // Either state changes the one combined OpenGL filter, so the other is fetched from what was
    // stored, or from its default.
    case SamplerState::MinFilter:
    case SamplerState::MipFilter:
      glSamplerParameteri(s, GL_TEXTURE_MIN_FILTER,
                          gl_min_filter(sampler_state(sampler, SamplerState::MinFilter),
                                        sampler_state(sampler, SamplerState::MipFilter)));
      break;
    case SamplerState::MipLodBias:
      // The bias arrives as the bits of a float in an integer, so it is reinterpreted and not
      // converted.
      glSamplerParameterf(s, GL_TEXTURE_LOD_BIAS, bits_float(value));
      break;
    case SamplerState::MaxMipLevel:
      // The largest level allowed is the smallest level of detail number: 2 keeps levels 0 and 1
      // from being sampled.
      glSamplerParameterf(s, GL_TEXTURE_MIN_LOD, static_cast<float>(value));
      break;
    default:
      // Other states can be read back but change nothing in OpenGL.
      break;
  }
  return Result::Ok;
}

std::uint32_t GlDevice::sampler_state(std::uint32_t sampler, SamplerState state) const {
  auto it = sampler_states_.find({sampler, state});
  return it != sampler_states_.end() ? it->second : default_sampler_state(state);
}

// Plain and cube textures share the stages; which binding point one goes to is decided at draw
// time.
Result GlDevice::set_texture(std::uint32_t stage, std::shared_ptr<DeviceTexture> texture) {
  if (stage >= 8) return Result::InvalidCall;
  textures_[stage] = std::move(texture);
  return Result::Ok;
}

Result GlDevice::set_transform(TransformKind kind, const Matrix& matrix) {
  auto i = static_cast<int>(kind);
  if (i < 0 || i >= static_cast<int>(TransformKind::Count)) return Result::InvalidCall;
  transforms_[i] = matrix;
  return Result::Ok;
}

Matrix GlDevice::transform(TransformKind kind) const {
  auto i = static_cast<int>(kind);
  return i >= 0 && i < static_cast<int>(TransformKind::Count) ? transforms_[i] : Matrix{};
}

// emplace leaves an existing entry alone, so changing a light that is on does not switch it off. A
// new light starts off.
Result GlDevice::set_light(std::uint32_t index, const Light& light) {
  lights_[index] = light;
  light_enabled_.emplace(index, false);
  return Result::Ok;
}

Result GlDevice::light(std::uint32_t index, Light* out) const {
  auto it = lights_.find(index);
  if (it == lights_.end()) return Result::InvalidCall;
  *out = it->second;
  return Result::Ok;
}

Result GlDevice::enable_light(std::uint32_t index, bool on) {
  // Enabling a light that was never set gives it default values. This and set_light keep an entry
  // in both maps for each index, which fixed_inputs relies on.
  lights_.emplace(index, Light{});
  light_enabled_[index] = on;
  return Result::Ok;
}

Result GlDevice::light_enabled(std::uint32_t index, bool* out) const {
  auto it = light_enabled_.find(index);
  if (it == light_enabled_.end()) return Result::InvalidCall;
  *out = it->second;
  return Result::Ok;
}

Result GlDevice::set_material(const Material& material) {
  material_ = material;
  return Result::Ok;
}

// A plane takes part only while its bit in ClipPlaneEnable is set.
Result GlDevice::set_clip_plane(std::uint32_t index, const float plane[4]) {
  if (index >= 6) return Result::InvalidCall;
  std::copy(plane, plane + 4, clip_planes_[index]);
  return Result::Ok;
}

Result GlDevice::set_viewport(const Viewport& viewport) {
  viewport_ = viewport;
  return Result::Ok;
}

// Runs for each draw and clear, since the result depends on the target's height. In a target 600
// rows high, a viewport of height 200 at row 100 starts at OpenGL row 300.
void GlDevice::apply_viewport(const Target& target) {
  // Our viewport counts rows from the top; OpenGL's from the bottom.
  auto y = static_cast<GLint>(target.height) - static_cast<GLint>(viewport_.y + viewport_.height);
  glViewport(static_cast<GLint>(viewport_.x), y, static_cast<GLsizei>(viewport_.width),
             static_cast<GLsizei>(viewport_.height));
  // The same rectangle is kept ready as the scissor, which only clear switches on.
  glScissor(static_cast<GLint>(viewport_.x), y, static_cast<GLsizei>(viewport_.width),
            static_cast<GLsizei>(viewport_.height));
  glDepthRange(viewport_.min_z, viewport_.max_z);
}

// Clears the chosen planes of the current target. Nothing is restored afterwards, because a draw
// sets its own write masks again.
Result GlDevice::clear(std::uint32_t flags, std::uint32_t argb, float z, std::uint32_t stencil) {
  SDL_GL_MakeCurrent(window_, context_);
  Target target = current_target();
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target.frame_buffer);
  apply_viewport(target);
  glEnable(GL_SCISSOR_TEST);  // a clear covers the viewport only
  GLbitfield bits = 0;
  if (flags & CLEAR_TARGET) {
    // glClear obeys the write masks, so a mask left by an earlier draw would hold back part of the
    // clear. Depth and stencil below need the same.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(((argb >> 16) & 255) / 255.0f, ((argb >> 8) & 255) / 255.0f, (argb & 255) / 255.0f,
                 (argb >> 24) / 255.0f);
    bits |= GL_COLOR_BUFFER_BIT;
  }
  if (flags & CLEAR_ZBUFFER) {
    glDepthMask(GL_TRUE);
    glClearDepth(z);
    bits |= GL_DEPTH_BUFFER_BIT;
  }
  if (flags & CLEAR_STENCIL) {
    glStencilMask(0xFF);
    glClearStencil(static_cast<GLint>(stencil));
    bits |= GL_STENCIL_BUFFER_BIT;
  }
  glClear(bits);
  // Draws and blits are not meant to be cut to this rectangle.
  glDisable(GL_SCISSOR_TEST);
  return Result::Ok;
}

// Describes the vertices to OpenGL afresh for each draw. An input without an enabled array reads a
// constant instead, and those constants are set first.
void GlDevice::bind_vertex_layout(std::uint32_t stream_offset) {
  glBindVertexArray(vertex_array_);
  // Arrays left on from the previous layout would be read with a stale buffer and would hide the
  // constants below.
  for (int i = 0; i < 16; ++i) glDisableVertexAttribArray(static_cast<GLuint>(i));
  // Inputs the vertex lacks read these values.
  glVertexAttrib4f(gi::IN_DIFFUSE, 1, 1, 1, 1);
  glVertexAttrib4f(gi::IN_SPECULAR, 0, 0, 0, 0);
  // A vertex without its own point size gets the PointSize state, stored as float bits.
  glVertexAttrib1f(gi::IN_POINT_SIZE, bits_float(render_state(RenderState::PointSize)));
  for (int i = 0; i < gi::TEXCOORD_SETS; ++i)
    glVertexAttrib4f(static_cast<GLuint>(gi::IN_TEXCOORD0 + i), 0, 0, 0, 1);
  auto* vb = dynamic_cast<GlVertexBuffer*>(stream_.get());
  if (!vb) return;
  // glVertexAttribPointer remembers the buffer bound at the time of the call, so the binding comes
  // first.
  glBindBuffer(GL_ARRAY_BUFFER, vb->name());
  std::vector<VertexElement> elements = declaration_ ? declaration_->elements() : declaration_from_fvf(fvf_);
  for (const auto& e : elements) {
    int location = attribute_location(e);
    if (location < 0) continue;
    auto loc = static_cast<GLuint>(location);
    // With a buffer bound, OpenGL takes this pointer as a byte offset into it.
    auto offset = reinterpret_cast<const void*>(static_cast<std::uintptr_t>(stream_offset + e.offset));
    auto stride = static_cast<GLsizei>(stream_stride_);
    glEnableVertexAttribArray(loc);
    switch (e.type) {
      case DeclType::Color:  // bytes b, g, r, a in memory
        // GL_BGRA swaps red and blue while fetching; OpenGL accepts it only with normalised
        // values, so 255 arrives as 1.0.
        glVertexAttribPointer(loc, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, stride, offset);
        break;
      case DeclType::UByte4:
        // Not normalised: a byte 3 arrives as 3.0, which keeps it usable as a matrix index.
        glVertexAttribPointer(loc, 4, GL_UNSIGNED_BYTE, GL_FALSE, stride, offset);
        break;
      case DeclType::Short2:
      case DeclType::Short4:
        // Shorts also keep their whole values, so 100 arrives as 100.0.
        glVertexAttribPointer(loc, decl_type_components(e.type), GL_SHORT, GL_FALSE, stride, offset);
        break;
      default:
        glVertexAttribPointer(loc, decl_type_components(e.type), GL_FLOAT, GL_FALSE, stride, offset);
        break;
    }
  }
}

// Sends the recorded states, matrices and textures for one draw. Everything is sent again each
// time, so clear, present and flip_rows may change OpenGL's state without putting it back.
void GlDevice::apply_pipeline_states(const GlProgramInfo& p) {
  auto rs = [&](RenderState s) { return render_state(s); };
  if (rs(RenderState::ZEnable)) {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(gl_compare(rs(RenderState::ZFunc)));
  } else {
    glDisable(GL_DEPTH_TEST);
  }
  // OpenGL writes no depth while the depth test is off, so this counts only together with ZEnable.
  glDepthMask(rs(RenderState::ZWriteEnable) ? GL_TRUE : GL_FALSE);
  if (rs(RenderState::AlphaBlendEnable)) {
    glEnable(GL_BLEND);
    glBlendFunc(gl_blend(rs(RenderState::SrcBlend)), gl_blend(rs(RenderState::DestBlend)));
    glBlendEquation(gl_blend_op(rs(RenderState::BlendOp)));
    // Serves the BLEND_FACTOR modes; its bytes are alpha, red, green, blue from the top.
    std::uint32_t f = rs(RenderState::TextureFactor);
    glBlendColor(((f >> 16) & 255) / 255.0f, ((f >> 8) & 255) / 255.0f, (f & 255) / 255.0f,
                 (f >> 24) / 255.0f);
  } else {
    glDisable(GL_BLEND);
  }
  // Winding is judged on screen: clockwise triangles are OpenGL's back faces.
  glFrontFace(GL_CCW);
  switch (rs(RenderState::CullMode)) {
    case CULL_CLOCKWISE:
      glEnable(GL_CULL_FACE);
      glCullFace(GL_BACK);
      break;
    case CULL_COUNTER_CLOCKWISE:
      glEnable(GL_CULL_FACE);
      glCullFace(GL_FRONT);
      break;
    default:
      glDisable(GL_CULL_FACE);
  }
  std::uint32_t mask = rs(RenderState::ColorWriteEnable);
  glColorMask(mask & WRITE_RED, mask & WRITE_GREEN, mask & WRITE_BLUE, mask & WRITE_ALPHA);
  if (rs(RenderState::StencilEnable)) {
    glEnable(GL_STENCIL_TEST);
    auto ref = static_cast<GLint>(rs(RenderState::StencilRef));
    GLuint read_mask = rs(RenderState::StencilMask);
    bool two_sided = rs(RenderState::TwoSidedStencilMode) != 0;
    // Back faces are the clockwise triangles and always use the ordinary stencil states.
    glStencilFuncSeparate(GL_BACK, gl_compare(rs(RenderState::StencilFunc)), ref, read_mask);
    glStencilOpSeparate(GL_BACK, gl_stencil_op(rs(RenderState::StencilFail)),
                        gl_stencil_op(rs(RenderState::StencilZFail)),
                        gl_stencil_op(rs(RenderState::StencilPass)));
    // Counter-clockwise triangles have states of their own only in two-sided mode; otherwise both
    // faces get the same set. Reference value and masks are shared either way.
    RenderState f = two_sided ? RenderState::CcwStencilFunc : RenderState::StencilFunc;
    RenderState sf = two_sided ? RenderState::CcwStencilFail : RenderState::StencilFail;
    RenderState zf = two_sided ? RenderState::CcwStencilZFail : RenderState::StencilZFail;
    RenderState sp = two_sided ? RenderState::CcwStencilPass : RenderState::StencilPass;
    glStencilFuncSeparate(GL_FRONT, gl_compare(rs(f)), ref, read_mask);
    glStencilOpSeparate(GL_FRONT, gl_stencil_op(rs(sf)), gl_stencil_op(rs(zf)), gl_stencil_op(rs(sp)));
    glStencilMask(rs(RenderState::StencilWriteMask));
  } else {
    glDisable(GL_STENCIL_TEST);
  }
  // Keeps the six planes the device stores. The same mask goes to the program further down, so
  // both sides agree on which planes are on.
  std::uint32_t clip_mask = rs(RenderState::ClipPlaneEnable) & 0x3F;
  for (int i = 0; i < 6; ++i) {
    if (clip_mask & (1u << i))
      glEnable(static_cast<GLenum>(GL_CLIP_DISTANCE0 + i));
    else
      glDisable(static_cast<GLenum>(GL_CLIP_DISTANCE0 + i));
  }
  // Without this OpenGL ignores the size the vertex program writes and uses its own fixed one.
  glEnable(GL_PROGRAM_POINT_SIZE);

  // glUniform calls act on the program in use, so this precedes them all, including
  // upload_fixed_uniforms in prepare_draw.
  glUseProgram(p.program);
  Matrix world = transforms_[static_cast<int>(TransformKind::World)];
  // Vectors are rows here, so the product reads in the order applied: world, then view, then
  // projection.
  Matrix wvp = multiply(multiply(world, transforms_[static_cast<int>(TransformKind::View)]),
                        transforms_[static_cast<int>(TransformKind::Projection)]);
  // A row-vector matrix read column by column is its transpose, so M * v in
  // GLSL computes v x M.
  glUniformMatrix4fv(p.world_view_projection, 1, GL_FALSE, wvp.m.data());
  glUniformMatrix4fv(p.world, 1, GL_FALSE, world.m.data());
  std::vector<VertexElement> elements = declaration_ ? declaration_->elements() : declaration_from_fvf(fvf_);
  // The program must know what the vertices hold, as a missing input cannot be told from a
  // constant one inside the shader.
  bool pretransformed = false, has_point_size = false, has_weight = false;
  for (const auto& e : elements) {
    pretransformed |= e.usage == DeclUsage::PositionT;
    has_point_size |= e.usage == DeclUsage::PSize;
    has_weight |= e.usage == DeclUsage::BlendWeight;
  }
  // One blend weight between the world matrix and the second one.
  const bool blend = has_weight && !pretransformed && rs(RenderState::VertexBlend) == 1;
  // A location is -1 when the program has no such uniform.
  if (p.vertex_blend >= 0) glUniform1i(p.vertex_blend, blend ? 1 : 0);
  if (blend) {
    const Matrix world1 = transforms_[static_cast<int>(TransformKind::World1)];
    const Matrix w1vp = multiply(multiply(world1, transforms_[static_cast<int>(TransformKind::View)]),
                                 transforms_[static_cast<int>(TransformKind::Projection)]);
    if (p.world1_view_projection >= 0) glUniformMatrix4fv(p.world1_view_projection, 1, GL_FALSE, w1vp.m.data());
    if (p.world1 >= 0) glUniformMatrix4fv(p.world1, 1, GL_FALSE, world1.m.data());
  }
  glUniform1i(p.pretransformed, pretransformed ? 1 : 0);
  // Transformed vertices arrive in target pixels, and the viewport is what relates those to clip
  // space.
  glUniform4f(p.viewport, static_cast<float>(viewport_.x), static_cast<float>(viewport_.y),
              static_cast<float>(viewport_.width), static_cast<float>(viewport_.height));
  glUniform1i(p.depth_remap, clip_control_ ? 0 : 1);
  glUniform4fv(p.clip_planes, 6, &clip_planes_[0][0]);
  glUniform1i(p.clip_mask, static_cast<GLint>(clip_mask));
  glUniform1f(p.point_size, bits_float(rs(RenderState::PointSize)));
  glUniform1i(p.has_point_size, has_point_size ? 1 : 0);
  // Uploads the whole register file, skipped for programs that do not read it.
  if (p.constants >= 0) glUniform4fv(p.constants, gi::CONSTANT_REGISTERS, constants_.data());

  for (GLuint unit = 0; unit < 8; ++unit) {
    glActiveTexture(GL_TEXTURE0 + unit);
    auto* t = dynamic_cast<GlTexture*>(textures_[unit].get());
    // Each unit has separate 2D and cube bindings. The one not wanted is set to 0, so no texture
    // from an earlier draw stays there.
    glBindTexture(GL_TEXTURE_2D, t && t->kind() == TextureKind::Plain ? t->name() : 0);
    glBindTexture(GL_TEXTURE_CUBE_MAP, t && t->kind() == TextureKind::Cube ? t->name() : 0);
    glBindSampler(unit, samplers_[unit]);
  }
  // Later glBindTexture calls act on the active unit; this brings them back to unit 0.
  glActiveTexture(GL_TEXTURE0);
}

// Gathers what decides the choice of program and what its uniforms are filled from, so that
// prepare_draw uses one snapshot for both.
GlFixedInputs GlDevice::fixed_inputs() const {
  GlFixedInputs in;
  in.device = this;
  in.elements = declaration_ ? declaration_->elements() : declaration_from_fvf(fvf_);
  for (std::size_t i = 0; i < in.texture_kinds.size(); ++i) {
    auto* t = dynamic_cast<GlTexture*>(textures_[i].get());
    // 0 is no texture, 1 a plain one and 2 a cube map.
    in.texture_kinds[i] = !t ? 0 : t->kind() == TextureKind::Cube ? 2 : 1;
  }
  for (const auto& [index, on] : light_enabled_) {
    // Lights that are off take no place; once GL_FIXED_LIGHTS are collected the others are left
    // out.
    if (!on || in.lights.size() >= GL_FIXED_LIGHTS) continue;
    in.lights.push_back(lights_.at(index));
  }
  in.user_vertex_shader = vertex_shader_ != nullptr;
  return in;
}

// Does the part that indexed and plain draws share, apart from the vertex layout. False means no
// program or no vertex buffer, and is returned before any target or pipeline state is touched.
bool GlDevice::prepare_draw(const GlProgramInfo** program) {
  SDL_GL_MakeCurrent(window_, context_);
  auto* vs = dynamic_cast<GlVertexShader*>(vertex_shader_.get());
  const GlFixedInputs in = fixed_inputs();
  const GlProgramInfo* p = programs().program_for(vs ? vs->shader() : 0u, make_fixed_key(in));
  if (!p || !stream_) return false;
  Target target = current_target();
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target.frame_buffer);
  apply_viewport(target);
  apply_pipeline_states(*p);
  // Has to follow apply_pipeline_states, which puts the program in use.
  upload_fixed_uniforms(p->fixed, in);
  *program = p;
  return true;
}

Result GlDevice::draw_primitive(PrimitiveType type, std::uint32_t start_vertex,
                                std::uint32_t primitive_count) {
  const GlProgramInfo* p = nullptr;
  if (!prepare_draw(&p)) return Result::InvalidCall;
  bind_vertex_layout(stream_offset_);
  glDrawArrays(gl_primitive(type), static_cast<GLint>(start_vertex),
               static_cast<GLsizei>(primitive_vertex_count(type, primitive_count)));
  return Result::Ok;
}

// The two unnamed arguments are a vertex range that this call does not need.
Result GlDevice::draw_indexed_primitive(PrimitiveType type, std::int32_t base_vertex, std::uint32_t,
                                        std::uint32_t, std::uint32_t start_index,
                                        std::uint32_t primitive_count) {
  auto* ib = dynamic_cast<GlIndexBuffer*>(indices_.get());
  const GlProgramInfo* p = nullptr;
  if (!ib || !prepare_draw(&p)) return Result::InvalidCall;
  bind_vertex_layout(stream_offset_);
  // The index buffer binding is stored in the vertex array object, so it must follow
  // bind_vertex_layout, which binds that object.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ib->name());
  bool wide = ib->format() == Format::Index32;
  std::uint32_t count = primitive_vertex_count(type, primitive_count);
  std::uint32_t size = wide ? 4 : 2;
  if (start_index + count > ib->size() / size) return Result::InvalidCall;
  // The start is given in bytes: index 6 is at byte 12 with 16-bit indices and byte 24 with 32-bit
  // ones. base_vertex is added to each index after it is read.
  glDrawElementsBaseVertex(
      gl_primitive(type), static_cast<GLsizei>(count), wide ? GL_UNSIGNED_INT : GL_UNSIGNED_SHORT,
      reinterpret_cast<const void*>(static_cast<std::uintptr_t>(start_index * size)), base_vertex);
  return Result::Ok;
}

// Finds where the picture sits in the window, in drawable pixels. present and set_cursor_position
// both use it, so the pointer matches what is shown.
void GlDevice::picture_rect(int* x, int* y, int* w, int* h) const {
  int ww = 0, wh = 0;
  SDL_GL_GetDrawableSize(window_, &ww, &wh);
  // A window without a drawable area counts as one of the back buffer's size, which avoids fitting
  // into nothing.
  if (ww <= 0 || wh <= 0) {
    ww = static_cast<int>(params_.back_buffer_width);
    wh = static_cast<int>(params_.back_buffer_height);
  }
  const PictureFit fit = fit_picture(ww, wh, static_cast<std::int32_t>(params_.back_buffer_width),
                                     static_cast<std::int32_t>(params_.back_buffer_height));
  *x = fit.x;
  *y = fit.y;
  *w = fit.width;
  *h = fit.height;
}

// The picture as shown: the back buffer through the gamma ramp, drawn into
// `frame_buffer` at the back buffer's size. While the ramp changes nothing
// the full-screen gamma pass is left out and the picture copied as it is.
void GlDevice::draw_shown_picture(unsigned frame_buffer) {
  auto w = static_cast<GLsizei>(params_.back_buffer_width),
       h = static_cast<GLsizei>(params_.back_buffer_height);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, frame_buffer);
  // A scissor would cut both the blit and the pass, and a colour mask left by a draw would keep
  // channels out of the pass.
  glDisable(GL_SCISSOR_TEST);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  if (identity_ramp_) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, scene_frame_buffer_);
    glBlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    return;
  }
  glViewport(0, 0, w, h);
  // The pass must overwrite each pixel, so tests and blending left on by the last draw are
  // switched off.
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glDisable(GL_STENCIL_TEST);
  for (int i = 0; i < 6; ++i) glDisable(static_cast<GLenum>(GL_CLIP_DISTANCE0 + i));
  glUseProgram(programs().gamma_program());
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, scene_colour_);
  // A bound sampler object would override the texture's own settings. Without one, both textures
  // use the nearest filtering they were created with.
  glBindSampler(0, 0);
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, ramp_texture_);
  glBindSampler(1, 0);
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(empty_array_);
  // Three vertices without any vertex data; the bound array is empty.
  glDrawArrays(GL_TRIANGLES, 0, 3);
}

Result GlDevice::present() {
  SDL_GL_MakeCurrent(window_, context_);
  // Nobody sees this window, so the picture is kept for front_buffer_data and no swap takes place.
  if (window_unseen_) {
    keep_shown_picture();
    return Result::Ok;
  }
  int x, y, pw, ph, ww = 0, wh = 0;
  picture_rect(&x, &y, &pw, &ph);
  SDL_GL_GetDrawableSize(window_, &ww, &wh);
  // A window of the back buffer's size takes the shown picture straight,
  // with the plain copy kept beside it for captures; any other gets it
  // scaled from the device's frame buffer, with black bars where the
  // aspects differ.
  if (ww == static_cast<int>(params_.back_buffer_width) && wh == static_cast<int>(params_.back_buffer_height)) {
    keep_shown_picture();
    draw_shown_picture(0);
  } else {
    // The pass puts the ramp into the shown picture, so a capture must not apply it again.
    shown_before_ramp_ = false;
    draw_shown_picture(shown_frame_buffer_);
    // draw_shown_picture has left the scissor off and the colour mask open, so the clear reaches
    // the whole window, bars included.
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, shown_frame_buffer_);
    glBlitFramebuffer(0, 0, static_cast<GLint>(params_.back_buffer_width),
                      static_cast<GLint>(params_.back_buffer_height), x, y, x + pw, y + ph, GL_COLOR_BUFFER_BIT,
                      GL_LINEAR);
  }
  SDL_GL_SwapWindow(window_);
  return Result::Ok;
}

// The gamma pass is a full-screen pass of the software rasteriser, which at
// every present cost as much as the rest of a loading screen's frame. For a
// window nobody sees, and for the copy captures read beside a window shown
// straight, the picture is copied as drawn (the copy of a texture
// is a plain copy of memory), and the ramp it was presented with is applied
// to the picture a capture reads (apply_shown_ramp), exactly as the pass
// would have.
void GlDevice::keep_shown_picture() {
  // A driver without texture copies draws the picture through the pass.
  if (!copy_image_) {
    // The ramp is already in a picture drawn this way.
    shown_before_ramp_ = false;
    draw_shown_picture(shown_frame_buffer_);
    return;
  }
  shown_before_ramp_ = !identity_ramp_;
  // Keeps the ramp as it was at this present; a later set_gamma_ramp must not alter a picture
  // already shown.
  if (shown_before_ramp_) shown_ramp_ = gamma_;
  // Copies texels directly, without frame buffers, scissor or masks. Both textures are GL_RGBA8 of
  // the same size, so the formats match.
  glCopyImageSubData(scene_colour_, GL_TEXTURE_2D, 0, 0, 0, 0, shown_colour_, GL_TEXTURE_2D, 0, 0, 0, 0,
                     static_cast<GLsizei>(params_.back_buffer_width),
                     static_cast<GLsizei>(params_.back_buffer_height), 1);
}

// Rows of B, G, R, A bytes: each colour becomes its ramp entry's high byte
// and the picture is opaque, as the gamma pass writes it.
void GlDevice::apply_shown_ramp(std::uint8_t* rows, std::size_t bytes) const {
  // Stops before an incomplete pixel at the end. A blue byte of 64 whose ramp entry is 32768
  // becomes 128.
  for (std::size_t i = 0; i + 3 < bytes; i += 4) {
    rows[i] = static_cast<std::uint8_t>(shown_ramp_.blue[rows[i]] >> 8);
    rows[i + 1] = static_cast<std::uint8_t>(shown_ramp_.green[rows[i + 1]] >> 8);
    rows[i + 2] = static_cast<std::uint8_t>(shown_ramp_.red[rows[i + 2]] >> 8);
    rows[i + 3] = 255;
  }
}

// Stores the ramp, works out whether it has a visible effect and uploads it as a texture 256
// texels wide and one high.
void GlDevice::set_gamma_ramp(const GammaRamp& ramp) {
  gamma_ = ramp;
  // The gamma pass shows each entry's high byte: a ramp whose high bytes
  // count 0 to 255 (i * 256 or i * 257) changes nothing.
  identity_ramp_ = true;
  for (int i = 0; i < 256; ++i) {
    // One differing entry in one channel is enough to need the pass. For entry 200, both 51200 and
    // 51400 have the high byte 200 and pass.
    if (ramp.red[i] >> 8 != i || ramp.green[i] >> 8 != i || ramp.blue[i] >> 8 != i) identity_ramp_ = false;
  }
  std::vector<std::uint16_t> texels(256 * 4);
  for (int i = 0; i < 256; ++i) {
    texels[i * 4] = ramp.red[i];
    texels[i * 4 + 1] = ramp.green[i];
    texels[i * 4 + 2] = ramp.blue[i];
    // Full alpha, as the ramp has only three channels.
    texels[i * 4 + 3] = 65535;
  }
  glBindTexture(GL_TEXTURE_2D, ramp_texture_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 2);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA16, 256, 1, 0, GL_RGBA, GL_UNSIGNED_SHORT, texels.data());
  // Nearest filtering returns one entry exactly; linear would mix neighbouring entries.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
}

// Builds an SDL cursor from an A8R8G8B8 picture, whose pixels have the same layout as SDL's
// ARGB8888. If a step fails, the current cursor stays.
Result GlDevice::set_cursor_picture(std::uint32_t hot_x, std::uint32_t hot_y, DeviceSurface* picture) {
  if (!picture || picture->desc().format != Format::A8R8G8B8) return Result::InvalidCall;
  LockedRect rect;
  if (picture->lock(&rect, nullptr, LOCK_READ_ONLY) != Result::Ok) return Result::Fail;
  SurfaceDesc d = picture->desc();
  // This surface borrows the locked pixels, so it is freed before the picture is unlocked. The
  // cursor holds its own copy by then.
  SDL_Surface* s =
      SDL_CreateRGBSurfaceWithFormatFrom(rect.bits, static_cast<int>(d.width), static_cast<int>(d.height), 32,
                                         rect.pitch, SDL_PIXELFORMAT_ARGB8888);
  SDL_Cursor* cursor =
      s ? SDL_CreateColorCursor(s, static_cast<int>(hot_x), static_cast<int>(hot_y)) : nullptr;
  if (s) SDL_FreeSurface(s);
  picture->unlock();
  if (!cursor) return Result::Fail;
  // The new cursor is put in place before the old one is freed, so the one being shown is not
  // pulled away.
  SDL_SetCursor(cursor);
  if (cursor_) SDL_FreeCursor(cursor_);
  cursor_ = cursor;
  return Result::Ok;
}

// Moves the pointer to a position given in back-buffer pixels.
void GlDevice::set_cursor_position(int x, int y) {
  int px, py, pw, ph;
  picture_rect(&px, &py, &pw, &ph);
  int ww = 0, wh = 0, dw = 0, dh = 0;
  SDL_GetWindowSize(window_, &ww, &wh);
  SDL_GL_GetDrawableSize(window_, &dw, &dh);
  // Guards the divisions below.
  if (dw <= 0 || dh <= 0 || params_.back_buffer_width == 0) return;
  // Picture pixels to drawable pixels to window points.
  double sx = static_cast<double>(pw) / params_.back_buffer_width,
         sy = static_cast<double>(ph) / params_.back_buffer_height;
  // On a high-density screen points and pixels differ. With an 800-wide picture filling a drawable
  // of 1600 in a window of 800 points, x = 400 is pixel 800 and point 400.
  int wx = static_cast<int>((px + x * sx) * ww / dw), wy = static_cast<int>((py + y * sy) * wh / dh);
  SDL_WarpMouseInWindow(window_, wx, wy);
}

bool GlDevice::show_cursor(bool show) {
  int was = SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE);
  // A negative error code from SDL also comes out as false.
  return was == SDL_ENABLE;
}

}  // namespace platform::gfx
