// Code page 437 on the DOS side, UTF-8 on the host: file names cross between them here.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// DOS bytes to host UTF-8. Bytes below 80h are ASCII and pass unchanged.
std::string Cp437ToUtf8(std::string_view dos);
// Host UTF-8 to DOS bytes; a character that code page 437 lacks, or a byte that is not valid
// UTF-8, becomes '?', which no DOS name can hold, so such a name is reached by its short alias.
std::string Utf8ToCp437(std::string_view host);
// DOS upper case of code page 437: ASCII letters and the accented letters that have a capital
// form in the page.
char DosUpper(char c);
std::string DosUpper(std::string_view s);

}  // namespace platform
