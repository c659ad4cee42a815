// The PPL words of the word tables (statements, functions, constants, @-macros) and the names
// under which the editor's word lists and the help file know them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace help_compiler {

enum class WordKind { kStatement, kFunction, kConstant, kMacro };

struct PplWord {
  WordKind kind = WordKind::kStatement;
  std::string name;         // as the table writes it
  std::string version;      // "1.00", "?" when not known; empty for macros and constants
  std::string parameters;   // "INTEGER field, INTEGER value"; empty when none
  std::string return_type;  // functions only; may be empty
  std::string value;        // constants only: "0x0004"
};

struct WordTables {
  std::vector<PplWord> words;  // statements, functions, constants, macros, each in table order
  std::vector<std::string> errors;  // "file:line: what is wrong"
};

// Reads statements.tsv, functions.tsv, constants.tsv and macros.txt from the directory.
WordTables ReadWordTables(const std::string& directory);

// Parses one table's text; file_name only labels the errors.
void ParseWordTable(WordKind kind, std::string_view text, std::string_view file_name,
                    WordTables& tables);

// The name that F1 on the word asks for: a function as NAME(), every other word as it stands.
std::string TopicName(const PplWord& word);

// The items of PPLCMDS.DAT (statements and functions) or PCBCMDS.DAT (macros): topic names,
// sorted byte-wise, each once.
enum class WordList { kPplCommands, kPcbMacros };
std::vector<std::string> WordListItems(const std::vector<PplWord>& words, WordList list);

std::string_view KindName(WordKind kind);

}  // namespace help_compiler
