// Line index upkeep. A line start s > 0 exists where text[s-2..s-1] is CR LF. An edit of
// [pos, pos+count) keeps the starts whose CR LF lies before pos, shifts those whose CR LF lies
// wholly after the edit, and looks for new pairs only in the replaced text and at its two seams.
#include "util/forms/text_model.h"

#include <algorithm>

namespace forms {

void TextModel::SetText(std::string_view text) {
  text_.assign(text);
  starts_.assign(1, 0);
  for (size_t i = 0; i + 1 < text_.size(); ++i)
    if (text_[i] == '\r' && text_[i + 1] == '\n') starts_.push_back(static_cast<int32_t>(i + 2));
}

int32_t TextModel::LineEnd(int line) const {
  if (line + 1 < LineCount()) return starts_[static_cast<size_t>(line + 1)] - 2;
  return length();
}

int TextModel::LineOf(int32_t pos) const {
  auto it = std::upper_bound(starts_.begin(), starts_.end(), pos);
  return static_cast<int>(it - starts_.begin()) - 1;
}

void TextModel::Replace(int32_t pos, int32_t count, std::string_view with) {
  pos = std::clamp<int32_t>(pos, 0, length());
  count = std::clamp<int32_t>(count, 0, length() - pos);
  const int32_t inserted = static_cast<int32_t>(with.size());
  const int32_t delta = inserted - count;

  text_.replace(static_cast<size_t>(pos), static_cast<size_t>(count), with);

  // Starts at or before pos stay; starts at or after pos + count + 2 move by delta; the ones in
  // between depended on characters that were replaced.
  auto keep_end = std::upper_bound(starts_.begin(), starts_.end(), pos);
  auto tail_begin = std::lower_bound(keep_end, starts_.end(), pos + count + 2);
  for (auto it = tail_begin; it != starts_.end(); ++it) *it += delta;

  std::vector<int32_t> fresh;
  const int32_t first = std::max<int32_t>(0, pos - 1);
  const int32_t last = pos + inserted - 1;  // last CR position whose pair is new
  for (int32_t i = first; i <= last && i + 1 < length(); ++i)
    if (text_[static_cast<size_t>(i)] == '\r' && text_[static_cast<size_t>(i) + 1] == '\n') fresh.push_back(i + 2);

  auto erased = starts_.erase(keep_end, tail_begin);
  starts_.insert(erased, fresh.begin(), fresh.end());
}

}  // namespace forms
