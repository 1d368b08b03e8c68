#pragma once
// Saved progress in a browser: the data folder lives in the page's memory and is copied to
// the browser's IndexedDB by the page (web/browser_host.js), which loads it before the game
// starts. The store asks for a copy after each commit that wrote something; the page makes it
// soon after (a burst of commits costs one copy) and at once when the page is hidden or
// closed. Outside a browser both calls do nothing.

#include <string>

namespace eng {

// Asks the page to copy the data folder to the browser's storage soon.
void request_browser_save();
// One line for the player while the browser's storage cannot keep progress (private
// browsing, storage refused or full): the progress then lasts for this visit only. Empty
// while every copy has succeeded, and outside a browser.
std::string browser_save_notice();

}  // namespace eng
