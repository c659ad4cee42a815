// Building the word pages, the group lists and the letter indexes as source topics, so that
// they pass the same markup compiler and checker as the pages that writers edit.
#include "help/compiler/word_topics.h"

#include <algorithm>
#include <map>
#include <set>

#include "help/compiler/markup.h"

namespace help_compiler {
namespace {

// Builds help topics in source markup from the parsed word tables. MakeWordTopics gathers the
// words that share a name into one page of facts, writer's text and links; ExpandWordLists
// replaces directive lines with columns of links; MakeLetterIndexes files the topic names it is
// given under their letters, so word pages appear there only if the caller passes them in. Names
// are matched through UpperAscii but shown as the tables or topics spell them. Widths count a link
// as it is shown, not with its source brackets.
constexpr size_t kPageWidth = 79;
// Its length is also the width to which labels are padded, which keeps the first line and the
// wrapped ones aligned.
constexpr std::string_view kLabelIndent = "             ";  // under the text after a label

std::string VersionText(const PplWord& word) {
  if (word.version.empty() || word.version == "?") return "the PPL version that brought it is not known";
  return "since PPL " + word.version;
}

// A label and its text, wrapped at blanks into lines of kPageWidth.
void AppendLabelled(std::string_view label, std::string_view text,
                    std::vector<std::string>& lines) {
  std::string line = std::string(label);
  // Pads a short label and would cut one longer than the indent.
  line.resize(kLabelIndent.size(), ' ');
  size_t i = 0;
  bool first_word = true;
  while (i < text.size()) {
    size_t end = text.find(' ', i);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view word = text.substr(i, end - i);
    i = end + 1;
    // Runs of blanks give empty words, which are dropped, so words end up one blank apart.
    if (word.empty()) continue;
    // A line of 70 columns still takes a word of 8 (70 + 1 + 8 = 79), while one of 9 moves to the
    // next line. The first word of a line is placed whatever its length, so an overlong word
    // sticks out instead of leaving an empty line before it.
    if (!first_word && line.size() + 1 + word.size() > kPageWidth) {
      lines.push_back(line);
      line = std::string(kLabelIndent);
      first_word = true;
    }
    if (!first_word) line += ' ';
    line += word;
    first_word = false;
  }
  // Runs for empty text too, which leaves the padded label on a line of its own.
  lines.push_back(line);
}

// Adds the decimal value to a hexadecimal one: "0x0004" becomes "0x0004 (4)". Other values pass
// through as written.
std::string HexValueText(const std::string& value) {
  if (!value.starts_with("0x") && !value.starts_with("0X")) return value;
  try {
    return value + " (" + std::to_string(std::stoull(value.substr(2), nullptr, 16)) + ")";
  } catch (...) {
    // stoull throws when no digits follow the prefix or the number is too large; the value is then
    // shown as the table has it.
    return value;
  }
}

// Called once for each word that shares the page, so a statement and a constant of one name each
// get their own title line.
void AppendFacts(const PplWord& word, std::vector<std::string>& lines) {
  const std::string title = "{{0B}}" + TopicName(word) + "{{}}  " + std::string(KindName(word.kind));
  switch (word.kind) {
    case WordKind::kStatement:
    case WordKind::kFunction:
      lines.push_back(title + ", " + VersionText(word));
      // A function whose table row gives neither parameters nor a return type is one whose
      // form is not recorded, not one without parameters.
      AppendLabelled("Parameters:",
                     !word.parameters.empty() ? word.parameters
                     : word.kind == WordKind::kFunction && word.return_type.empty()
                         ? "(not recorded)"
                         : "none",
                     lines);
      if (word.kind == WordKind::kFunction) {
        AppendLabelled("Returns:", word.return_type.empty() ? "(type not recorded)" : word.return_type,
                       lines);
      }
      break;
    case WordKind::kConstant:
      lines.push_back(title + ", value " + HexValueText(word.value));
      break;
    case WordKind::kMacro:
      lines.push_back(title + " of the BBS's display files");
      break;
  }
}

// The "See also" line: links packed with two blanks between them.
void AppendLinkLine(std::string_view label, const std::vector<std::string>& names,
                    std::vector<std::string>& lines) {
  // Without names there is no line at all, not a bare label.
  if (names.empty()) return;
  std::string line = std::string(label);
  line.resize(kLabelIndent.size(), ' ');
  size_t width = line.size();
  bool first = true;
  for (const std::string& name : names) {
    // The compiler turns each pair of brackets into one mark byte, so a link shows as its name
    // plus 2: "ACCOUNT" takes 9 columns, although LinkTo writes 11 characters.
    const size_t link_width = name.size() + 2;
    // As in AppendLabelled, the first link of a line is placed without a check; later ones count
    // the two blanks before them.
    if (!first && width + 2 + link_width > kPageWidth) {
      lines.push_back(line);
      line = std::string(kLabelIndent);
      width = line.size();
      first = true;
    }
    if (!first) {
      line += "  ";
      width += 2;
    }
    line += LinkTo(name);
    width += link_width;
    first = false;
  }
  lines.push_back(line);
}

bool TextLinks(const std::vector<std::string>& text, const std::string& name) {
  // The brackets are part of the search, so a link to "ACCOUNT()" does not pass for one to
  // "ACCOUNT".
  const std::string wanted = "[[" + UpperAscii(name) + "]]";
  return std::any_of(text.begin(), text.end(), [&](const std::string& line) {
    return UpperAscii(line).find(wanted) != std::string::npos;
  });
}

}  // namespace

// MakeWordTopics puts this name into the "All words:" link of each word page, so the group page
// must carry the same name.
std::string GroupTopicName(WordKind kind) {
  switch (kind) {
    case WordKind::kStatement: return "PPL STATEMENTS";
    case WordKind::kFunction: return "PPL FUNCTIONS";
    case WordKind::kConstant: return "PPL CONSTANTS";
    case WordKind::kMacro: return "PCB @-MACROS";
  }
  return "";
}

int AuxFileOfKind(WordKind kind) {
  switch (kind) {
    case WordKind::kStatement: return 1;
    case WordKind::kFunction: return 2;
    case WordKind::kConstant: return 3;
    case WordKind::kMacro: return 4;
  }
  return 0;
}

char IndexLetter(const std::string& name) {
  const std::string upper = UpperAscii(name);
  // Leading "@" signs are passed over, so "@BEEP@" is filed under B. A name of nothing but "@", or
  // one whose next character is no letter, gets 0.
  const size_t at = upper.find_first_not_of('@');
  if (at == std::string::npos) return 0;
  const char c = upper[at];
  return c >= 'A' && c <= 'Z' ? c : 0;
}

std::vector<std::string> LinkColumns(const std::vector<std::string>& names) {
  size_t widest = 0;
  for (const std::string& name : names) widest = std::max(widest, name.size() + 2);
  // Two blanks part the longest link from its right-hand neighbour.
  const size_t column = widest + 2;
  // With a longest name of 10, a column is 10 + 2 + 2 = 14 wide and 81 / 14 gives 5 links a row.
  // The lower bound of 1 keeps a very long name from making the modulus below divide by zero.
  const size_t per_row = std::max<size_t>(1, (kPageWidth + 2) / column);
  std::vector<std::string> lines;
  std::string line;
  for (size_t i = 0; i < names.size(); ++i) {
    if (i % per_row == 0) {
      if (i > 0) lines.push_back(line);
      line = "  ";
    } else {
      // Fills up the previous link's column before the next link: with a column of 14, "BEEP"
      // takes 6 and 8 blanks follow.
      line += std::string(column - names[i - 1].size() - 2, ' ');
    }
    line += LinkTo(names[i]);
  }
  // The loop stores a row only when the next one begins, so the last row is stored here.
  if (!names.empty()) lines.push_back(line);
  return lines;
}

// Works in three passes: group the words by topic name, attach the writers' texts to those names,
// then build a page for each name. The maps hold pointers into words and word_texts, which must
// stay unchanged during the call.
WordTopicSet MakeWordTopics(const std::vector<PplWord>& words, const SourceSet& word_texts) {
  WordTopicSet set;
  // Topic names in table order, each with the words that share it.
  std::vector<std::string> order;
  std::map<std::string, std::vector<const PplWord*>> by_name;
  for (const PplWord& word : words) {
    const std::string key = UpperAscii(TopicName(word));
    // Looking the key up creates an empty entry, so an empty list means that the name is new. The
    // map sorts by key; order is what keeps the table order for the pages.
    if (by_name[key].empty()) order.push_back(key);
    by_name[key].push_back(&word);
  }
  std::map<std::string, const SourceTopic*> text_of;
  for (const SourceTopic& text : word_texts.topics) {
    // A text may carry several names and then serves the page of each one.
    for (const std::string& name : text.names) {
      const std::string key = UpperAscii(name);
      if (!by_name.contains(key)) {
        set.errors.push_back(text.where + ": \"" + name + "\" is no word of the tables");
      } else if (text_of.contains(key)) {
        // The first text for a name stays in force; a later one is only reported.
        set.errors.push_back(text.where + ": \"" + name + "\" has a text already, at " +
                             text_of[key]->where);
      } else {
        text_of[key] = &text;
      }
    }
  }
  for (const std::string& key : order) {
    const std::vector<const PplWord*>& sharing = by_name[key];
    SourceTopic topic;
    // The first word decides the spelling of the name and the auxiliary file. With words in the
    // order of ReadWordTables, a page shared by a statement and a constant goes to the statements'
    // file.
    topic.names.push_back(TopicName(*sharing.front()));
    topic.aux = AuxFileOfKind(sharing.front()->kind);
    topic.hint = kWordPageHint;
    for (const PplWord* word : sharing) AppendFacts(*word, topic.lines);
    topic.lines.emplace_back();
    std::vector<std::string> related;
    const auto text = text_of.find(key);
    if (text == text_of.end()) {
      // The page is made all the same, with its facts and links; the name is noted so that a
      // caller can report it.
      set.words_without_text.push_back(topic.names.front());
      topic.where = "word tables";
    } else {
      topic.where = text->second->where;
      topic.lines.insert(topic.lines.end(), text->second->lines.begin(), text->second->lines.end());
      topic.lines.emplace_back();
      // The other names of the same text become related words. Names that the tables lack were
      // reported above and are passed over here.
      for (const std::string& other : text->second->names) {
        const auto shared = by_name.find(UpperAscii(other));
        if (shared != by_name.end() && shared->first != key) {
          related.push_back(TopicName(*shared->second.front()));
        }
      }
    }
    // The same name as another kind of word (ACCOUNT and ACCOUNT()).
    const std::string bare = key.ends_with("()") ? key.substr(0, key.size() - 2) : key + "()";
    if (const auto other = by_name.find(bare); other != by_name.end()) {
      related.push_back(TopicName(*other->second.front()));
    }
    std::vector<std::string> see_also;
    for (const std::string& name : related) {
      // Skips a name that the page's text already links, and one already collected: a text that
      // covers both ACCOUNT and ACCOUNT() brings the other form in twice, once from its names and
      // once from the lookup above.
      if (!TextLinks(topic.lines, name) &&
          std::find(see_also.begin(), see_also.end(), name) == see_also.end()) {
        see_also.push_back(name);
      }
    }
    AppendLinkLine("See also:", see_also, topic.lines);
    std::vector<std::string> groups;
    for (const PplWord* word : sharing) {
      const std::string group = GroupTopicName(word->kind);
      // Two words of one kind under the same name would otherwise link their group page twice.
      if (std::find(groups.begin(), groups.end(), group) == groups.end()) groups.push_back(group);
    }
    AppendLinkLine("All words:", groups, topic.lines);
    set.topics.push_back(std::move(topic));
  }
  return set;
}

void ExpandWordLists(SourceTopic& topic, const std::vector<PplWord>& words,
                     std::vector<std::string>& errors) {
  const struct {
    const char* directive;
    WordKind kind;
  } lists[] = {{"{{words statement}}", WordKind::kStatement},
               {"{{words function}}", WordKind::kFunction},
               {"{{words constant}}", WordKind::kConstant},
               {"{{words macro}}", WordKind::kMacro}};
  std::vector<std::string> expanded;
  for (const std::string& line : topic.lines) {
    const std::string trimmed = TrimBlanks(line);
    // Other markup lines, such as a colour or the index box, do not start this way and are copied
    // unchanged.
    if (!trimmed.starts_with("{{words ")) {
      expanded.push_back(line);
      continue;
    }
    bool known = false;
    for (const auto& list : lists) {
      if (trimmed != list.directive) continue;
      known = true;
      std::vector<std::string> names;
      for (const PplWord& word : words) {
        if (word.kind == list.kind) names.push_back(TopicName(word));
      }
      // Sorted so that equal names are neighbours for unique; a name that the table lists twice
      // gets one link.
      std::sort(names.begin(), names.end());
      names.erase(std::unique(names.begin(), names.end()), names.end());
      const std::vector<std::string> columns = LinkColumns(names);
      expanded.insert(expanded.end(), columns.begin(), columns.end());
    }
    // An unknown directive is dropped from the topic as well as reported, so it does not reach the
    // markup compiler.
    if (!known) errors.push_back(topic.where + ": unknown list \"" + trimmed + "\"");
  }
  topic.lines = std::move(expanded);
}

// Makes a topic for each letter from A to Z, even when no name begins with it; such an index holds
// only its heading line, so a link to any letter finds a page.
std::vector<SourceTopic> MakeLetterIndexes(const std::vector<SourceTopic>& topics,
                                           const std::vector<PplWord>& words) {
  std::set<std::string> word_names;
  // The word names decide which of the two sections a topic name goes into; they are upper-cased
  // here because the lookup below upper-cases too.
  for (const PplWord& word : words) word_names.insert(UpperAscii(TopicName(word)));
  std::vector<SourceTopic> indexes;
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    const std::string name = std::string(1, letter) + " INDEX";
    std::vector<std::string> help_names;
    std::vector<std::string> ppl_names;
    for (const SourceTopic& topic : topics) {
      for (const std::string& topic_name : topic.names) {
        // Each name of a topic is filed separately, so a topic with two names can stand under two
        // letters. Names for which IndexLetter gives 0 match no letter and appear in no index.
        if (IndexLetter(topic_name) != letter) continue;
        (word_names.contains(UpperAscii(topic_name)) ? ppl_names : help_names).push_back(topic_name);
      }
    }
    std::sort(help_names.begin(), help_names.end());
    std::sort(ppl_names.begin(), ppl_names.end());
    SourceTopic index;
    index.names.push_back(name);
    index.where = "letter index";
    index.lines.push_back("Topics that begin with the letter " + std::string(1, letter) +
                          " (back to the " + LinkTo("Index") + "):");
    if (!help_names.empty()) {
      index.lines.emplace_back();
      index.lines.push_back("{{0B}}Help on the system{{}}");
      // Help topics get a line each, while the PPL words below are packed into columns.
      for (const std::string& topic_name : help_names) index.lines.push_back("  " + LinkTo(topic_name));
    }
    if (!ppl_names.empty()) {
      index.lines.emplace_back();
      index.lines.push_back("{{0B}}PPL words and @-macros{{}}");
      const std::vector<std::string> columns = LinkColumns(ppl_names);
      index.lines.insert(index.lines.end(), columns.begin(), columns.end());
    }
    indexes.push_back(std::move(index));
  }
  return indexes;
}

}  // namespace help_compiler
