#pragma once
// The OpenGL functions the window draws with, from one header. The desktop build loads them
// through libepoxy, which serves a desktop OpenGL 3.3 core context and an OpenGL ES 3.0 one
// alike. A build that only ever has OpenGL ES 3.0 (a browser's WebGL 2) defines
// PAINTBALL_GLES_ONLY and takes the ES 3.0 header of its platform, with no loader.
//
// Everything the window draws keeps to what both kinds of context have: no polygon modes,
// quads, border clamping, BGRA pixels, texture swizzles, draw-buffer selection or texture
// read-back; pictures are read from the framebuffer as RGBA bytes.

#if defined(PAINTBALL_GLES_ONLY)
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

namespace frontend {

// True when the current context is OpenGL ES (always so in an ES-only build).
bool gl_context_is_es();
// The current context's version times ten: 33 for OpenGL 3.3, 30 for OpenGL ES 3.0.
int gl_context_version();
// The lines every shader source of the current context starts with: the GLSL version (3.30
// core, or 3.00 ES with the precisions ES asks a fragment shader to state). The shaders
// themselves are written once, in the language both versions share.
const char* shader_preamble();

// How the GPU objects of a context went away. Dropped: on purpose, the context alive; they
// are deleted. ContextLost: together with the context (a browser tab losing its WebGL
// context); their names mean nothing any more and are only forgotten.
enum class GpuLoss { Dropped, ContextLost };

}  // namespace frontend
