// The find-and-change engine.
#include "editor/search_engine.h"

#include <algorithm>

namespace editor {
namespace {

int32_t Length(std::string_view text) { return static_cast<int32_t>(text.size()); }

bool IsWindowScope(const SearchState& st) { return st.Scope == "SELT" || st.Scope == "WINDOW"; }

void Refresh(SearchState& st, SearchHost& host) {
  st.SearchText = host.EditText();
  st.SearchLen = Length(st.SearchText);
  if (st.Scope == "SELT") st.SearchLen = st.SelEndAtOpen;
}

// The hit at p is selected. For Change: asks when Verify is on, then replaces or steps over it.
// False when the whole search ends (Cancel, or the edit box would pass its capacity).
bool ChangeHit(SearchState& st, SearchHost& host, int32_t p) {
  VerifyAnswer answer = VerifyAnswer::Yes;
  if (st.VerifyChange == "YES") {
    answer = host.AskVerify();
    if (answer == VerifyAnswer::Cancel) {
      host.ReportCanceled();
      return false;
    }
  }
  if (Length(host.EditText()) + Length(st.ChangeText) > kChangeCapacity) {
    host.ReportCapacity();
    return false;
  }
  if (answer == VerifyAnswer::No) {
    st.SearchPos = p + Length(st.FindText);
  } else {
    host.ReplaceSelection(st.ChangeText);
    st.SearchPos = p + Length(st.ChangeText);
    if (st.Scope == "SELT") st.SelEndAtOpen += Length(st.ChangeText) - Length(st.FindText);
  }
  Refresh(st, host);
  return true;
}

int32_t NextHit(const SearchState& st) {
  if (st.Scope == "SELT") return FindHit(st.SearchText, st.FindText, st.SearchPos, st.SelStartAtOpen, st.SelEndAtOpen);
  return FindHit(st.SearchText, st.FindText, st.SearchPos);
}

void SearchWindowScope(SearchState& st, bool change, SearchHost& host) {
  st.SearchLen = st.Scope == "SELT" ? st.SelEndAtOpen : Length(st.SearchText);
  bool wrapped = false;
  for (;;) {
    if (st.SearchPos > st.SearchLen) return;
    if (const int32_t p = NextHit(st)) {
      host.Select(p - 1, Length(st.FindText));
      st.FoundAny = "YES";
      if (!change) {
        st.SearchPos = p;
        return;
      }
      if (!ChangeHit(st, host, p)) return;
      continue;
    }
    if (st.FoundAny == "NO") return host.ReportNoMatches();
    host.ErrorCue();
    if (change || wrapped) return;
    wrapped = true;
    st.SearchPos = st.Scope == "SELT" ? st.SelStartAtOpen : 1;
  }
}

// How the search of a window ended: searched to its end, or the whole search stops.
enum class WindowEnd { Searched, Stop };

WindowEnd SearchShownWindow(SearchState& st, bool change, SearchHost& host) {
  while (st.SearchPos <= st.SearchLen) {
    const int32_t p = FindHit(st.SearchText, st.FindText, st.SearchPos);
    if (p == 0) break;
    host.Select(p - 1, Length(st.FindText));
    st.FoundAny = "YES";
    if (!change) {
      // Repeat Last Find steps one on: it then resumes right behind this hit.
      st.SearchPos = p + Length(st.FindText) - 1;
      return WindowEnd::Stop;
    }
    if (!ChangeHit(st, host, p)) return WindowEnd::Stop;
  }
  return WindowEnd::Searched;
}

// The item shown through all its windows; Stop when the whole search ended.
WindowEnd SearchItem(SearchState& st, bool change, SearchHost& host) {
  for (;;) {
    if (SearchShownWindow(st, change, host) == WindowEnd::Stop) return WindowEnd::Stop;
    const auto next = host.NextWindow(Length(st.SearchText), st.SearchPos, Length(st.FindText));
    if (!next) return WindowEnd::Searched;
    Refresh(st, host);
    st.SearchPos = *next;
  }
}

void SearchBlockScope(SearchState& st, bool change, SearchHost& host) {
  Refresh(st, host);
  for (;;) {
    if (SearchItem(st, change, host) == WindowEnd::Stop) return;
    if (st.Scope == "SUB") break;
    st.ScopeEndMarker.clear();
    ++st.SubIndex;
    if (host.NextSub(st)) {
      st.SearchPos = 1;
      Refresh(st, host);
      continue;
    }
    st.ScopeEndMarker = "SUBEND";
    st.SubIndex = 0;
    if (st.Scope == "MOD") break;
    st.ScopeEndMarker.clear();
    ++st.ModIndex;
    if (!host.NextModule(st)) {
      st.ModIndex = 0;
      st.SubIndex = 0;
      break;
    }
    st.SearchPos = 1;
    Refresh(st, host);
  }
  st.ScopeEndMarker.clear();
  if (st.FoundAny == "YES") {
    host.ErrorCue();
  } else {
    host.ReportNoMatches();
  }
  host.EndSearch(st);
  st.ScopeEndMarker.clear();
  st.ModIndex = 0;
  st.SubIndex = 0;
  st.SearchPos = 1;
  st.FoundAny = "NO";
}

}  // namespace

int32_t FindHit(std::string_view text, std::string_view find, int32_t from, int32_t first, int32_t last) {
  if (find.empty()) return 0;
  from = std::max({from, first, int32_t{1}});
  if (from > Length(text)) return 0;
  const auto at = text.find(find, static_cast<size_t>(from - 1));
  if (at == std::string_view::npos) return 0;
  const int32_t p = static_cast<int32_t>(at) + 1;
  if (last > 0 && p + Length(find) - 1 > last) return 0;
  return p;
}

void SearchAndChange(SearchState& st, bool change, SearchHost& host) {
  if (IsWindowScope(st)) return SearchWindowScope(st, change, host);
  SearchBlockScope(st, change, host);
}

int32_t ResumePosition(int32_t searched_length, bool text_follows, int32_t old_length, int32_t old_pos,
                       int32_t find_length) {
  // The old window's end stands where the searched text ends, before the line end that joins it
  // to the blocks behind it.
  const int32_t old_end = searched_length > 0 && text_follows ? searched_length - 2 : searched_length;
  const int32_t back = std::min(find_length - 1, std::max(0, old_length + 1 - old_pos));
  return std::max(1, old_end + 1 - back);
}

}  // namespace editor
