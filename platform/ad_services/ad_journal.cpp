/*
 * Keeps a tally per name and a running total in one journal shared by the whole process.
 */
#include "platform/ad_services/ad_journal.h"

namespace eng {

void AdJournal::record(std::string_view name) {
  ++total_;
  // The map's std::less<> lets find() take the string_view directly, so a string is built only for
  // a new name.
  if (auto it = counts_.find(name); it != counts_.end())
    ++it->second;
  else
    counts_.emplace(std::string(name), 1);
}

int AdJournal::count(std::string_view name) const {
  auto it = counts_.find(name);
  return it == counts_.end() ? 0 : it->second;
}

void AdJournal::clear() {
  counts_.clear();
  total_ = 0;
}

AdJournal& ad_journal() {
  static AdJournal journal;
  return journal;
}

}  // namespace eng
