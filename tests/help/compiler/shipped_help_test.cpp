// What the build puts into the program directory: the two word lists, with every name of the
// word tables once, and help files that pass the checker with every topic the programs ask for.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>

#include "help/compiler/help_checker.h"
#include "help/compiler/help_source.h"
#include "help/compiler/required_topics.h"
#include "help/line_source.h"
#include "help/page_building.h"
#include "help/topic_lookup.h"
#include "tests/support/host_files.h"

namespace {

// The first field of every line of a table, with suffix appended: read here apart from the
// tool's own reader, so that a fault there cannot hide.
std::vector<std::string> TableNames(const std::string& file, const std::string& suffix) {
  std::vector<std::string> names;
  std::istringstream lines(testing_support::ReadHostFile(std::string(TARN_WORD_TABLES_DIR) + "/" + file));
  std::string line;
  while (std::getline(lines, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty()) names.push_back(line.substr(0, line.find('\t')) + suffix);
  }
  return names;
}

// The help files as the build wrote them, or where a run of the viewer from the program
// directory has moved them since.
bool ReadShippedHelp(help_compiler::HelpFileSet& files) {
  return help_compiler::ReadHelpFileSet(TARN_PROGRAM_DIR, files) ||
         help_compiler::ReadHelpFileSet(std::string(TARN_PROGRAM_DIR) + "/THELP", files);
}

// The items of both word lists in the program directory.
std::vector<std::string> WordListItems() {
  std::vector<std::string> items;
  for (const char* list : {"PPLCMDS.DAT", "PCBCMDS.DAT"}) {
    std::istringstream lines(testing_support::ReadHostFile(std::string(TARN_PROGRAM_DIR) + "/" + list));
    std::string line;
    while (std::getline(lines, line, '\n')) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (!line.empty() && line != "\x1A") items.push_back(line);
    }
  }
  return items;
}

// A file's lines, each ended by CR LF as the compiler writes them.
std::vector<std::string> CrLfLines(const std::string& bytes) {
  std::vector<std::string> lines;
  for (size_t start = 0, end; (end = bytes.find("\r\n", start)) != std::string::npos; start = end + 2) {
    lines.push_back(bytes.substr(start, end - start));
  }
  return lines;
}

TEST(ShippedWordLists, EveryTableNameOnceSortedWithCrLfAndOneCtrlZ) {
  struct Case {
    const char* file;
    std::vector<std::string> names;
  } cases[] = {
      {"PPLCMDS.DAT", TableNames("statements.tsv", "")},
      {"PCBCMDS.DAT", TableNames("macros.txt", "")},
  };
  for (const std::string& name : TableNames("functions.tsv", "()")) cases[0].names.push_back(name);
  for (Case& c : cases) {
    SCOPED_TRACE(c.file);
    const std::string bytes = testing_support::ReadHostFile(std::string(TARN_PROGRAM_DIR) + "/" + c.file);
    ASSERT_TRUE(bytes.ends_with("\r\n\x1A"));
    EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\x1A'), 1);
    std::vector<std::string> items;
    size_t start = 0;
    while (start < bytes.size() - 1) {
      const size_t end = bytes.find("\r\n", start);
      ASSERT_NE(end, std::string::npos);
      items.push_back(bytes.substr(start, end - start));
      ASSERT_EQ(items.back().find_first_of("\r\n"), std::string::npos);
      start = end + 2;
    }
    EXPECT_TRUE(std::is_sorted(items.begin(), items.end()));
    EXPECT_EQ(std::adjacent_find(items.begin(), items.end()), items.end()) << "an item twice";
    std::sort(c.names.begin(), c.names.end());
    EXPECT_EQ(items, c.names);
    EXPECT_GT(items.size(), 50u);
  }
}

TEST(ShippedHelp, PassesTheCheckerWithEveryTopicTheProgramsAskFor) {
  help_compiler::HelpFileSet files;
  ASSERT_TRUE(ReadShippedHelp(files));
  help_compiler::CheckRequest request;
  request.required_topics = help_compiler::RequiredTopicNames();
  for (const auto& [file, suffix] : {std::pair{"statements.tsv", ""}, {"functions.tsv", "()"},
                                     {"constants.tsv", ""}, {"macros.txt", ""}}) {
    for (const std::string& name : TableNames(file, suffix)) {
      request.required_topics.push_back(help_compiler::UpperAscii(name));
    }
  }
  request.word_list_items = WordListItems();
  const help_compiler::CheckReport report = help_compiler::CheckHelpFiles(files, request);
  for (const std::string& error : report.errors) ADD_FAILURE() << error;
  EXPECT_GT(report.topic_names.size(), request.required_topics.size());
}

