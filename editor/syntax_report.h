// The syntax check's report as it goes onto the clipboard: a header line before the first record,
// one record per finding, each line ended by CR LF. The clipboard holds at most 32500 characters,
// so the report stops before it would pass them and ends with a line that counts what it left out.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace editor {

class SyntaxReport {
 public:
  static constexpr std::size_t kCapacity = 32500;

  SyntaxReport(std::string item_name, int32_t file_size_bytes);

  void Add(int32_t row, int32_t column, std::string_view message);
  int32_t FindingCount() const { return findings_; }
  // The finished report, the closing line included when records were left out.
  std::string Text() const;

 private:
  std::string item_name_;
  int32_t file_size_bytes_;
  std::string text_;
  int32_t findings_ = 0;
  int32_t left_out_ = 0;
};

}  // namespace editor
