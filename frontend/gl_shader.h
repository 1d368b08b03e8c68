#pragma once
// A linked OpenGL shader program made from GLSL 3.30 vertex and fragment sources, with its
// uniform locations looked up once by name.

#include <string>
#include <unordered_map>

#include <epoxy/gl.h>

namespace frontend {

class GlShader {
 public:
  GlShader() = default;
  ~GlShader();
  GlShader(const GlShader&) = delete;
  GlShader& operator=(const GlShader&) = delete;

  // Compiles and links; false with the compiler's message in `error`.
  [[nodiscard]] bool build(const char* vertex_source, const char* fragment_source, std::string& error);
  void use() const { glUseProgram(program_); }
  // The location of a uniform (-1 when the program has none of that name).
  GLint uniform(const char* name);

 private:
  GLuint program_ = 0;
  std::unordered_map<std::string, GLint> uniforms_;
};

}  // namespace frontend
