// One syntax check over an item file.
#include "editor/syntax_check_run.h"

#include "editor/syntax_report.h"
#include "editor/syntax_rules.h"
#include "util/files/file_handles.h"
#include "util/files/file_search.h"
#include "util/files/line_count.h"
#include "util/files/line_reader.h"
#include "util/lib/library.h"

namespace editor {
namespace {

// The rules look only at ASCII keywords and marks, so other bytes keep their values.
std::string UpperAscii(std::string_view text) {
  // One byte in, one byte out: the upper-case copy has the same length, so the columns found in it
  // fit the original line.
  std::string upper(text);
  for (char& c : upper) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return upper;
}

}  // namespace

// The ending picks the piece: "DRAW" gives DRAW.SUB, "README.TXT" stays as it is, and "MAIN.PPS"
// gives MAIN.MOD. The TXT test is case-sensitive, and the base name ends at the first dot.
std::string SyntaxItemPath(std::string_view temp_dir, std::string_view item_name) {
  std::string path = std::string(temp_dir) + "\\";
  const auto dot = item_name.find('.');
  if (dot == std::string_view::npos) return path + std::string(item_name) + ".SUB";
  if (item_name.size() >= 3 && item_name.substr(item_name.size() - 3) == "TXT") {
    return path + std::string(item_name);
  }
  return path + std::string(item_name.substr(0, dot + 1)) + "MOD";
}

SyntaxCheckResult CheckItemFile(util::Library& lib, int16_t open_mode, std::string_view item_path,
                                std::string_view item_name,
                                const std::function<void()>& every_tenth_row) {
  SyntaxCheckResult result;
  // Counted before the file is opened, so a missing or empty file returns with opened still false
  // and no handle to close.
  const int32_t line_count = util::LineCount(lib, item_path);
  if (line_count <= 0) return result;
  const int16_t handle = util::OpenRead(lib, open_mode, item_path);
  if (handle <= 0) return result;
  result.opened = true;

  SyntaxReport report{std::string(item_name), util::FileSize(lib, item_path)};
  // Lives across all rows, because a block opened on one line may be closed many lines later.
  OpenBlockFlag flag;
  std::size_t last_length = 0;
  int32_t rows_read = 0;
  for (int32_t row = 1; row <= line_count; ++row) {
    if (row % 10 == 0 && every_tenth_row) every_tenth_row();
    int16_t end_flag = 0;
    const std::string line = UpperAscii(util::ReadLine(lib, handle, end_flag));
    // The reader can end before the counted lines do; rows_read then still names the last row
    // really read.
    if (end_flag != 0) break;
    rows_read = row;
    last_length = line.size();
    // Only spaces count as blank, so a line holding a tab goes to the rules. A blank line is
    // reported in row 1 alone.
    if (line.find_first_not_of(' ') == std::string::npos) {
      if (row == 1) report.Add(row, 1, kBlankFirstLineMessage);
      continue;
    }
    for (const SyntaxFinding& finding : CheckSyntaxLine(line, flag)) {
      report.Add(row, finding.column, finding.message);
    }
  }
  (void)util::CloseFile(lib, handle);  // a file only read
  // Reported one row past the end: after 40 rows, the last 7 characters long, the record says row
  // 41, column 7.
  if (flag.open) {
    report.Add(rows_read + 1, static_cast<int32_t>(last_length), kMissingCloseMessage);
  }
  // Counts every finding, including those the report text had no room to list.
  result.findings = report.FindingCount();
  result.report = report.Text();
  return result;
}

}  // namespace editor
