/*
 * Prints the scenario language's reference: a fixed header, the commands under their groups, then
 * the expectations. One pass over the table gathers the groups and a further pass for each prints
 * its commands. Every entry goes through one formatter, which splits a usage into its forms and
 * sets the summary beside the first form or below it. The table is only read.
 */
#include "scenario/command_reference.h"

#include <string>
#include <string_view>
#include <vector>

namespace app {

namespace {

// Where the summaries start; a longer usage puts its summary on the line below.
constexpr size_t kSummaryColumn = 38;

// A usage of several forms ("pref int KEY V | pref clear"), one form a line.
std::vector<std::string> forms_of(std::string_view usage) {
  std::vector<std::string> forms;
  for (size_t at = 0;;) {
    const size_t bar = usage.find(" | ", at);
    forms.emplace_back(usage.substr(at, bar == std::string_view::npos ? std::string_view::npos : bar - at));
    if (bar == std::string_view::npos) return forms;
    // Skips the three characters of the separator; a bar without spaces, as in `on|off`, stays
    // inside its form.
    at = bar + 3;
  }
}

void write_entry(std::ostream& out, std::string_view prefix, std::string_view usage, std::string_view summary) {
  const std::vector<std::string> forms = forms_of(usage);
  for (size_t i = 0; i < forms.size(); ++i) {
    std::string line(2, ' ');
    line.append(prefix).append(forms[i]);
    if (i == 0 && !summary.empty()) {
      // Two spaces at least part usage and summary: a line of 36 characters still fits, one of 37
      // does not.
      if (line.size() + 2 > kSummaryColumn) {
        out << line << "\n";
        line.clear();
      }
      line.resize(kSummaryColumn, ' ');
      line += summary;
    }
    out << line << "\n";
  }
}

}  // namespace

void write_command_reference(const ScenarioCommands& table, std::ostream& out) {
  out << "Scenario commands, one a line (`#` starts a comment; a token with spaces in double quotes).\n"
         "TARGET: NAME, NAME@PARENT, @Class, @Class.field, @Class.field[K], #TAG (see Targets).\n";
  std::vector<std::string> groups;
  for (const CommandEntry* c : table.commands_in_order()) {
    bool seen = false;
    // Commands of one group need not be adjacent; its heading is placed where the group first
    // appears.
    for (const std::string& g : groups) seen = seen || g == c->group;
    if (!seen) groups.push_back(c->group);
  }
  for (const std::string& group : groups) {
    out << "\n" << group << "\n";
    for (const CommandEntry* c : table.commands_in_order())
      if (c->group == group) write_entry(out, "", c->usage, c->summary);
  }
  out << "\nexpectations (for `expect KIND ...` and `until KIND ... [within SECONDS]`)\n";
  for (const ExpectationEntry* e : table.expectations_in_order()) write_entry(out, "expect ", e->usage, e->summary);
}

}  // namespace app
