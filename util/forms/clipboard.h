// The text clipboard: one per program, for the whole run.
#pragma once

#include <string>
#include <string_view>

namespace forms {

class Clipboard {
 public:
  // "" when empty.
  const std::string& GetText() const { return text_; }
  void SetText(std::string_view text) { text_.assign(text); }
  void Clear() { text_.clear(); }

 private:
  std::string text_;
};

}  // namespace forms
