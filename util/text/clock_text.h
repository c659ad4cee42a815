// The real-time clock read and set through the CMOS ports, as date and time texts.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace util {

class Library;

// False when the model byte says the machine has no CMOS clock (PC, XT, PCjr-class models).
bool HasCmosClock(Library& lib);

// The clock's date as a date text; weekday := its DayOfWeek. Without a clock: the empty text
// and weekday 0.
const std::string& DateText(Library& lib, int16_t& weekday);
// The clock's time as a time text; twelveHour not 0 asks for the 12-hour form when the country
// record is not in use. Without a clock: the empty text.
const std::string& TimeText(Library& lib, int16_t twelveHour);
// 0, or -1 when the date is invalid or there is no clock.
int16_t SetClockDate(Library& lib, std::string_view date);
// 0, or -1 without a clock. An empty time sets 00:00:00.
int16_t SetClockTime(Library& lib, std::string_view time);

}  // namespace util
