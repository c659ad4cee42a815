// The country record: the country's date order, separators, currency and time format, kept for
// the run, and a caller's copy of it. Loading it from DOS does not switch it on; only the switch
// routines do.
#pragma once

#include <array>
#include <cstdint>

namespace util {

class Library;

struct CountryRecord {
  uint8_t in_use = 0;
  uint16_t country_code = 1;
  uint8_t date_format = 0;  // 0 month-day-year, 1 day-month-year, 2 year-month-day
  std::array<char, 5> currency_symbol{'$', 0, 0, 0, 0};  // up to 4 characters and a NUL
  uint8_t currency_format = 0;
  uint8_t currency_decimals = 2;
  char thousands_separator = ',';
  char decimal_separator = '.';
  char date_separator = '-';
  char time_separator = ':';
  uint8_t time_format = 1;  // 0 12-hour clock, 1 24-hour clock
};

// A caller's copy of the country record, its fields in this order.
struct CountryInfo {
  int16_t Country = 0;
  int16_t TimeFormat = 0;  // 0 12-hour, 1 24-hour
  int16_t DateFormat = 0;  // 0 month-day-year, 1 day-month-year, 2 year-month-day
  char TimeSeparator = 0;
  char DateSeparator = 0;
  char ThousandsSeparator = 0;
  char DecimalSeparator = 0;
  int16_t CurrencyDigits = 0;
  std::array<char, 4> CurrencySymbol{};
  int16_t CurrencyFormat = 0;
};

// All fields := the defaults.
void SetCountryDefaults(Library& lib);

// Fills the record from country information that DOS wrote at `info` in machine memory, in the
// layout of DOS 3 and later, or the shorter one of DOS 2; code is the country code DOS gave.
void FillCountryFromDos(Library& lib, uint32_t info_linear, uint16_t code, uint8_t dos_major);

// Makes code the current country (DOS 3 and later) and loads its information: 0, or -1 when
// DOS refused (or code is 0, or DOS 2 cannot set a country).
int16_t LoadCountryInfo(Library& lib, int16_t code);

// The record into the caller's copy; the currency symbol padded with blanks to four.
void GetCountryInfo(Library& lib, CountryInfo& info);
// Every field but Country into the record; the symbol up to its first NUL (blanks stay).
void SetCountryInfo(Library& lib, const CountryInfo& info);

// Dates and times formatted and parsed with the country's forms, or with the built-in ones.
void UseCountryFormats(Library& lib);
void UseBuiltInFormats(Library& lib);

}  // namespace util
