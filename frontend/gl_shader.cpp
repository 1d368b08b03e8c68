/*
 * Turns a pair of shader sources into one linked program and remembers the uniform locations asked
 * of it. build() drops the previous program first, so a failed build leaves none in place.
 */
#include "frontend/gl_shader.h"

#include <algorithm>
#include <vector>

namespace frontend {

namespace {
GLuint compile(GLenum kind, const char* source, std::string& error) {
  GLuint s = glCreateShader(kind);
  const char* parts[2] = {shader_preamble(), source};
  glShaderSource(s, 2, parts, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    GLint length = 0;
    glGetShaderiv(s, GL_INFO_LOG_LENGTH, &length);
    // At least one zeroed byte, so an empty log still reads as a terminated string.
    std::vector<char> log(static_cast<size_t>(std::max(length, 1)));
    glGetShaderInfoLog(s, length, nullptr, log.data());
    error = std::string(kind == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log.data();
    glDeleteShader(s);
    return 0;
  }
  return s;
}
}  // namespace

GlShader::~GlShader() { drop(GpuLoss::Dropped); }

// After a context loss, call this with ContextLost before build() or the destructor: both pass
// Dropped and would delete the stale name in the current context. Cached locations go too, as they
// hold only for one program.
void GlShader::drop(GpuLoss how) {
  if (program_ && how == GpuLoss::Dropped) glDeleteProgram(program_);
  program_ = 0;
  uniforms_.clear();
}

bool GlShader::build(const char* vertex_source, const char* fragment_source, std::string& error) {
  drop(GpuLoss::Dropped);
  GLuint vs = compile(GL_VERTEX_SHADER, vertex_source, error);
  if (!vs) return false;
  GLuint fs = compile(GL_FRAGMENT_SHADER, fragment_source, error);
  if (!fs) {
    glDeleteShader(vs);
    return false;
  }
  program_ = glCreateProgram();
  glAttachShader(program_, vs);
  glAttachShader(program_, fs);
  glLinkProgram(program_);
  // The linked program keeps its own code; GL frees the attached shaders together with it.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program_, GL_LINK_STATUS, &ok);
  if (!ok) {
    GLint length = 0;
    glGetProgramiv(program_, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> log(static_cast<size_t>(std::max(length, 1)));
    glGetProgramInfoLog(program_, length, nullptr, log.data());
    error = std::string("shader program: ") + log.data();
    glDeleteProgram(program_);
    program_ = 0;
    return false;
  }
  return true;
}

GLint GlShader::uniform(const char* name) {
  auto it = uniforms_.find(name);
  if (it != uniforms_.end()) return it->second;
  const GLint at = glGetUniformLocation(program_, name);
  // A -1 is cached too, so a missing name is looked up once per program.
  uniforms_.emplace(name, at);
  return at;
}

}  // namespace frontend
