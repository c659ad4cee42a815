// The loader's command line: the switches the editor sends ("-M:", "/NP:", "/A:"), the help
// files' prefix, and the file named (CurrentFile with its name part and kind).
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace loader {

// Letters a to z upper-cased; every other byte kept (the language's own upper-casing).
std::string UpperText(std::string_view text);

struct CommandLine {
  bool started_by_editor = false;
  bool remove = false;        // "-M:": the rest of the line is not looked at
  std::string remove_entry;   // the text after the first "-M:"
  bool reset = false;         // "/NP:": discard what is loaded first
  std::string line;           // what is left to name a file
};

// Steps over the upper-cased, trimmed tail: "-M:" wins, then "/NP:" (text after its first
// occurrence), then "/A:" (every occurrence removed, then the leading blanks).
CommandLine ParseCommandLine(std::string_view tail);

// The three bytes 255, 32, 255 that begin the help viewer's own file names.
bool HoldsHelpFilePrefix(std::string_view line);

// The file line trimmed, with one trailing "." dropped; nullopt when nothing is left.
std::optional<std::string> FileLine(std::string_view line);

struct FileTarget {
  std::string current_file;    // `CurrentFile`
  std::string file_name_part;  // `FileNamePart`: after the last "\"
  std::string file_kind;       // `FileKind`: after the first "." of the name part
};

// The name and kind parts of a path.
FileTarget TargetOf(std::string current_file);

// A file line as CurrentFile: a full path as it stands, else under the program directory. A name
// without a kind gets ".PRJ" when that file exists, else ".TPS" when that one exists.
FileTarget ResolveFileLine(std::string_view program_dir, std::string_view file_line,
                           const std::function<bool(const std::string&)>& exists);

}  // namespace loader
