// Topics made from the word tables: one page per PPL word (its kind, parameters, return type,
// version, the writer's sentences and related words), the word lists of the group pages, and
// the letter indexes.
#pragma once

#include <string>
#include <vector>

#include "help/compiler/help_source.h"
#include "help/compiler/ppl_words.h"

namespace help_compiler {

// The group page that lists every word of a kind.
std::string GroupTopicName(WordKind kind);
// The auxiliary file that holds the pages of a kind's words.
int AuxFileOfKind(WordKind kind);
// The hint that every word page carries.
inline constexpr int kWordPageHint = 1;

struct WordTopicSet {
  std::vector<SourceTopic> topics;
  std::vector<std::string> errors;
  std::vector<std::string> words_without_text;  // topic names
};

// One topic per topic name of the tables (a statement and a constant of one name share a page),
// with the text that the word files give it.
WordTopicSet MakeWordTopics(const std::vector<PplWord>& words, const SourceSet& word_texts);

// Replaces each line "{{words statement}}" (function, constant, macro) with the kind's topic
// names as links in columns.
void ExpandWordLists(SourceTopic& topic, const std::vector<PplWord>& words,
                     std::vector<std::string>& errors);

// "A INDEX" to "Z INDEX": links to every topic whose name begins with the letter (after a
// leading "@"), help topics first, then PPL words.
std::vector<SourceTopic> MakeLetterIndexes(const std::vector<SourceTopic>& topics,
                                           const std::vector<PplWord>& words);

// The letter under which a topic name is indexed; 0 when none.
char IndexLetter(const std::string& name);

// Links laid out in columns within 79 columns, row by row.
std::vector<std::string> LinkColumns(const std::vector<std::string>& names);

}  // namespace help_compiler
