// New-module header text.
#include "loader/new_module_header.h"

#include "loader/command_line.h"

namespace loader {

namespace {
// Builds the header purely from text it is handed: day and year are cut out of the date by
// position, while the time is trimmed and upper-cased. Text too short for a cut gives an empty
// part instead of the exception substr throws past the end.
std::string_view Slice(std::string_view text, std::size_t from, std::size_t count) {
  if (from >= text.size()) return {};
  return text.substr(from, count);
}

std::string TrimBlanks(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}
}  // namespace

std::string NewModuleHeader(std::string_view bare_name, std::string_view month_name,
                            std::string_view date_text, std::string_view time_text) {
  std::string header = "; " + std::string(bare_name) + "\r\n";
  // With "03-07-1994" and "March" this line begins "; March 07, 1994".
  header += "; " + std::string(month_name) + " " + std::string(Slice(date_text, 3, 2)) + ", " +
            std::string(Slice(date_text, 6, std::string_view::npos)) + "  " +
            UpperText(TrimBlanks(time_text)) + "\r\n";
  header += "; \r\n";
  header += "\r\n";
  return header;
}

}  // namespace loader
