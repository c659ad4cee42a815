// The text of an edit box with an index of its lines. Lines end in CR LF; a lone CR or LF is a
// character like any other. The index is updated around each edit, so an edit costs the size
// of the edit plus a shift of the line starts, never a scan of the whole text.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace forms {

class TextModel {
 public:
  TextModel() : starts_{0} {}

  const std::string& text() const { return text_; }
  int32_t length() const { return static_cast<int32_t>(text_.size()); }
  void SetText(std::string_view text);

  int LineCount() const { return static_cast<int>(starts_.size()); }
  int32_t LineStart(int line) const { return starts_[static_cast<size_t>(line)]; }
  // One past the line's last character, before its CR LF.
  int32_t LineEnd(int line) const;
  // The line that holds pos; a position between a CR and its LF belongs to the line it ends.
  int LineOf(int32_t pos) const;

  // Replaces count characters at pos with the given text (pos and count are clamped).
  void Replace(int32_t pos, int32_t count, std::string_view with);

 private:
  std::string text_;
  std::vector<int32_t> starts_;  // start of every line; starts_[0] = 0
};

}  // namespace forms
