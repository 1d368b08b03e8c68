#pragma once
// A linked OpenGL shader program made from vertex and fragment sources, with its uniform
// locations looked up once by name. The sources carry no #version line: the context's
// preamble (gl_api.h) goes before them, so one source serves OpenGL 3.3 and OpenGL ES 3.0.

#include <string>
#include <unordered_map>

#include "frontend/gl_api.h"

namespace frontend {

class GlShader {
 public:
  GlShader() = default;
  ~GlShader();
  GlShader(const GlShader&) = delete;
  GlShader& operator=(const GlShader&) = delete;

  // Compiles and links (in place of a program built before); false with the compiler's
  // message in `error`.
  [[nodiscard]] bool build(const char* vertex_source, const char* fragment_source, std::string& error);
  // Lets go of the program (see GpuLoss); build() makes it again.
  void drop(GpuLoss how);
  void use() const { glUseProgram(program_); }
  // The location of a uniform (-1 when the program has none of that name).
  GLint uniform(const char* name);

 private:
  GLuint program_ = 0;
  std::unordered_map<std::string, GLint> uniforms_;
};

}  // namespace frontend
