// The country record: the country's date order, separators, currency and time format, kept for
// the run. Loading it from DOS does not switch it on; only the switch routines do.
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

// All fields := the defaults.
void SetCountryDefaults(Library& lib);

// Fills the record from country information that DOS wrote at `info` in machine memory, in the
// layout of DOS 3 and later, or the shorter one of DOS 2; code is the country code DOS gave.
void FillCountryFromDos(Library& lib, uint32_t info_linear, uint16_t code, uint8_t dos_major);

// Makes code the current country (DOS 3 and later) and loads its information: 0, or -1 when
// DOS refused (or code is 0, or DOS 2 cannot set a country).
int16_t LoadCountryInfo(Library& lib, int16_t code);

}  // namespace util
