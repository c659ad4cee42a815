// The help-file checker.
#include "help/compiler/help_checker.h"

#include <algorithm>
#include <deque>
#include <set>

#include "common/help_file_names.h"
#include "help/compiler/help_source.h"
#include "help/compiler/markup.h"
#include "help/compiler/text_lines.h"
#include "help/compiler/word_topics.h"
#include "platform/filesystem/cp437.h"

namespace help_compiler {
namespace {

// Checks a set of help files by reading their bytes back into lines, an index and links.
// Checker::Run splits every file first, then reads the index, then walks the text of each accepted
// topic. Those two passes fill the shared name set, link map and box letters, on which the closing
// checks for required names, dead links, letter indexes and reachability depend, so their order
// matters. Faults are collected in one report, and only a file that cannot be split into lines
// ends the run early.
constexpr size_t kIndexLineLength = 93;
constexpr size_t kMaxNameLength = 47;
constexpr size_t kScreenColumns = 80;
constexpr long kMaxTopicLines = 32741;  // keeps the page size within 16 bits
constexpr size_t kUnformattedLimit = 32000;
constexpr int kMaxHint = 9999;

// One parsed index line. first and last are 1-based and inclusive, and count lines of the help
// file when aux is 0, otherwise of that auxiliary file. upper is the key for every lookup, while
// name keeps the spelling for messages.
struct IndexEntry {
  std::string name;
  std::string upper;
  long first = 0;
  long last = 0;
  int aux = 0;
  int hint = 0;
  int line = 0;
};

// Upper case only: a colour mark with the digits "1e" is refused.
bool IsHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'); }

// Lines of a file that must end every line in CR LF; anything else is reported.
bool SplitCrLf(const std::string& bytes, const std::string& label, std::vector<std::string>& lines,
               std::vector<std::string>& errors) {
  size_t start = 0;
  while (start < bytes.size()) {
    const size_t end = bytes.find("\r\n", start);
    // Empty input never gets here and passes with no lines. "A\r\nB" yields the line A and then
    // fails on B.
    if (end == std::string::npos) {
      errors.push_back(label + ": the last line has no CR LF");
      return false;
    }
    const std::string line = bytes.substr(start, end - start);
    // The search above stops at the first CR LF pair, so a CR or LF still in the line stands
    // alone.
    if (line.find_first_of("\r\n\x1A") != std::string::npos) {
      errors.push_back(label + ":" + std::to_string(lines.size() + 1) +
                       ": a lone CR, LF or a Ctrl-Z inside the line");
      return false;
    }
    lines.push_back(line);
    start = end + 2;
  }
  return true;
}

// A field of the index line: blanks then a plain decimal number, right-aligned.
bool ReadField(const std::string& line, size_t column, size_t width, long& value) {
  const std::string field = line.substr(column, width);
  const std::string digits = TrimBlanks(field);
  // In a field of width 4, "  12" reads as 12, "12  " fails on its last blank, and "0012" fails
  // below on its leading zero, while a single "0" passes. Testing for empty first keeps back() off
  // an empty field.
  if (digits.empty() || field.back() == ' ') return false;
  if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    return false;
  }
  if (digits.size() > 1 && digits[0] == '0') return false;
  // The widest field has 9 digits, so the value fits even a 32-bit long.
  value = std::stol(digits);
  return true;
}

std::string LineLabel(const IndexEntry& entry, long line) {
  return "topic \"" + entry.name + "\" line " + std::to_string(line - entry.first + 1);
}

// Keeps references to the files and the request, so both must outlive it. The members only ever
// accumulate, so an object is good for one Run.
class Checker {
 public:
  Checker(const HelpFileSet& files, const CheckRequest& request)
      : files_(files), request_(request) {}

  CheckReport Run() {
    if (!SplitCrLf(files_.help_bytes, "help file", help_lines_, report_.errors)) return report_;
    for (const auto& [number, bytes] : files_.aux_bytes) {
      if (!SplitCrLf(bytes, "HAUX.00" + std::to_string(number), aux_lines_[number],
                     report_.errors)) {
        return report_;
      }
    }
    ReadIndex();
    for (const IndexEntry& entry : entries_) CheckText(entry);
    CheckRequired();
    CheckLinks();
    CheckLetterIndexes();
    CheckReachable();
    return report_;
  }

 private:
  void Error(const std::string& text) { report_.errors.push_back(text); }

