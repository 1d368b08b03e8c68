#pragma once
// The C++20 coroutine library types. emscripten 3.1.6's C++ library (Debian 12) predates
// <coroutine> and ships them as <experimental/coroutine>; its compiler (clang 14) accepts
// either (the web preset silences its note that LLVM 15 drops the experimental one). The names
// used here are made available as std:: from whichever header exists.

#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif
