// The country record's defaults, its fill from DOS function 38h, its copy to and from a caller's
// record, and the switch between the country's forms and the built-in ones.
#include "util/text/country_info.h"

#include "platform/dos/dos_calls.h"
#include "platform/machine/machine.h"
#include "util/lib/dos_version.h"
#include "util/lib/library.h"

namespace util {

// Maintains the library's single country record, which the date and time routines consult.
// LoadCountryInfo has DOS write its information into the work area, and FillCountryFromDos decodes
// it from there. A caller edits the record by copying it out, changing the copy and copying it
// back. Resetting to the defaults also clears in_use, so the built-in forms apply again.
void SetCountryDefaults(Library& lib) { lib.country = CountryRecord{}; }

void FillCountryFromDos(Library& lib, uint32_t at, uint16_t code, uint8_t dos_major) {
  const platform::MemoryImage& m = lib.machine().memory();
  CountryRecord& c = lib.country;
  if (dos_major < 3) {
    // DOS 2: date format, the currency symbol's first character, thousands and decimal
    // separators; the rest keeps the defaults.
    const uint8_t in_use = c.in_use;
    // The reset removes separators left from an earlier load, which DOS 2 does not supply; in_use
    // is carried over because loading must not change the switch.
    c = CountryRecord{};
    c.in_use = in_use;
    c.country_code = code;
    c.date_format = static_cast<uint8_t>(m.Read16(at));
    // The symbol is followed by a NUL, as is each separator, hence the steps of two bytes.
    c.currency_symbol = {static_cast<char>(m.Read8(at + 2)), 0, 0, 0, 0};
    c.thousands_separator = static_cast<char>(m.Read8(at + 4));
    c.decimal_separator = static_cast<char>(m.Read8(at + 6));
    return;
  }
  c.country_code = code;
  c.date_format = static_cast<uint8_t>(m.Read16(at));
  // Cleared first so that a shorter symbol leaves nothing of the old one; the loop fills at most
  // four places, which keeps the fifth as the NUL.
  c.currency_symbol = {0, 0, 0, 0, 0};
  for (uint32_t i = 0; i < 4; ++i) {
    const uint8_t ch = m.Read8(at + 2 + i);
    if (ch == 0) break;
    c.currency_symbol[i] = static_cast<char>(ch);
  }
  c.thousands_separator = static_cast<char>(m.Read8(at + 0x07));
  c.decimal_separator = static_cast<char>(m.Read8(at + 0x09));
  c.date_separator = static_cast<char>(m.Read8(at + 0x0B));
  c.time_separator = static_cast<char>(m.Read8(at + 0x0D));
  c.currency_format = m.Read8(at + 0x0F);
  c.currency_decimals = m.Read8(at + 0x10);
  // Only bit 0 tells the 12-hour from the 24-hour clock.
  c.time_format = m.Read8(at + 0x11) & 1;
}

int16_t LoadCountryInfo(Library& lib, int16_t code) {
  // The version is major x 100 + minor, so dividing by 100 below gives the major number that
  // selects the layout.
  const int version = DosVersion(lib);
  bool failed = false;
  CriticalGuard guard(lib);
  if (version >= 300) {
    // Returns before either DOS call, so the record stays as it was.
    if (code == 0) return -1;
    failed = !QuietDosOutcome(lib, platform::dos::SetCountry(lib.machine(), static_cast<uint16_t>(code)));
  } else {
    failed = true;
  }
  uint16_t country = 0;
  // Runs even when the country could not be set, so a result of -1 does not mean an unchanged
  // record: on DOS 2 the current country's information is still loaded.
  if (QuietDosOutcome(lib, platform::dos::GetCountry(lib.machine(), lib.work_area(), country)))
    FillCountryFromDos(lib, lib.work_area().Linear(), country, static_cast<uint8_t>(version / 100));
  else
    failed = true;
  return failed ? -1 : 0;
}

void GetCountryInfo(Library& lib, CountryInfo& info) {
  const CountryRecord& c = lib.country;
  info.Country = static_cast<int16_t>(c.country_code);
  info.TimeFormat = c.time_format;
  info.DateFormat = c.date_format;
  info.TimeSeparator = c.time_separator;
  info.DateSeparator = c.date_separator;
  info.ThousandsSeparator = c.thousands_separator;
  info.DecimalSeparator = c.decimal_separator;
  info.CurrencyDigits = c.currency_decimals;
  info.CurrencyFormat = c.currency_format;
  info.CurrencySymbol.fill(' ');
  // Stops at the NUL, so "$" reaches the caller as a dollar sign and three blanks.
  for (size_t i = 0; i < info.CurrencySymbol.size() && c.currency_symbol[i] != 0; ++i)
    info.CurrencySymbol[i] = c.currency_symbol[i];
}

void SetCountryInfo(Library& lib, const CountryInfo& info) {
  CountryRecord& c = lib.country;
  c.time_format = static_cast<uint8_t>(info.TimeFormat);
  c.date_format = static_cast<uint8_t>(info.DateFormat);
  c.time_separator = info.TimeSeparator;
  c.date_separator = info.DateSeparator;
  c.thousands_separator = info.ThousandsSeparator;
  c.decimal_separator = info.DecimalSeparator;
  c.currency_decimals = static_cast<uint8_t>(info.CurrencyDigits);
  c.currency_format = static_cast<uint8_t>(info.CurrencyFormat);
  c.currency_symbol.fill(0);
  // Blanks count as part of the symbol: a "$" fetched with GetCountryInfo and stored back
  // unchanged is kept with its three blanks.
  for (size_t i = 0; i < info.CurrencySymbol.size() && info.CurrencySymbol[i] != 0; ++i)
    c.currency_symbol[i] = info.CurrencySymbol[i];
}

// Touches only the switch; the record's values survive switching off and on.
void UseCountryFormats(Library& lib) { lib.country.in_use = 1; }

void UseBuiltInFormats(Library& lib) { lib.country.in_use = 0; }

}  // namespace util
