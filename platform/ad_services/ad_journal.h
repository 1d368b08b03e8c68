#pragma once
// Every call the game makes on an advert service, counted under a dotted name
// ("banner.load", "interstitial.show", "video.show.rewardedVideo", ...), so tests and the
// scenario runner can check the advert schedule. Process-wide: it spans relaunches.

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class AdJournal {
 public:
  void record(std::string name);
  int count(std::string_view name) const;
  const std::vector<std::string>& calls() const { return calls_; }
  void clear();

 private:
  std::vector<std::string> calls_;
  std::map<std::string, int, std::less<>> counts_;
};

AdJournal& ad_journal();

}  // namespace eng
