// Compiling the inline markup of one source line.
#include "help/compiler/markup.h"

#include "help/compiler/help_source.h"
#include "platform/filesystem/cp437.h"

namespace help_compiler {
namespace {

// Turns one line of UTF-8 source markup into code page 437 bytes with marks for links and colours.
// CompileMarkupLine walks the line from one "[[" or "{{" to the next, passes the plain text
// between them to AppendText and writes the marks itself. The colour in force is carried along the
// walk, so that it can be dropped around a link and taken up again after it. Bytes, link targets
// and errors gather in one CompiledLine, and a line with errors still returns the bytes made so
// far.
bool IsHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'); }

// The high bits of the first byte give the length: 0xC3 starts a sequence of 2, 0xE2 one of 3. 0
// means that the byte cannot start a character, as with a continuation byte.
size_t Utf8Length(unsigned char lead) {
  if (lead < 0x80) return 1;
  if ((lead & 0xE0) == 0xC0) return 2;
  if ((lead & 0xF0) == 0xE0) return 3;
  if ((lead & 0xF8) == 0xF0) return 4;
  return 0;
}

// Plain text to code page 437; a character that the page lacks, a control character or one of
// the viewer's markup bytes is refused.
void AppendText(std::string_view text, std::string& out, std::vector<std::string>& errors) {
  size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const size_t length = Utf8Length(lead);
    // A sequence cut short by the end of the text is refused as well. Scanning stops here, while
    // the errors below skip just one character, because the start of the next character is not
    // known.
    if (length == 0 || i + length > text.size()) {
      errors.push_back("bytes that are not UTF-8");
      return;
    }
    const std::string_view character = text.substr(i, length);
    i += length;
    if (lead < 0x20 || lead == 0x7F) {
      errors.push_back(lead == '\t' ? "a tab (write blanks)" : "a control character");
      continue;
    }
    const std::string dos = platform::Utf8ToCp437(character);
    // A "?" that comes back for another character is taken as a failed conversion; a "?" in the
    // source is ordinary text.
    if (dos.size() != 1 || (dos == "?" && character != "?")) {
      errors.push_back("\"" + std::string(character) + "\" has no code page 437 form");
      continue;
    }
    // These bytes also have glyphs in the page (F7 is the almost-equal sign), so a character could
    // convert to one and be read as markup.
    if (dos[0] == kColourMark || dos[0] == kLinkStart || dos[0] == kLinkEnd) {
      errors.push_back("\"" + std::string(character) + "\" is the viewer's markup byte");
      continue;
    }
    out += dos;
  }
}

void AppendColour(std::string_view colour, std::string& out) {
  out += kColourMark;
  out += colour;
}

std::string IndexBoxLine() {
  std::string line = "  ";
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    // The blank follows the previous letter without a new mark. Marks aside, the line takes 2 + 26
    // + 25 = 53 columns.
    if (letter != 'A') line += ' ';
    AppendColour(kIndexBoxColour, line);
    line += letter;
  }
  AppendColour(kDefaultColour, line);
  return line;
}

}  // namespace

std::string LinkTo(std::string_view name) { return "[[" + std::string(name) + "]]"; }

CompiledLine CompileMarkupLine(std::string_view source) {
  CompiledLine line;
  // This must come before the loop, which would refuse "indexbox" as a colour code. Nothing but
  // blanks may share the line with it.
  if (TrimBlanks(source) == "{{indexbox}}") {
    line.bytes = IndexBoxLine();
    return line;
  }
  std::string colour(kDefaultColour);
  size_t i = 0;
  while (i < source.size()) {
    const size_t link = source.find("[[", i);
    const size_t mark = source.find("{{", i);
    // npos is the largest size_t, so the minimum is the nearer opener, and npos only when neither
    // is left.
    const size_t next = std::min(link, mark);
    AppendText(source.substr(i, next == std::string_view::npos ? next : next - i), line.bytes,
               line.errors);
    if (next == std::string_view::npos) break;
    if (next == link) {
      const size_t close = source.find("]]", link + 2);
      if (close == std::string_view::npos) {
        line.errors.push_back("\"[[\" without \"]]\"");
        break;
      }
      const std::string_view name = source.substr(link + 2, close - link - 2);
      const std::string target = UpperAscii(TrimBlanks(name));
      // An opener inside the name points to a missing closer: "[[A [[B]]" yields the name "A [[B".
      // The error does not stop the line; the link is still written and its target recorded.
      if (target.empty() || name.find("[[") != std::string_view::npos ||
          name.find("{{") != std::string_view::npos) {
        line.errors.push_back("a link \"[[" + std::string(name) + "]]\" names no topic");
      }
      // With 0B in force, "[[X]]" becomes mark 07, link start, X, link end, mark 0B.
      if (colour != kDefaultColour) AppendColour(kDefaultColour, line.bytes);
      line.bytes += kLinkStart;
      AppendText(name, line.bytes, line.errors);
      line.bytes += kLinkEnd;
      if (colour != kDefaultColour) AppendColour(colour, line.bytes);
      line.link_targets.push_back(target);
      i = close + 2;
    } else {
      const size_t close = source.find("}}", mark + 2);
      if (close == std::string_view::npos) {
        line.errors.push_back("\"{{\" without \"}}\"");
        break;
      }
      const std::string_view code = source.substr(mark + 2, close - mark - 2);
      if (code.empty()) {
        colour = kDefaultColour;
      } else if (code.size() == 2 && IsHexDigit(code[0]) && IsHexDigit(code[1]) &&
                 code != "00" && code != kIndexBoxColour) {
        colour = code;
      } else {
        // A refused code, lower-case digits included, leaves the colour as it was, and the mark
        // below repeats that one.
        line.errors.push_back("colour \"{{" + std::string(code) +
                              "}}\": two digits 0-9 or A-F, background then foreground; "
                              "not 00, and 0E belongs to the index box");
      }
      AppendColour(colour, line.bytes);
      i = close + 2;
    }
  }
  if (colour != kDefaultColour) AppendColour(kDefaultColour, line.bytes);
  return line;
}

}  // namespace help_compiler
