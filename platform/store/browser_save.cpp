#include "platform/store/browser_save.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>

// The page's side (web/browser_host.js) is absent under node, where the data folder is the
// machine's own.
EM_JS(void, paintball_save_soon, (), {
  if (typeof paintballSave == 'object') paintballSave.soon();
});
EM_JS(int, paintball_save_notice, (char* out, int size), {
  var line = typeof paintballSave == 'object' ? paintballSave.notice : "";
  if (!line) return 0;
  stringToUTF8(line, out, size);
  return 1;
});
#endif

namespace eng {

void request_browser_save() {
#ifdef __EMSCRIPTEN__
  paintball_save_soon();
#endif
}

std::string browser_save_notice() {
#ifdef __EMSCRIPTEN__
  char line[512];
  if (paintball_save_notice(line, sizeof line)) return line;
#endif
  return {};
}

}  // namespace eng
