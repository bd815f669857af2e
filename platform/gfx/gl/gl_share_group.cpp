#include "platform/gfx/gl/gl_share_group.h"

#include <SDL2/SDL.h>

#define GL_GLEXT_PROTOTYPES 1
#include <GL/glcorearb.h>

namespace platform::gfx {
namespace {

std::weak_ptr<GlShareGroup> live_group;
bool keep_group = false;
// Never freed: the kept group's OpenGL objects go with the process, after
// SDL may have closed the windows any context could be made current on.
std::shared_ptr<GlShareGroup>* kept_group = nullptr;

void keep(const std::shared_ptr<GlShareGroup>& group) {
  if (!kept_group) kept_group = new std::shared_ptr<GlShareGroup>();
  *kept_group = group;
}

// Everything the device changes in a context's own state, as OpenGL starts
// a context current on `window`; a device then finds a kept context as it
// would a new one.
void put_back_default_state(SDL_Window* window) {
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  GLboolean double_buffered = GL_TRUE;
  glGetBooleanv(GL_DOUBLEBUFFER, &double_buffered);
  glReadBuffer(double_buffered ? GL_BACK : GL_FRONT);
  glBindRenderbuffer(GL_RENDERBUFFER, 0);
  glBindVertexArray(0);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  glUseProgram(0);
  GLint units = 0;
  glGetIntegerv(GL_MAX_COMBINED_TEXTURE_IMAGE_UNITS, &units);
  for (GLint unit = 0; unit < units; ++unit) {
    glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
    glBindTexture(GL_TEXTURE_2D, 0);
    glBindTexture(GL_TEXTURE_CUBE_MAP, 0);
    glBindSampler(static_cast<GLuint>(unit), 0);
  }
  glActiveTexture(GL_TEXTURE0);
  GLint attributes = 0;
  glGetIntegerv(GL_MAX_VERTEX_ATTRIBS, &attributes);
  for (GLint a = 0; a < attributes; ++a) glVertexAttrib4f(static_cast<GLuint>(a), 0, 0, 0, 1);
  for (GLenum cap : {GL_DEPTH_TEST, GL_BLEND, GL_CULL_FACE, GL_STENCIL_TEST, GL_SCISSOR_TEST, GL_PROGRAM_POINT_SIZE})
    glDisable(cap);
  for (GLenum i = 0; i < 8; ++i) glDisable(GL_CLIP_DISTANCE0 + i);
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window, &w, &h);
  glViewport(0, 0, w, h);
  glScissor(0, 0, w, h);
  glDepthRange(0, 1);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glDepthMask(GL_TRUE);
  glDepthFunc(GL_LESS);
  glStencilMask(~0u);
  glStencilFuncSeparate(GL_FRONT_AND_BACK, GL_ALWAYS, 0, ~0u);
  glStencilOpSeparate(GL_FRONT_AND_BACK, GL_KEEP, GL_KEEP, GL_KEEP);
  glClearColor(0, 0, 0, 0);
  glClearDepth(1);
  glClearStencil(0);
  glFrontFace(GL_CCW);
  glCullFace(GL_BACK);
  glBlendFunc(GL_ONE, GL_ZERO);
  glBlendEquation(GL_FUNC_ADD);
  glBlendColor(0, 0, 0, 0);
  GLint major = 0, minor = 0;
  glGetIntegerv(GL_MAJOR_VERSION, &major);
  glGetIntegerv(GL_MINOR_VERSION, &minor);
  if (major > 4 || (major == 4 && minor >= 5) || SDL_GL_ExtensionSupported("GL_ARB_clip_control"))
    glClipControl(GL_LOWER_LEFT, GL_NEGATIVE_ONE_TO_ONE);
  // A new context has no error waiting; the device reads errors after uploads.
  while (glGetError() != GL_NO_ERROR) {
  }
}

}  // namespace

std::shared_ptr<GlShareGroup> GlShareGroup::acquire(SDL_Window* window, std::string* error) {
  if (auto group = live_group.lock()) return group;
  std::shared_ptr<GlShareGroup> group(new GlShareGroup());
  if (!group->init(window, error)) return nullptr;
  live_group = group;
  if (keep_group) keep(group);
  return group;
}

bool GlShareGroup::init(SDL_Window* window, std::string* error) {
  // SDL unloads the driver, and with it every context, when its last OpenGL
  // window closes: the group holds the driver while it lives.
  if (SDL_GL_LoadLibrary(nullptr) != 0) {
    if (error) *error = SDL_GetError();
    return false;
  }
  holds_driver_ = true;
  SDL_GL_SetAttribute(SDL_GL_SHARE_WITH_CURRENT_CONTEXT, 0);
  root_ = SDL_GL_CreateContext(window);
  if (!root_) {
    if (error) *error = SDL_GetError();
    return false;
  }
  programs_ = std::make_unique<GlPipelinePrograms>();
  return programs_->init(error);
}

GlShareGroup::~GlShareGroup() {
  if (root_) {
    // The programs go in the root, current on whichever window is (a
    // device's own while it closes); with none current the driver frees
    // them with the root.
    SDL_Window* window = SDL_GL_GetCurrentWindow();
    if (window && SDL_GL_MakeCurrent(window, root_) == 0) programs_.reset();
    for (void* context : idle_) SDL_GL_DeleteContext(context);
    SDL_GL_DeleteContext(root_);
  }
  if (holds_driver_) SDL_GL_UnloadLibrary();
}

void* GlShareGroup::take_context(SDL_Window* window, std::string* error) {
  while (!idle_.empty()) {
    void* context = idle_.back();
    idle_.pop_back();
    if (SDL_GL_MakeCurrent(window, context) == 0) {
      put_back_default_state(window);
      return context;
    }
    SDL_GL_DeleteContext(context);
  }
  if (SDL_GL_MakeCurrent(window, root_) != 0) {
    if (error) *error = SDL_GetError();
    return nullptr;
  }
  SDL_GL_SetAttribute(SDL_GL_SHARE_WITH_CURRENT_CONTEXT, 1);
  void* context = SDL_GL_CreateContext(window);
  SDL_GL_SetAttribute(SDL_GL_SHARE_WITH_CURRENT_CONTEXT, 0);
  if (!context && error) *error = SDL_GetError();
  return context;
}

void GlShareGroup::give_back(void* context) {
  if (context) idle_.push_back(context);
}

void keep_gl_share_group() {
  keep_group = true;
  if (auto group = live_group.lock()) keep(group);
}

}  // namespace platform::gfx
