// Module division over a module's lines.
#include "loader/module_division.h"

namespace loader {

bool IsEmptyLine(std::string_view line) {
  return line.find_first_not_of(std::string_view(" \t\0", 3)) == std::string_view::npos;
}

namespace {

// The runs between tabs are copied whole.
void AppendTabsExpanded(std::string_view line, std::string& out) {
  std::size_t at = 0;
  for (std::size_t tab = line.find('\t'); tab != std::string_view::npos; tab = line.find('\t', at)) {
    out.append(line.substr(at, tab - at));
    out.append(5, ' ');
    at = tab + 1;
  }
  out.append(line.substr(at));
}

}  // namespace

std::string ExpandTabs(std::string_view line) {
  std::string out;
  out.reserve(line.size());
  AppendTabsExpanded(line, out);
  return out;
}

namespace {

// The division over any list of lines: the module's lines as read, or a caller's strings.
template <typename Lines>
std::optional<Division> Divide(const Lines& lines) {
  const std::size_t n = lines.size();
  std::size_t k = 0;
  while (k < n && !StartsSubroutine(lines[k])) ++k;
  if (k == n) return std::nullopt;

  Division division;
  std::size_t b = k;
  while (b > 0 && !IsEmptyLine(lines[b - 1])) --b;
  if (b == 0) {
    division.module_text.push_back({0, k});
  } else {
    // Line b-1 (0-based) is the empty line that closes the module text.
    division.module_text.push_back({0, b - 1});
    if (b < k) division.module_text.push_back({b, k});
  }

  std::size_t i = k;
  while (i < n) {
    std::size_t end = i + 1;
    while (end < n && !EndsSubroutine(lines[end])) ++end;
    if (end < n) ++end;  // through the "END SUB" line
    std::size_t next = end;
    while (next < n && !StartsSubroutine(lines[next])) ++next;
    std::size_t kept = next;
    while (kept > end && IsEmptyLine(lines[kept - 1])) --kept;
    division.subroutines.push_back({i, {i, kept}});
    i = next;
  }
  return division;
}

template <typename Lines>
void AppendText(const Lines& lines, const std::vector<LineRange>& ranges, std::string& out) {
  for (const LineRange& range : ranges) {
    for (std::size_t i = range.begin; i < range.end; ++i) {
      const std::string_view line = lines[i];
      const std::size_t from = out.size();
      AppendTabsExpanded(line, out);
      const bool expanded = out.size() - from != line.size();
      // A line that starts no subroutine only because of a tab ("\tSUB A", "SUB\tA") would
      // start one with its tabs expanded, so the saved module would divide differently: it is
      // written as it stands.
      if (expanded && StartsSubroutine(std::string_view(out).substr(from)) && !StartsSubroutine(line)) {
        out.resize(from);
        out.append(line);
      }
      out += "\r\n";
    }
  }
}

}  // namespace

std::optional<Division> DivideModule(std::span<const std::string_view> lines) { return Divide(lines); }

std::optional<Division> DivideModule(const std::vector<std::string>& lines) { return Divide(lines); }

void AppendPieceText(std::span<const std::string_view> lines, const std::vector<LineRange>& ranges,
                     std::string& out) {
  AppendText(lines, ranges, out);
}

void AppendPieceText(const std::vector<std::string>& lines, const std::vector<LineRange>& ranges,
                     std::string& out) {
  AppendText(lines, ranges, out);
}

}  // namespace loader
