// DOS name patterns and the table of searches in progress.
#include "platform/filesystem/directory_search.h"

namespace platform {

namespace {

// Glob within one part of a name.
bool PartMatches(std::string_view p, std::string_view n) {
  if (p.empty()) return n.empty();
  if (p[0] == '*') {
    // The star takes nothing at first, then one character more each time, up to the whole rest:
    // for "*B" against "AB", k = 0 fails and k = 1 leaves "B", which matches.
    for (size_t k = 0; k <= n.size(); ++k)
      if (PartMatches(p.substr(1), n.substr(k))) return true;
    return false;
  }
  if (p[0] == '?') {
    // One character, or nothing when only wildcards remain (the blank padding of DOS).
    if (!n.empty() && PartMatches(p.substr(1), n.substr(1))) return true;
    return n.empty() && PartMatches(p.substr(1), n);
  }
  return !n.empty() && p[0] == n[0] && PartMatches(p.substr(1), n.substr(1));
}

void Split(std::string_view s, std::string_view& base, std::string_view& ext) {
  size_t dot = s.rfind('.');
  if (dot == std::string_view::npos) {
    base = s;
    ext = {};
  } else {
    base = s.substr(0, dot);
    ext = s.substr(dot + 1);
  }
}

}  // namespace

bool HasWildcards(std::string_view s) { return s.find_first_of("*?") != std::string_view::npos; }

bool DosNameMatches(std::string_view pattern, std::string_view name) {
  if (name == "." || name == "..") return pattern.find_first_not_of("*?.") == std::string_view::npos;
  // A pattern without a dot has an empty extension, which only an empty one matches: "*" finds
  // README but not README.TXT, while "*.*" finds both.
  if (pattern == "*.*" || pattern == "*") return pattern == "*.*" || name.find('.') == std::string_view::npos;
  std::string_view pb, pe, nb, ne;
  Split(pattern, pb, pe);
  Split(name, nb, ne);
  return PartMatches(pb, nb) && PartMatches(pe, ne);
}

uint32_t DirectorySearches::Start(Search search) {
  while (searches_.size() >= kMaxOpen) searches_.erase(searches_.begin());
  uint32_t id = next_id_++;
  // After the counter wraps, numbering goes on from 1, so 0 never names a search.
  if (next_id_ == 0) next_id_ = 1;
  searches_.emplace(id, std::move(search));
  return id;
}

// Map nodes do not move, so the pointer outlives changes to other searches; End, or a Start that
// drops this search to make room, leaves it dangling.
Search* DirectorySearches::Get(uint32_t id) {
  auto it = searches_.find(id);
  return it == searches_.end() ? nullptr : &it->second;
}

}  // namespace platform
