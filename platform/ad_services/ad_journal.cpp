#include "platform/ad_services/ad_journal.h"

namespace eng {

void AdJournal::record(std::string name) {
  ++counts_[name];
  calls_.push_back(std::move(name));
}

int AdJournal::count(std::string_view name) const {
  auto it = counts_.find(name);
  return it == counts_.end() ? 0 : it->second;
}

void AdJournal::clear() {
  calls_.clear();
  counts_.clear();
}

AdJournal& ad_journal() {
  static AdJournal journal;
  return journal;
}

}  // namespace eng
