// The status fields' places and texts: the date in its four forms, the clock in 12 or 24 hours.
#include "swapshell/status_fields.h"

#include <algorithm>

#include "util/lib/display_record.h"

namespace swapshell {

namespace {

// A field at the record's place (Row1, Col1, 1-based) in its field attribute.
void PlaceField(StatusField& f, const util::DisplayRecord& record) {
  f.enabled = true;
  f.row = static_cast<uint8_t>(record.Row1 - 1);
  f.column = static_cast<uint8_t>(record.Col1 - 1);
  f.attribute = static_cast<uint8_t>(record.FieldAttr);
}

// Overwrites two characters in place, so the text must already reach at + 1. Higher digits are
// dropped: 107 gives "07".
void TwoDigits(std::string& text, size_t at, unsigned n) {
  text[at] = static_cast<char>('0' + (n / 10) % 10);
  text[at + 1] = static_cast<char>('0' + n % 10);
}

}  // namespace

void StatusFields::SetText(std::string_view text, const util::DisplayRecord& record) {
  StatusField& f = fields_[0];
  PlaceField(f, record);
  // The field keeps its own copy, cut to kMaxFieldText, because it is drawn later from the timer.
  f.text = std::string(text.substr(0, kMaxFieldText));
  f.length = static_cast<uint8_t>(f.text.size());
}

void StatusFields::SetClock(const util::DisplayRecord& record) {
  StatusField& f = fields_[1];
  PlaceField(f, record);
  f.format = static_cast<uint16_t>(record.EgaMemoryKb);
  // Formats up to 2 show hours, minutes and seconds, higher ones leave the seconds off. ClockText
  // cuts its text by the same test.
  f.length = f.format <= 2 ? 8 : 5;
}

void StatusFields::SetDate(const util::DisplayRecord& record, const platform::dos::DosDate& date) {
  StatusField& f = fields_[2];
  PlaceField(f, record);
  uint16_t format = static_cast<uint16_t>(record.EgaMemoryKb);
  f.format = format;
  unsigned year = date.year, month = date.month, day = date.day;
  std::string text(10, ' ');
  // Even formats put the month first, odd ones the day. With "-" as separator, 12 March 1991 gives
  // "03-12-1991" in format 0, "12-03-91" in format 3 and "03-12" in format 4.
  bool month_first = format % 2 == 0;
  TwoDigits(text, 0, month_first ? month : day);
  TwoDigits(text, 3, month_first ? day : month);
  text[2] = text[5] = static_cast<char>(date_separator_);
  if (format <= 1) {
    TwoDigits(text, 6, year / 100);
    TwoDigits(text, 8, year % 100);
    f.length = 10;
  } else if (format <= 3) {
    TwoDigits(text, 6, year % 100);
    f.length = 8;
  } else {
    f.length = 5;
  }
  f.text = text.substr(0, f.length);
}

// A date already set is patched in place, so the separator may be chosen before or after SetDate.
// The length tests cover a date not yet set and the short form, which has one separator.
void StatusFields::SetDateSeparator(uint8_t character) {
  date_separator_ = character;
  std::string& text = fields_[2].text;
  if (text.size() > 2) text[2] = static_cast<char>(character);
  if (text.size() > 5) text[5] = static_cast<char>(character);
}

std::string StatusFields::ClockText(uint32_t ticks) const {
  // An hour is taken as 65536 ticks; the last ticks of a day and of an hour stay at 23 and 59.
  unsigned hour = std::min<unsigned>(ticks >> 16, 23);
  unsigned low = ticks & 0xFFFF;
  // A minute is 1092 ticks, 65520 an hour. For low = 1638, 98280 / 65520 gives minute 1, and the
  // rest 32760 / 1092 gives second 30.
  unsigned minutes = low * 60 / 65520;
  unsigned seconds = (low * 60 % 65520) / 1092;
  // Ticks 65520 to 65535 of an hour would give minute 60.
  if (minutes > 59) {
    minutes = 59;
    seconds = 59;
  }
  seconds = std::min(seconds, 59u);
  if ((ticks >> 16) > 23) minutes = seconds = 59;
  const StatusField& f = fields_[1];
  // Formats 2 and 4 use 12 hours: hour 0 shows as 12 and hour 13 as 1.
  if (f.format == 2 || f.format == 4) {
    if (hour == 0)
      hour = 12;
    else if (hour > 12)
      hour -= 12;
  }
  // The fill supplies the colons at positions 2 and 5; the digits overwrite the rest.
  std::string text(8, ':');
  TwoDigits(text, 0, hour);
  if (text[0] == '0') text[0] = ' ';
  TwoDigits(text, 3, minutes);
  TwoDigits(text, 6, seconds);
  return text.substr(0, f.format <= 2 ? 8 : 5);
}

}  // namespace swapshell
