// Index scan and field reading of the help file.
#include "help/topic_lookup.h"

#include <algorithm>

#include "help/help_state.h"
#include "util/text/text_trim.h"

namespace help {

namespace {

// Looks a topic up by scanning the index line by line, then reads the text lines its entry names
// from the help file or an auxiliary file. LookUpTopic hands each index line to ParseIndexLine,
// which cuts fixed columns out of it and turns them into numbers, with 0 standing for an unusable
// field. The checks run in a fixed order, and the first that fails sets the failure and returns
// without a topic. The columns below count from 1.
constexpr size_t kFirstColumn = 60;
constexpr size_t kLastColumn = 70;
constexpr size_t kAuxColumn = 80;
constexpr size_t kTipColumn = 90;
constexpr size_t kNumberWidth = 9;
constexpr size_t kTipWidth = 4;
constexpr int32_t kMaxTip = 9999;

// The line must reach at least to column - 1, as substr throws beyond the end; ParseIndexLine pads
// for this. The result points into the padded string and must not outlive it.
std::string_view Field(std::string_view padded, size_t column, size_t width) {
  return padded.substr(column - 1, width);
}

std::string WithoutTrailingBlanks(std::string line) {
  // In a line of blanks only the search gives npos, and npos + 1 wraps to 0, so the whole line is
  // erased.
  line.erase(line.find_last_not_of(' ') + 1);
  return line;
}

}  // namespace

std::optional<std::string> LineVector::Line(int32_t number) {
  if (number < 1 || number > Count()) return std::nullopt;
  return lines_[static_cast<size_t>(number - 1)];
}

int32_t FieldNumber(std::string_view field) {
  const std::string text = util::TrimText(field);
  // Nine digits give at most 999999999, which fits int32_t, so the conversion below cannot
  // overflow.
  if (text.empty() || text.size() > kNumberWidth) return 0;
  if (!std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) return 0;
  return static_cast<int32_t>(std::stol(text));
}

std::string UpperAscii(std::string_view text) {
  std::string up(text);
  for (char& c : up)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return up;
}

std::optional<IndexEntry> ParseIndexLine(std::string_view line) {
  if (line.empty() || line[0] != kLinkStart) return std::nullopt;
  const size_t end = line.find(kLinkEnd, 1);
  if (end == std::string_view::npos) return std::nullopt;
  IndexEntry entry;
  // With the name INTRO the end mark is at offset 6, and the five characters from offset 1 are the
  // name.
  entry.name = std::string(line.substr(1, end - 1));
  // Fields beyond the end of a short line read as blank.
  const std::string padded = std::string(line) + std::string(100, ' ');
  entry.first = FieldNumber(Field(padded, kFirstColumn, kNumberWidth));
  entry.last = FieldNumber(Field(padded, kLastColumn, kNumberWidth));
  entry.aux = FieldNumber(Field(padded, kAuxColumn, kNumberWidth));
  entry.tip_text = std::string(Field(padded, kTipColumn, kTipWidth));
  entry.tip = FieldNumber(entry.tip_text);
  if (entry.tip > kMaxTip) entry.tip = 0;
  return entry;
}

TopicLookup LookUpTopic(LineSource& help_file, const AuxFiles& aux_files, std::string_view topic) {
  TopicLookup result;
  std::optional<IndexEntry> found;
  const int32_t count = help_file.Count();
  for (int32_t k = 2; k <= count && !found; ++k) {
    std::optional<std::string> line = help_file.Line(k);
    if (!line) {
      result.failure = LookupFailure::Unreadable;
      return result;
    }
    // Tested before parsing, so a text line after the index cannot pass for an entry.
    if (!line->empty() && (*line)[0] == '*') break;
    std::optional<IndexEntry> entry = ParseIndexLine(*line);
    // Only the index name is upper-cased here: the caller must pass the topic in upper case, or it
    // will not match.
    if (entry && UpperAscii(entry->name) == topic) found = std::move(entry);
  }
  if (!found) {
    result.failure = LookupFailure::NotInIndex;
    return result;
  }
  if (found->first == 0 || found->last == 0 || found->last < found->first) {
    result.failure = LookupFailure::NoLineNumbers;
    return result;
  }
  // Owns the auxiliary file while source merely points to it, so it has to live until the reading
  // loop is done.
  std::unique_ptr<LineSource> aux_file;
  LineSource* source = &help_file;
  if (found->aux != 0) {
    if (found->aux > 9) {
      result.failure = LookupFailure::BadAuxNumber;
      return result;
    }
    aux_file = aux_files ? aux_files(found->aux) : nullptr;
    if (!aux_file) {
      result.failure = LookupFailure::AuxFileMissing;
      return result;
    }
    source = aux_file.get();
  }
  // Checking last is enough, since first is at least 1 and not above last by now.
  if (found->last > source->Count()) {
    result.failure = LookupFailure::BeyondFile;
    return result;
  }
  TopicText text;
  for (int32_t k = found->first; k <= found->last; ++k) {
    std::optional<std::string> line = source->Line(k);
    if (!line) {
      result.failure = LookupFailure::Unreadable;
      return result;
    }
    text.lines.push_back(WithoutTrailingBlanks(std::move(*line)));
  }
  text.entry = std::move(*found);
  // Set only after every line was read, so a page that breaks off halfway is not handed out.
  result.topic = std::move(text);
  return result;
}

}  // namespace help
