// The help compiler's pipeline.
#include "help/compiler/compile_help.h"

#include <filesystem>
#include <set>

#include "common/help_file_names.h"
#include "help/compiler/help_source.h"
#include "help/compiler/markup.h"
#include "help/compiler/text_lines.h"
#include "help/compiler/word_topics.h"
#include "platform/filesystem/cp437.h"

namespace help_compiler {
namespace {

// Turns parsed help sources into compiled topics and puts the finished files on disk. CompileHelp
// parses both kinds of source, expands word lists, adds the word pages and then the letter
// indexes, and sends each topic whose name is new through CompileTopic. Errors from these steps
// gather in one list that travels with the topics, so a caller must look at it before laying them
// out. WriteHelpFiles is the separate last step: it clears stale copies, then replaces the help
// file and after it the auxiliary files.
HelpTopic CompileTopic(const SourceTopic& source, std::vector<std::string>& errors) {
  HelpTopic topic;
  topic.name = source.names.front();
  topic.hint = source.hint;
  topic.aux = source.aux;
  topic.where = source.where;
  int offset = 0;
  for (const std::string& line : source.lines) {
    // Counts the lines that parsing kept, from 1. Comment lines and leading blank lines are
    // already gone, so this is not an offset in the source file.
    ++offset;
    CompiledLine compiled = CompileMarkupLine(line);
    for (const std::string& error : compiled.errors) {
      errors.push_back(source.where + " (topic \"" + topic.name + "\", text line " +
                       std::to_string(offset) + "): " + error);
    }
    topic.lines.push_back(std::move(compiled.bytes));
  }
  return topic;
}

std::string HostName(const std::string& directory, const std::string& dos_name) {
  return directory + "/" + platform::Cp437ToUtf8(dos_name);
}

}  // namespace

CompiledHelp CompileHelp(const HelpSources& sources) {
  CompiledHelp help;
  SourceSet topics;
  for (const auto& [name, text] : sources.topic_files) {
    ParseHelpSource(text, name, SourceKind::kTopics, topics);
  }
  SourceSet word_texts;
  for (const auto& [name, text] : sources.word_files) {
    ParseHelpSource(text, name, SourceKind::kWordTexts, word_texts);
  }
  help.errors = topics.errors;
  help.errors.insert(help.errors.end(), word_texts.errors.begin(), word_texts.errors.end());

  for (SourceTopic& topic : topics.topics) ExpandWordLists(topic, sources.words, help.errors);
  WordTopicSet word_topics = MakeWordTopics(sources.words, word_texts);
  help.errors.insert(help.errors.end(), word_topics.errors.begin(), word_topics.errors.end());
  for (const std::string& name : word_topics.words_without_text) {
    help.errors.push_back("the word " + name + " has no text in the word files");
  }
  std::vector<SourceTopic> all = std::move(topics.topics);
  all.insert(all.end(), word_topics.topics.begin(), word_topics.topics.end());
  // The indexes are built from the list as it stands here, so the writers' topics and the word
  // pages must both be in it by now.
  std::vector<SourceTopic> indexes = MakeLetterIndexes(all, sources.words);
  all.insert(all.end(), indexes.begin(), indexes.end());

  std::set<std::string> seen;
  for (const SourceTopic& source : all) {
    // Names clash regardless of ASCII case, so "Print" and "PRINT" are one topic. The first in
    // list order is kept, which puts a writer's topic ahead of a generated page.
    if (!seen.insert(UpperAscii(source.names.front())).second) {
      help.errors.push_back(source.where + ": topic \"" + source.names.front() +
                            "\" is defined twice");
      continue;
    }
    help.topics.push_back(CompileTopic(source, help.errors));
  }
  return help;
}

bool WriteHelpFiles(const HelpFileImage& image, const std::string& program_dir,
                    std::string& error) {
  std::error_code ignored;
  const std::string installed_dir = program_dir + "/" + std::string(common::kHelpDirName);
  std::filesystem::remove(HostName(installed_dir, common::PrefixedHelpFileName()), ignored);
  for (int n = common::kFirstAuxFile; n <= common::kLastAuxFile; ++n) {
    std::filesystem::remove(HostName(installed_dir, common::PrefixedAuxFileName(n)), ignored);
    // With auxiliary files 1 and 3 in the image, 2 and 4 to 9 are deleted here, while 1 and 3 are
    // replaced below.
    if (!image.aux_lines.contains(n)) {
      std::filesystem::remove(HostName(program_dir, common::PrefixedAuxFileName(n)), ignored);
    }
  }
  // A failure returns at once, and files already removed or replaced stay that way.
  if (!ReplaceFile(HostName(program_dir, common::PrefixedHelpFileName()),
                   LineTextBytes(image.help_lines, EndMark::kNone), error)) {
    return false;
  }
  for (const auto& [number, lines] : image.aux_lines) {
    if (!ReplaceFile(HostName(program_dir, common::PrefixedAuxFileName(number)),
                     LineTextBytes(lines, EndMark::kNone), error)) {
      return false;
    }
  }
  return true;
}

}  // namespace help_compiler
