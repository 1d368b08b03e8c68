#include "frontend/gl_api.h"

namespace frontend {

bool gl_context_is_es() {
#if defined(PAINTBALL_GLES_ONLY)
  return true;
#else
  return !epoxy_is_desktop_gl();
#endif
}

int gl_context_version() {
#if defined(PAINTBALL_GLES_ONLY)
  GLint major = 0, minor = 0;
  glGetIntegerv(GL_MAJOR_VERSION, &major);
  glGetIntegerv(GL_MINOR_VERSION, &minor);
  return major * 10 + minor;
#else
  return epoxy_gl_version();
#endif
}

const char* shader_preamble() {
  // highp throughout, so that both contexts compute every pixel alike.
  return gl_context_is_es() ? "#version 300 es\nprecision highp float;\nprecision highp int;\n" : "#version 330 core\n";
}

}  // namespace frontend
