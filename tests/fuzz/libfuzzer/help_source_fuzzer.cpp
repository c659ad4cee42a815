// libFuzzer entry: the bytes as a help source of topics and of word texts, each line as markup,
// and the bytes as each of the word tables.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "help/compiler/help_source.h"
#include "help/compiler/markup.h"
#include "help/compiler/ppl_words.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  for (const auto kind : {help_compiler::SourceKind::kTopics, help_compiler::SourceKind::kWordTexts}) {
    help_compiler::SourceSet set;
    help_compiler::ParseHelpSource(text, "fuzz.txt", kind, set);
  }
  for (std::size_t from = 0; from <= text.size();) {
    const std::size_t end = std::min(text.find('\n', from), text.size());
    (void)help_compiler::CompileMarkupLine(text.substr(from, end - from));
    from = end + 1;
  }
  for (const auto kind : {help_compiler::WordKind::kStatement, help_compiler::WordKind::kFunction,
                          help_compiler::WordKind::kConstant, help_compiler::WordKind::kMacro}) {
    help_compiler::WordTables tables;
    help_compiler::ParseWordTable(kind, text, "fuzz.tsv", tables);
    (void)help_compiler::WordListItems(tables.words, help_compiler::WordList::kPplCommands);
  }
  return 0;
}