  void ReadIndex() {
    size_t k = 1;  // 0-based: line 2 of the file
    for (; k < help_lines_.size() && help_lines_[k].starts_with(kLinkStart); ++k) {
      ReadIndexLine(help_lines_[k], static_cast<int>(k + 1));
    }
    if (k >= help_lines_.size() || help_lines_[k] != "*") {
      Error("help file line " + std::to_string(k + 1) +
            ": the index (lines from 2 that begin with chr(17)) must end in a line \"*\"");
      // Without the "*" line, the whole file counts as index. Every topic kept in the help file is
      // then also reported by CheckText as beginning inside it.
      star_line_ = static_cast<long>(help_lines_.size());
    } else {
      star_line_ = static_cast<long>(k + 1);
    }
    if (entries_.empty()) Error("the help file indexes no topic");
  }

  // Some faults, such as a bad name, are reported and the entry is still accepted. Those that
  // return leave it out, so its name may turn up again later as a missing topic or a dead link.
  void ReadIndexLine(const std::string& line, int line_number) {
    const std::string where = "index line " + std::to_string(line_number) + ": ";
    IndexEntry entry;
    entry.line = line_number;
    const size_t end = line.find(kLinkEnd);
    if (end == std::string::npos) {
      Error(where + "no chr(16) after the topic name");
      return;
    }
    entry.name = line.substr(1, end - 1);
    entry.upper = UpperAscii(entry.name);
    if (entry.name.empty() || entry.name.size() > kMaxNameLength) {
      Error(where + "a topic name has 1 to 47 characters");
    }
    if (!std::all_of(entry.name.begin(), entry.name.end(),
                     [](char c) { return c >= ' ' && c < 127; }) ||
        TrimBlanks(entry.name) != entry.name) {
      Error(where + "\"" + entry.name + "\": printable ASCII without blanks at its ends");
    }
    if (entry.upper == "BACK") Error(where + "BACK is the history's step, never a topic");
    // The fixed positions read below exist only in a line of full length, so a wrong length has to
    // end the work here.
    if (line.size() != kIndexLineLength) {
      Error(where + "\"" + entry.name + "\" is " + std::to_string(line.size()) +
            " characters long, not 93");
      return;
    }
    // Positions are 0-based here and 1-based in the message: 59 is column 60, and 68 is column 69.
    // If only blanks follow the name, the search gives npos, which passes this test and fails in
    // ReadField.
    if (line.find_first_not_of(' ', end + 1) < 59 || line[68] != ' ' || line[78] != ' ' ||
        line[88] != ' ') {
      Error(where + "\"" + entry.name + "\": blanks belong between the name and column 60 and "
            "in columns 69, 79 and 89");
    }
    long aux = 0;
    long hint = 0;
    if (!ReadField(line, 59, 9, entry.first) || !ReadField(line, 69, 9, entry.last) ||
        !ReadField(line, 79, 9, aux) || !ReadField(line, 89, 4, hint)) {
      Error(where + "\"" + entry.name + "\": fields must be right-aligned plain numbers");
      return;
    }
    entry.aux = static_cast<int>(aux);
    entry.hint = static_cast<int>(hint);
    if (aux < 0 || aux > common::kLastAuxFile) Error(where + "auxiliary file number beyond 9");
    if (hint > kMaxHint) Error(where + "hint number beyond 9999");
    if (entry.first < 1 || entry.last < entry.first) {
      Error(where + "\"" + entry.name + "\": first line 1 or more, last line not before it");
      return;
    }
    // Both ends count: first 10 and last 32750 make exactly 32741 lines, which is still allowed.
    if (entry.last - entry.first + 1 > kMaxTopicLines) {
      Error(where + "\"" + entry.name + "\" has more than 32741 text lines");
    }
    const std::vector<std::string>* lines = &help_lines_;
    if (entry.aux != 0) {
      const auto aux_file = aux_lines_.find(entry.aux);
      if (aux_file == aux_lines_.end()) {
        Error(where + "\"" + entry.name + "\" is in HAUX.00" + std::to_string(entry.aux) +
              ", which is missing");
        return;
      }
      lines = &aux_file->second;
    }
    // CheckText indexes the lines without a bounds check of its own and relies on this one.
    if (entry.last > static_cast<long>(lines->size())) {
      Error(where + "\"" + entry.name + "\" ends beyond its file's last line");
      return;
    }
    // Comes after the tests that reject a line, so a rejected line does not claim the name and
    // make a later good one look like a duplicate.
    if (!names_.insert(entry.upper).second) {
      Error(where + "\"" + entry.name + "\" is indexed twice");
      return;
    }
    entries_.push_back(entry);
    report_.topic_names.push_back(entry.name);
  }

