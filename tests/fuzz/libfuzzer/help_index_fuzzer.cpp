// libFuzzer entry: the bytes as the help file and as its auxiliary files, split into lines as the
// readers split them, and every topic that the index names (and CONTENTS) looked up and built
// into a page, as the viewer asks for it.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "help/page_building.h"
#include "help/topic_lookup.h"

namespace {

// Lines end at CR LF, a lone CR or a lone LF; a Ctrl-Z that is the last byte ends the file.
std::vector<std::string> ReaderLines(std::string_view text) {
  if (!text.empty() && text.back() == '\x1a') text.remove_suffix(1);
  std::vector<std::string> lines;
  std::string line;
  bool open = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r' || c == '\n') {
      lines.push_back(std::move(line));
      line.clear();
      open = false;
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      line += c;
      open = true;
    }
  }
  if (open) lines.push_back(std::move(line));
  return lines;
}

constexpr std::size_t kMaxTopics = 64;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<std::string> lines = ReaderLines(std::string_view(reinterpret_cast<const char*>(data), size));
  help::LineVector help_file(lines);
  // Odd auxiliary files hold the same lines, even ones are missing.
  const help::AuxFiles aux = [&lines](int n) -> std::unique_ptr<help::LineSource> {
    if (n % 2 == 0) return nullptr;
    return std::make_unique<help::LineVector>(lines);
  };
  std::vector<std::string> topics = {"CONTENTS"};
  for (std::size_t k = 1; k < lines.size() && topics.size() < kMaxTopics; ++k) {
    if (!lines[k].empty() && lines[k][0] == '*') break;
    if (auto entry = help::ParseIndexLine(lines[k])) topics.push_back(help::UpperAscii(entry->name));
  }
  for (const std::string& topic : topics) (void)help::PageForTopic(help_file, aux, topic);
  return 0;
}
