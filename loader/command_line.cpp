// Command-line classification.
#include "loader/command_line.h"

#include "common/program_directory.h"
#include "common/sub_map.h"
#include "util/text/text_trim.h"

namespace loader {

// Sorts a command tail into switches and a file text, and turns a file text into a path with its
// name and kind. ParseCommandLine upper-cases and trims the tail before it looks for switches, so
// they match in either case. FileLine tidies a file text and gives nullopt for none, and
// ResolveFileLine makes a FileTarget of it through TargetOf.
std::string UpperText(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return out;
}

CommandLine ParseCommandLine(std::string_view tail) {
  CommandLine cmd;
  std::string line = util::TrimText(UpperText(tail));
  // Found anywhere in the line, this switch returns at once, so reset stays false and line stays
  // empty.
  if (const auto at = line.find("-M:"); at != std::string::npos) {
    cmd.started_by_editor = true;
    cmd.remove = true;
    cmd.remove_entry = line.substr(at + 3);
    return cmd;
  }
  if (const auto at = line.find("/NP:"); at != std::string::npos) {
    cmd.started_by_editor = true;
    cmd.reset = true;
    // Text before the switch is dropped: "X /NP:/A:FOO" leaves "/A:FOO", which the next step
    // reduces to "FOO".
    line = line.substr(at + 4);
  }
  if (line.find("/A:") != std::string::npos) {
    cmd.started_by_editor = true;
    std::string kept;
    // One pass without a second look: "/A:FOO /A:BAR" gives "FOO BAR", but "/A/A::" leaves "/A:".
    for (std::size_t i = 0; i < line.size();) {
      if (line.compare(i, 3, "/A:") == 0) {
        i += 3;
      } else {
        kept += line[i++];
      }
    }
    const auto first = kept.find_first_not_of(' ');
    line = first == std::string::npos ? std::string() : kept.substr(first);
  }
  cmd.line = line;
  return cmd;
}

bool HoldsHelpFilePrefix(std::string_view line) {
  return line.find("\xFF\x20\xFF") != std::string_view::npos;
}

std::optional<std::string> FileLine(std::string_view line) {
  std::string trimmed = util::TrimText(line);
  if (trimmed.empty()) return std::nullopt;
  if (trimmed.back() == '.') trimmed.pop_back();
  // A line of just "." is empty only now, hence the second test.
  if (trimmed.empty()) return std::nullopt;
  return trimmed;
}

FileTarget TargetOf(std::string current_file) {
  FileTarget target;
  target.current_file = std::move(current_file);
  target.file_name_part = std::string(common::BareName(target.current_file));
  // Searched in the name part, so a dot in a directory name does not count. "A.B.C" has the kind
  // "B.C".
  const auto dot = target.file_name_part.find('.');
  if (dot != std::string::npos) target.file_kind = target.file_name_part.substr(dot + 1);
  return target;
}

FileTarget ResolveFileLine(std::string_view program_dir, std::string_view file_line,
                           const std::function<bool(const std::string&)>& exists) {
  FileTarget target = TargetOf(common::ResolveUnderProgramDirectory(program_dir, file_line));
  // Also true for a name ending in a dot. If neither file exists, the target stays without a kind;
  // otherwise all three fields change together.
  if (target.file_kind.empty()) {
    for (const char* kind : {"PRJ", "TPS"}) {
      const std::string candidate = target.current_file + "." + kind;
      if (exists(candidate)) {
        target.current_file = candidate;
        target.file_name_part += std::string(".") + kind;
        target.file_kind = kind;
        break;
      }
    }
  }
  return target;
}

}  // namespace loader
