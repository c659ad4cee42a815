// helpc, the build's help tool:
//   helpc words TABLES PROGDIR                  writes PPLCMDS.DAT and PCBCMDS.DAT
//   helpc build TABLES PROGDIR --topics F... --words F...   writes the help files
//   helpc check TABLES PROGDIR                  checks the help files in the program directory
#include <cstdio>
#include <string>
#include <vector>

#include "help/compiler/compile_help.h"
#include "help/compiler/help_checker.h"
#include "help/compiler/help_source.h"
#include "help/compiler/ppl_words.h"
#include "help/compiler/required_topics.h"
#include "help/compiler/text_lines.h"

namespace {

using namespace help_compiler;

// Runs one of three jobs chosen by the first argument, and each job begins by loading the word
// tables and gives up if they have errors. The build job compiles everything in memory and writes
// only when there are no errors. The check job reads the word lists as well as the help files from
// the program directory, so both must have been written before it runs. The exit status is 0 for
// success, 1 for reported errors and 2 for a bad command line.
int Usage() {
  std::fputs(
      "usage: helpc words TABLES PROGDIR\n"
      "       helpc build TABLES PROGDIR --topics FILE... --words FILE...\n"
      "       helpc check TABLES PROGDIR\n",
      stderr);
  return 2;
}

// Prints and also yields the exit status, so callers use it as a test. Warnings alone still give
// 0.
int Report(const std::vector<std::string>& errors, const std::vector<std::string>& warnings) {
  for (const std::string& warning : warnings) std::fprintf(stderr, "helpc: warning: %s\n", warning.c_str());
  for (const std::string& error : errors) std::fprintf(stderr, "helpc: error: %s\n", error.c_str());
  return errors.empty() ? 0 : 1;
}

// On failure the errors are already printed and words is left as it was.
bool LoadWords(const std::string& tables_dir, std::vector<PplWord>& words) {
  WordTables tables = ReadWordTables(tables_dir);
  if (Report(tables.errors, {}) != 0) return false;
  words = std::move(tables.words);
  return true;
}

// Shared by the writer and the checker, so a list added here is both written and checked.
const struct {
  const char* file;
  WordList list;
} kWordListFiles[] = {{"PPLCMDS.DAT", WordList::kPplCommands},
                      {"PCBCMDS.DAT", WordList::kPcbMacros}};

int WriteWordLists(const std::string& tables_dir, const std::string& program_dir) {
  std::vector<PplWord> words;
  if (!LoadWords(tables_dir, words)) return 1;
  for (const auto& file : kWordListFiles) {
    std::string error;
    // The first failure ends the loop, and a list written before it stays in place.
    if (!ReplaceFile(program_dir + "/" + file.file,
                     LineTextBytes(WordListItems(words, file.list), EndMark::kCtrlZ), error)) {
      return Report({error}, {});
    }
  }
  return 0;
}

int BuildHelp(const std::string& tables_dir, const std::string& program_dir,
              const std::vector<std::string>& arguments) {
  HelpSources sources;
  if (!LoadWords(tables_dir, sources.words)) return 1;
  // Points at the list that the latest switch selected: "--topics a b --words c" puts a and b in
  // topic_files and c in word_files. It is null until a switch appears, so a file name before that
  // is a usage error.
  std::vector<std::pair<std::string, std::string>>* files = nullptr;
  std::vector<std::string> errors;
  for (const std::string& argument : arguments) {
    if (argument == "--topics") {
      files = &sources.topic_files;
    } else if (argument == "--words") {
      files = &sources.word_files;
    } else if (files == nullptr) {
      return Usage();
    } else {
      std::string text;
      // Reading goes on after a failure, so one run names every unreadable file. The empty text
      // added for it is never compiled, because the errors end the job first.
      if (!ReadWholeFile(argument, text)) errors.push_back(argument + ": cannot be read");
      files->emplace_back(argument, std::move(text));
    }
  }
  if (!errors.empty()) return Report(errors, {});
  CompiledHelp help = CompileHelp(sources);
  // Stops before anything is removed or replaced, so a failed compile leaves the existing help
  // files alone.
  if (Report(help.errors, help.warnings) != 0) return 1;
  std::string error;
  if (!WriteHelpFiles(LayOutHelpFiles(help.topics), program_dir, error)) return Report({error}, {});
  return 0;
}

int CheckHelp(const std::string& tables_dir, const std::string& program_dir) {
  std::vector<PplWord> words;
  if (!LoadWords(tables_dir, words)) return 1;
  HelpFileSet files;
  if (!ReadHelpFileSet(program_dir, files)) {
    return Report({program_dir + ": no help file"}, {});
  }
  CheckRequest request;
  for (const std::string& name : RequiredTopicNames()) request.required_topics.push_back(name);
  // Upper case, because the checker looks these names up as they are among its upper-case names.
  for (const PplWord& word : words) request.required_topics.push_back(UpperAscii(TopicName(word)));
  for (const auto& file : kWordListFiles) {
    std::string bytes;
    if (!ReadWholeFile(program_dir + "/" + file.file, bytes)) {
      return Report({program_dir + "/" + file.file + ": cannot be read"}, {});
    }
    for (const std::string& item : SplitTextLines(bytes)) {
      // An empty line would otherwise be looked up as a topic without a name and reported.
      if (!item.empty()) request.word_list_items.push_back(item);
    }
  }
  const CheckReport report = CheckHelpFiles(files, request);
  return Report(report.errors, report.warnings);
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  // Guarantees the command and both directories, which the accesses below rely on. For build it
  // also makes begin() + 3 valid, with an empty rest when no files are given.
  if (arguments.size() < 3) return Usage();
  const std::string& command = arguments[0];
  if (command == "words" && arguments.size() == 3) return WriteWordLists(arguments[1], arguments[2]);
  if (command == "check" && arguments.size() == 3) return CheckHelp(arguments[1], arguments[2]);
  if (command == "build") {
    return BuildHelp(arguments[1], arguments[2], {arguments.begin() + 3, arguments.end()});
  }
  return Usage();
}
