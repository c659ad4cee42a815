// Reading the word tables and naming their words.
#include "help/compiler/ppl_words.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "help/compiler/text_lines.h"

namespace help_compiler {
namespace {

// Reads the word tables into PplWord records and derives the names under which other code lists
// them. ReadWordTables loads four files in a fixed order and hands each text to ParseWordTable,
// which appends words and errors to one shared WordTables. A bad row or an unreadable file adds an
// error and reading goes on, so a caller has to look at the errors as well as the words. TopicName
// is the one place where a function gets its "()", and WordListItems builds on it.
std::vector<std::string> SplitTabs(std::string_view line) {
  std::vector<std::string> fields;
  size_t start = 0;
  while (true) {
    const size_t tab = line.find('\t', start);
    fields.emplace_back(line.substr(start, tab == std::string_view::npos ? tab : tab - start));
    // The last field is stored before the return, so "A\t\tB" gives three fields with an empty one
    // in the middle, and a trailing tab gives an empty last field.
    if (tab == std::string_view::npos) return fields;
    start = tab + 1;
  }
}

// Fields each kind's table holds: name, then the rest in order.
size_t FieldCount(WordKind kind) {
  switch (kind) {
    case WordKind::kStatement: return 3;
    case WordKind::kFunction: return 4;
    case WordKind::kConstant: return 2;
    case WordKind::kMacro: return 1;
  }
  return 1;
}

// Parentheses are refused because TopicName adds "()" itself to mark a function. Bytes above 126
// fail whether char is signed or not.
bool IsPlainName(std::string_view name) {
  if (name.empty()) return false;
  return std::all_of(name.begin(), name.end(),
                     [](char c) { return c > ' ' && c < 127 && c != '(' && c != ')'; });
}

}  // namespace

void ParseWordTable(WordKind kind, std::string_view text, std::string_view file_name,
                    WordTables& tables) {
  int line_number = 0;
  for (const std::string& line : SplitTextLines(text)) {
    // Counted before empty lines are skipped, so the number in an error matches the file.
    ++line_number;
    if (line.empty()) continue;
    const auto where = std::string(file_name) + ":" + std::to_string(line_number) + ": ";
    // A macro row is one name and is not split; a tab in it is caught by IsPlainName below.
    std::vector<std::string> fields =
        kind == WordKind::kMacro ? std::vector<std::string>{line} : SplitTabs(line);
    // An empty column still needs its tab: a statement without parameters is "NAME\t1.00\t", which
    // splits into three fields.
    if (fields.size() != FieldCount(kind)) {
      tables.errors.push_back(where + "expected " + std::to_string(FieldCount(kind)) +
                              " tab-separated fields");
      continue;
    }
    PplWord word;
    word.kind = kind;
    word.name = fields[0];
    if (!IsPlainName(word.name)) {
      tables.errors.push_back(where + "a name of printable characters without blanks expected");
      continue;
    }
    switch (kind) {
      case WordKind::kStatement:
        word.version = fields[1];
        word.parameters = fields[2];
        break;
      case WordKind::kFunction:
        word.version = fields[1];
        word.parameters = fields[2];
        word.return_type = fields[3];
        break;
      case WordKind::kConstant:
        word.value = fields[1];
        break;
      case WordKind::kMacro:
        break;
    }
    tables.words.push_back(std::move(word));
  }
}

WordTables ReadWordTables(const std::string& directory) {
  // The order here becomes the order of the words, which MakeWordTopics relies on when words of
  // different kinds share a name.
  struct Table {
    WordKind kind;
    const char* file;
  } const tables_in_order[] = {{WordKind::kStatement, "statements.tsv"},
                               {WordKind::kFunction, "functions.tsv"},
                               {WordKind::kConstant, "constants.tsv"},
                               {WordKind::kMacro, "macros.txt"}};
  WordTables tables;
  for (const Table& table : tables_in_order) {
    const std::string path = directory + "/" + table.file;
    std::string text;
    if (!ReadWholeFile(path, text)) {
      tables.errors.push_back(path + ": cannot be read");
      continue;
    }
    ParseWordTable(table.kind, text, path, tables);
  }
  return tables;
}

// The "()" keeps a function apart from a statement of the same name, so both can have a page.
std::string TopicName(const PplWord& word) {
  return word.kind == WordKind::kFunction ? word.name + "()" : word.name;
}

std::vector<std::string> WordListItems(const std::vector<PplWord>& words, WordList list) {
  std::vector<std::string> items;
  for (const PplWord& word : words) {
    // Constants go into neither list.
    const bool wanted = list == WordList::kPcbMacros
                            ? word.kind == WordKind::kMacro
                            : word.kind == WordKind::kStatement || word.kind == WordKind::kFunction;
    if (wanted) items.push_back(TopicName(word));
  }
  std::sort(items.begin(), items.end());
  // unique drops only equal neighbours, so the sort has to come first.
  items.erase(std::unique(items.begin(), items.end()), items.end());
  return items;
}

std::string_view KindName(WordKind kind) {
  switch (kind) {
    case WordKind::kStatement: return "statement";
    case WordKind::kFunction: return "function";
    case WordKind::kConstant: return "constant";
    case WordKind::kMacro: return "@-macro";
  }
  return "";
}

}  // namespace help_compiler
