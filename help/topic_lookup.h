// The help file's index and the lookup of a topic: from the help file's lines and a topic name
// to the topic's page, with no screen involved.
//
// An index line: character 17, the topic name, character 16; from column 60 the first text
// line (9 columns), from 70 the last (9), from 80 the auxiliary file (9; blank or 0: the help
// file itself), from 90 the tip number (4). A line that begins with "*" ends the index.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "help/line_source.h"

namespace help {

struct IndexEntry {
  std::string name;     // as the index spells it
  int32_t first = 0;    // first and last text line, 0 when the field holds no number
  int32_t last = 0;
  int32_t aux = 0;      // 0: the help file; else the field's number
  int32_t tip = 0;      // 0 to 9999
  std::string tip_text; // the tip field's four characters as they stand
};

// The fields of an index line; nullopt for a line that is no index line (no character 17 in
// column 1, or no character 16 after the name).
std::optional<IndexEntry> ParseIndexLine(std::string_view line);

// A numeric field: blanks, tabs and NULs around digits only; anything else reads 0.
int32_t FieldNumber(std::string_view field);

// ASCII upper case, as topic names are compared.
std::string UpperAscii(std::string_view text);

enum class LookupFailure {
  None,
  NotInIndex,      // no index line of that name before "*" or the end of the file
  NoLineNumbers,   // first or last is 0, or last comes before first
  BadAuxNumber,    // an auxiliary number other than 1 to 9
  AuxFileMissing,
  BeyondFile,      // the text lines lie beyond the end of the file that holds them
  Unreadable,      // a text line could not be read
};

struct TopicText {
  IndexEntry entry;
  std::vector<std::string> lines;  // the text lines, trailing blanks removed
};

struct TopicLookup {
  LookupFailure failure = LookupFailure::None;
  std::optional<TopicText> topic;
  bool found() const { return topic.has_value(); }
};

// Scans the index from line 2 for the topic (compared in upper case; the first line of that
// name decides) and reads its text lines from the help file or the auxiliary file.
TopicLookup LookUpTopic(LineSource& help_file, const AuxFiles& aux_files, std::string_view topic);

}  // namespace help