// The editor sets its help topics in its sources; each one it sets must be a topic the help
// file indexes, so that F1 after the command never ends in "Topic Not Found!".
TEST(ShippedHelp, EveryTopicThatTheEditorSetsHasAPage) {
  help_compiler::HelpFileSet files;
  ASSERT_TRUE(ReadShippedHelp(files));
  const help_compiler::CheckReport report = help_compiler::CheckHelpFiles(files, {});
  std::vector<std::string> indexed;
  for (const std::string& name : report.topic_names) indexed.push_back(help_compiler::UpperAscii(name));
  int found = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(TARN_EDITOR_SOURCE_DIR)) {
    if (entry.path().extension() != ".cpp" && entry.path().extension() != ".h") continue;
    const std::string text = testing_support::ReadHostFile(entry.path().string());
    // Each assignment HelpTopic = "NAME" (an empty name clears the topic).
    for (size_t at = text.find("HelpTopic"); at != std::string::npos; at = text.find("HelpTopic", at + 1)) {
      size_t i = text.find_first_not_of(' ', at + 9);
      if (i == std::string::npos || text[i] != '=' || text.compare(i, 2, "==") == 0) continue;
      i = text.find_first_not_of(' ', i + 1);
      if (i == std::string::npos || text[i] != '"') continue;
      const size_t close = text.find('"', i + 1);
      const std::string topic = text.substr(i + 1, close - i - 1);
      if (topic.empty()) continue;
      SCOPED_TRACE(entry.path().string());
      EXPECT_NE(std::find(indexed.begin(), indexed.end(), topic), indexed.end()) << topic;
      ++found;
    }
  }
  EXPECT_GT(found, 0);
}

// The viewer's own lookup and page building over every topic name of the index, of the
// programs' requests and of the word lists: each page is found and holds, below its title and
// rule, exactly the lines that its index line names in its file.
TEST(ShippedHelp, TheViewerFindsAndBuildsEveryPage) {
  help_compiler::HelpFileSet files;
  ASSERT_TRUE(ReadShippedHelp(files));
  const std::vector<std::string> help_lines = CrLfLines(files.help_bytes);
  help::LineVector help_file(help_lines);
  const help::AuxFiles aux_files = [&](int n) -> std::unique_ptr<help::LineSource> {
    const auto file = files.aux_bytes.find(n);
    if (file == files.aux_bytes.end()) return nullptr;
    return std::make_unique<help::LineVector>(CrLfLines(file->second));
  };
  std::vector<std::string> names = help_compiler::CheckHelpFiles(files, {}).topic_names;
  const size_t indexed = names.size();
  for (const std::string& name : help_compiler::RequiredTopicNames()) names.push_back(name);
  for (const std::string& item : WordListItems()) names.push_back(item);
  ASSERT_GT(indexed, 700u);
  for (size_t k = 0; k < names.size(); ++k) {
    const std::string topic = help_compiler::UpperAscii(names[k]);
    SCOPED_TRACE(topic);
    const std::optional<help::TopicPage> page = help::PageForTopic(help_file, aux_files, topic);
    ASSERT_TRUE(page.has_value());
    EXPECT_EQ(page->lines[0], help::TitleLine(topic));
    EXPECT_EQ(page->lines[1], help::RuleLine());
    EXPECT_EQ(page->lines.size() % 24, 0u);
    if (k >= indexed) continue;
    // Index line k + 2 of the help file names the text lines.
    const std::string& index_line = help_lines[k + 1];
    const long first = std::stol(index_line.substr(59, 9));
    const long last = std::stol(index_line.substr(69, 9));
    const int aux = std::stoi(index_line.substr(79, 9));
    const std::vector<std::string> text =
        aux == 0 ? help_lines : CrLfLines(files.aux_bytes.at(aux));
    ASSERT_GE(page->lines.size(), static_cast<size_t>(last - first + 3));
    for (long line = first; line <= last; ++line) {
      std::string expected = text[static_cast<size_t>(line - 1)];
      while (!expected.empty() && expected.back() == ' ') expected.pop_back();
      EXPECT_EQ(page->lines[static_cast<size_t>(line - first + 2)], expected);
    }
  }
}

}  // namespace