  // The lookup with [] cannot add an empty file, because ReadIndexLine accepts an entry only when
  // its auxiliary file is present.
  const std::vector<std::string>& LinesOf(const IndexEntry& entry) {
    return entry.aux == 0 ? help_lines_ : aux_lines_[entry.aux];
  }

  void CheckText(const IndexEntry& entry) {
    if (entry.aux == 0 && entry.first <= star_line_) {
      Error("topic \"" + entry.name + "\": its text lines begin inside the index");
      return;
    }
    const std::vector<std::string>& lines = LinesOf(entry);
    size_t unformatted = 0;
    for (long k = entry.first; k <= entry.last; ++k) {
      // Sums visible widths, so colour marks do not count towards the limit. A line abandoned at a
      // fault adds only the columns before it.
      unformatted += CheckTextLine(entry, lines[static_cast<size_t>(k - 1)], LineLabel(entry, k));
    }
    if (unformatted > kUnformattedLimit) {
      report_.warnings.push_back("topic \"" + entry.name +
                                 "\": more than 32000 characters, too many to copy at once");
    }
  }

  // Returns the visible width of the line.
  size_t CheckTextLine(const IndexEntry& entry, const std::string& line, const std::string& where) {
    // Colour and link state start afresh on each line, which is why a line must also end in colour
    // 07 and outside a link.
    std::string colour(kDefaultColour);
    size_t column = 0;
    bool in_link = false;
    std::string link;
    int yellow_letters = 0;  // visible characters since the last colour mark, in 0E
    for (size_t i = 0; i < line.size(); ++i) {
      const char c = line[i];
      if (c == kColourMark) {
        if (i + 2 >= line.size() || !IsHexDigit(line[i + 1]) || !IsHexDigit(line[i + 2]) ||
            (line[i + 1] == '0' && line[i + 2] == '0')) {
          Error(where + ": a colour mark wants two digits 0-9 or A-F, not 00");
          return column;
        }
        colour = line.substr(i + 1, 2);
        // Every mark restarts the count, even one that repeats 0E. Two yellow letters with a mark
        // each both pass, but two letters after a single mark do not.
        yellow_letters = 0;
        // Together with the loop's own step this passes the mark and its two digits, which take up
        // no column.
        i += 2;
        continue;
      }
      // Link marks do take a column each, so a link around a four-letter name is six columns wide.
      ++column;
      if (c == kLinkStart || c == kLinkEnd) {
        if (colour != kDefaultColour) Error(where + ": a link mark in colour " + colour + ", not 07");
        // True for a start mark inside a link and for an end mark outside one.
        if ((c == kLinkStart) == in_link) {
          Error(where + ": link marks that do not pair");
          return column;
        }
        in_link = c == kLinkStart;
        if (in_link) {
          link.clear();
        } else {
          // Stored trimmed and in upper case, the form in which names_ holds the topics, so that
          // later checks can compare directly.
          links_[entry.upper].push_back(Target(TrimBlanks(UpperAscii(link)), entry));
        }
        continue;
      }
      if (in_link) link += c;
      if (colour == kIndexBoxColour && c != ' ') {
        // The box colours each letter on its own; a run of yellow is emphasis.
        if (in_link || c < 'A' || c > 'Z' || ++yellow_letters > 1) {
          Error(where + ": colour 0E belongs to the index box's letters");
        } else {
          index_box_letters_.insert(c);
        }
      }
      // The cast matters where char is signed: code page 437 bytes from 0x80 up would be negative
      // and pass for control characters.
      if (static_cast<unsigned char>(c) < 0x20 && c != '\x10' && c != '\x11') {
        Error(where + ": a control character");
      }
    }
    if (in_link) Error(where + ": a link without its end mark");
    if (colour != kDefaultColour) Error(where + ": the line ends in colour " + colour + ", not 07");
    if (column > kScreenColumns) {
      Error(where + ": " + std::to_string(column) + " columns, more than 80");
    }
    return column;
  }

  // "HINTS" is the viewer's word for the hint of the page on show.
  static std::string Target(const std::string& name, const IndexEntry& entry) {
    return name == "HINTS" ? "HINT" + std::to_string(entry.hint) : name;
  }

