// Find first / find next: DOS name patterns, attribute masks, and the searches in progress. A
// search keeps the names that matched its pattern when it began (the directory may change while
// a program walks it, as DeleteTree does); the attributes of each name are read as it is
// returned. The disk transfer area holds a search number that leads back here.
#pragma once

#include <cstdint>
#include <sys/stat.h>

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// DOS wildcard match on DOS upper-case names: the pattern and the name are split at their last
// "."; in each part "?" stands for one character or none at the part's end, "*" for any run.
// "." and ".." match a pattern made only of wildcards and dots.
bool DosNameMatches(std::string_view pattern, std::string_view name);
bool HasWildcards(std::string_view s);

struct FoundEntry {
  uint8_t attributes = 0;
  uint16_t time = 0;
  uint16_t date = 0;
  uint32_t size = 0;
  std::string name;  // DOS form, upper case
};

struct Search {
  uint8_t drive = 0;  // 0 = A
  uint8_t mask = 0;
  std::string host_dir;
  // What to return, in order: the host name and the DOS name the entry shows (the listing's, so
  // an alias stays what it was when the search began). "." and ".." stand for themselves, an
  // empty host name for the volume label.
  struct Name {
    std::string host;
    std::string dos;
    // The entry's lstat when the search took it as it began (within the same DOS call).
    std::optional<struct stat> st = std::nullopt;
  };
  std::vector<Name> names;
  size_t next = 0;
};

class DirectorySearches {
 public:
  // Keeps a search and gives its number; the oldest are dropped when too many are open.
  uint32_t Start(Search search);
  Search* Get(uint32_t id);
  void End(uint32_t id) { searches_.erase(id); }

 private:
  static constexpr size_t kMaxOpen = 256;
  std::map<uint32_t, Search> searches_;
  uint32_t next_id_ = 1;
};

}  // namespace platform
