#pragma once
// Every call the game makes on an advert service, counted under a dotted name
// ("banner.load", "interstitial.show", "video.show.rewardedVideo", ...), so tests and the
// scenario runner can check the advert schedule. Process-wide: it spans relaunches. Only the
// counts are kept, one per name, so a process that plays for hours holds no more than a
// short one.

#include <map>
#include <string>
#include <string_view>

namespace eng {

class AdJournal {
 public:
  void record(std::string_view name);
  // Calls recorded under `name` since the last clear().
  int count(std::string_view name) const;
  // Calls recorded under every name since the last clear().
  long long total() const { return total_; }
  void clear();

 private:
  std::map<std::string, int, std::less<>> counts_;
  long long total_ = 0;
};

AdJournal& ad_journal();

}  // namespace eng