  // Gathers the names in a set first, so a name wanted for several reasons is reported once. Each
  // hint number in use asks for its own page: a topic with hint 12 makes HINT12 required.
  void CheckRequired() {
    std::set<std::string> required(request_.required_topics.begin(),
                                   request_.required_topics.end());
    for (char letter = 'A'; letter <= 'Z'; ++letter) required.insert(std::string(1, letter) + " INDEX");
    required.insert("HINT0");
    for (const IndexEntry& entry : entries_) required.insert("HINT" + std::to_string(entry.hint));
    for (const std::string& name : required) {
      if (!names_.contains(name)) Error("no topic \"" + name + "\", which a program asks for");
    }
    for (const std::string& item : request_.word_list_items) {
      if (!names_.contains(UpperAscii(TrimBlanks(item)))) {
        Error("the word list item \"" + item + "\" has no topic");
      }
    }
  }

  void CheckLinks() {
    for (const auto& [from, targets] : links_) {
      for (const std::string& target : targets) {
        // BACK is a valid link target although ReadIndexLine refuses it as a topic name, so it
        // must be exempted here.
        if (target != "BACK" && !names_.contains(target)) {
          Error("topic \"" + from + "\" links to \"" + target + "\", which no index line names");
        }
      }
    }
  }

  void CheckLetterIndexes() {
    for (const IndexEntry& entry : entries_) {
      const char letter = IndexLetter(entry.name);
      // A seven-character name such as "A INDEX" is itself a letter index and need not be listed
      // in one. A letter of 0 means that the topic belongs to no index.
      if (letter == 0 || (entry.upper.size() == 7 && entry.upper.ends_with(" INDEX"))) continue;
      const std::string index = std::string(1, letter) + " INDEX";
      // If the index page is missing, this yields an empty list, and each topic due in it is
      // reported.
      const std::vector<std::string>& listed = links_[index];
      if (std::find(listed.begin(), listed.end(), entry.upper) == listed.end()) {
        Error("\"" + index + "\" does not list \"" + entry.name + "\"");
      }
    }
  }

  // Every topic can be reached from CONTENTS by links, the index box's letters (to their letter
  // indexes) and the viewer's keys (F1 on the box, F10, F6 for a page's hint).
  void CheckReachable() {
    std::set<std::string> seen;
    std::deque<std::string> queue;
    // Unknown names are skipped, as CheckLinks has reported dead links already. A name enters the
    // queue only when first seen, so topics that link to each other in a circle still come to an
    // end.
    auto visit = [&](const std::string& name) {
      if (names_.contains(name) && seen.insert(name).second) queue.push_back(name);
    };
    visit("CONTENTS");
    visit("HELP ON HELP");
    visit("NOTHING");
    std::map<std::string, int> hint_of;
    for (const IndexEntry& entry : entries_) hint_of[entry.upper] = entry.hint;
    while (!queue.empty()) {
      // Must be a copy, since pop_front destroys the element that a reference would point to.
      const std::string name = queue.front();
      queue.pop_front();
      for (const std::string& target : links_[name]) visit(target);
      visit("HINT" + std::to_string(hint_of[name]));
      if (name == "INDEX") {
        visit("INDEX BOX");
        for (char letter : index_box_letters_) visit(std::string(1, letter) + " INDEX");
      }
    }
    for (const IndexEntry& entry : entries_) {
      if (!seen.contains(entry.upper)) {
        Error("topic \"" + entry.name + "\" cannot be reached from CONTENTS");
      }
    }
  }

  const HelpFileSet& files_;
  const CheckRequest& request_;
  CheckReport report_;
  std::vector<std::string> help_lines_;
  std::map<int, std::vector<std::string>> aux_lines_;
  long star_line_ = 0;
  // Accepted index lines only, in file order; names_ holds the same topics in upper case.
  std::vector<IndexEntry> entries_;
  std::set<std::string> names_;
  std::map<std::string, std::vector<std::string>> links_;  // upper-case name to link targets
  std::set<char> index_box_letters_;
};

}  // namespace

CheckReport CheckHelpFiles(const HelpFileSet& files, const CheckRequest& request) {
  return Checker(files, request).Run();
}

bool ReadHelpFileSet(const std::string& directory, HelpFileSet& files) {
  if (!ReadWholeFile(directory + "/" + platform::Cp437ToUtf8(common::PrefixedHelpFileName()),
                     files.help_bytes)) {
    return false;
  }
  for (int n = common::kFirstAuxFile; n <= common::kLastAuxFile; ++n) {
    // An auxiliary file that cannot be read is simply left out of the set. The checker complains
    // only if an index line points to it.
    std::string bytes;
    if (ReadWholeFile(directory + "/" + platform::Cp437ToUtf8(common::PrefixedAuxFileName(n)),
                      bytes)) {
      files.aux_bytes[n] = std::move(bytes);
    }
  }
  return true;
}

}  // namespace help_compiler
