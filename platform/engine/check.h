#pragma once
// Checks of what must hold for the program to go on (a required service is there, a reference
// still has its target, a batch is open). Unlike assert() they stay on in the optimised
// builds that define NDEBUG: a broken rule stops the program at once with the condition, file
// and line in the log, instead of running on with a null pointer. The build option
// PAINTBALL_CHECKS (on by default) keeps them; a build without it compiles each condition but
// never runs it.

namespace eng {

// Where in the code a call was made: a default argument of `CodePlace::here()` is the caller's
// place. (Our own, as std::source_location is missing from clang 14 with this standard library.)
struct CodePlace {
  const char* file = "";
  int line = 0;
  static constexpr CodePlace here(const char* file = __builtin_FILE(), int line = __builtin_LINE()) {
    return {file, line};
  }
};

// Logs "check failed: <condition> (<file>:<line>)" as a warning, and to stderr when the log
// does not echo there, then aborts.
[[noreturn]] void check_failed(const char* condition, const char* file, int line);
// The same for a rule about a named thing, reported where it was asked for:
// "check failed: <rule>: <what> (<file>:<line>)".
[[noreturn]] void check_failed(const char* what, const char* rule, CodePlace where);

}  // namespace eng

#if defined(ENG_CHECKS) && ENG_CHECKS
#define ENG_CHECK(condition) ((condition) ? static_cast<void>(0) : ::eng::check_failed(#condition, __FILE__, __LINE__))
#else
// Off: the condition is still compiled (names stay checked) but not run.
#define ENG_CHECK(condition) static_cast<void>(sizeof(static_cast<bool>(condition)))
#endif
