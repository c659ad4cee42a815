// The find-and-change engine: the hit rule and the walk over the edit box's text, the windows of
// an item, the subroutines of a module and all modules. It knows nothing of the form; the host
// reaches the edit box, the block windows, the lists, the boxes and the cues for it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace editor {

// The most characters the edit box may hold after a replacement.
inline constexpr int32_t kChangeCapacity = 24000;

// The search state kept for the whole run (Repeat Last Find goes on from it). Positions count
// from 1, as SearchPos does: a hit at p is selected from offset p - 1.
struct SearchState {
  std::string FindText, ChangeText;
  std::string SearchText;
  int32_t SearchPos = 1;
  int32_t SearchLen = 0;
  std::string SelectionAtOpen;
  int32_t SelStartAtOpen = 0, SelEndAtOpen = 0;  // first and last selected character, 0 when none
  std::string ClipboardAtOpen;
  std::string VerifyChange = "NO";
  std::string Scope = "WINDOW";  // "SELT", "WINDOW", "SUB", "MOD" or "ALL"
  std::string ScopeEndMarker;
  std::string FoundAny = "NO";
  int16_t ModIndex = 0, SubIndex = 0;
};

// The first occurrence of find in text that begins at or after from; with last > 0 it must also
// begin at or after first and end at or before last. 0 when there is none.
int32_t FindHit(std::string_view text, std::string_view find, int32_t from, int32_t first = 0, int32_t last = 0);

enum class VerifyAnswer { Yes, No, Cancel };

// What the engine asks of the editor.
class SearchHost {
 public:
  virtual ~SearchHost() = default;
  virtual std::string EditText() = 0;
  virtual void Select(int32_t offset, int32_t length) = 0;
  // Replaces the selection; the caret then stands behind the inserted text.
  virtual void ReplaceSelection(std::string_view text) = 0;
  virtual VerifyAnswer AskVerify() = 0;
  virtual void ErrorCue() = 0;
  virtual void ReportNoMatches() = 0;
  virtual void ReportCanceled() = 0;
  virtual void ReportCapacity() = 0;
  // Stores the window shown and loads the next window of the item. nullopt at the item's end (the
  // last window searched stays shown); else the position to search the new window from, given
  // where the search stood in the old window of old_length characters.
  virtual std::optional<int32_t> NextWindow(int32_t old_length, int32_t old_pos, int32_t find_length) = 0;
  // Loads the next subroutine of the module (false when the list is exhausted), the next module.
  virtual bool NextSub(SearchState& st) = 0;
  virtual bool NextModule(SearchState& st) = 0;
  // Brings the lists back to their first entries.
  virtual void EndSearch(SearchState& st) = 0;
};

// Runs the search that st describes: Find (change false) stops at the first hit, Change replaces
// every hit. The window scopes search st.SearchText from st.SearchPos.
void SearchAndChange(SearchState& st, bool change, SearchHost& host);

// Where the search in a newly loaded window begins. The text already searched is the new
// window's first searched_length characters, and the new window's text runs on behind it (then
// with a line end the old window did not hold); old_pos was the search position in the old
// window of old_length characters. Text before the unsearched rest is searched again only as
// far as a hit across the old end may begin, and never before the old search position.
int32_t ResumePosition(int32_t searched_length, bool text_follows, int32_t old_length, int32_t old_pos,
                       int32_t find_length);

}  // namespace editor
