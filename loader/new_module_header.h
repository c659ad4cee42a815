// The comment header of a new module file: its bare name, the date and time, and an empty
// comment line, then an empty line.
#pragma once

#include <string>
#include <string_view>

namespace loader {

// date_text: the library's date text (MM-DD-YYYY order in the default country); month_name: the
// month named by its first two characters; time_text: the 12-hour time text. The four lines,
// each followed by CR LF.
std::string NewModuleHeader(std::string_view bare_name, std::string_view month_name,
                            std::string_view date_text, std::string_view time_text);

}  // namespace loader
