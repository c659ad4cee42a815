// The country record: its defaults, and its fill from DOS in both layouts.
#include "util/text/country_info.h"

#include <gtest/gtest.h>

#include "util/lib/library.h"
#include "util/text/date_text.h"
#include "util/text/time_text.h"
#include "tests/support/headless_machine.h"

namespace util {
namespace {

// Runs the country record against headless DOS machines. A test builds a temporary directory, a
// machine on it and a Library on that machine, changes lib.country through the routines under
// test, and reads the fields back. The profile built here supplies German conventions, and its DOS
// version picks the layout that LoadCountryInfo reads. Filling the record and putting it to use
// are separate steps: the date and time texts follow it once UseCountryFormats has been called.
platform::MachineProfile German(const std::string& dir, uint8_t dos_major) {
  platform::MachineProfile p = testing_support::TestProfile(dir);
  p.dos_major = dos_major;
  // Major 2 becomes 2.11 and a later one gets minor 30, so 6 becomes 6.30.
  p.dos_minor = dos_major < 3 ? 11 : 30;
  p.country.code = 49;
  p.country.date_format = 1;
  p.country.currency = "DM";
  p.country.thousands = '.';
  p.country.decimal = ',';
  p.country.date_separator = '.';
  p.country.time_separator = '.';
  p.country.currency_format = 2;
  p.country.time_format = 1;
  return p;
}

TEST(CountryInfo, DefaultsAreTheBuiltInForms) {
  testing_support::TempDir dir;
  platform::Machine machine{testing_support::TestProfile(dir.path())};
  Library lib(machine);
  // Both fields are moved off their defaults first; otherwise the checks for 0 below would pass
  // even if SetCountryDefaults left them alone.
  lib.country.date_format = 2;
  lib.country.in_use = 1;
  SetCountryDefaults(lib);
  const CountryRecord& c = lib.country;
  EXPECT_EQ(c.in_use, 0);
  EXPECT_EQ(c.country_code, 1);
  EXPECT_EQ(c.date_format, 0);
  EXPECT_EQ(std::string(c.currency_symbol.data()), "$");
  EXPECT_EQ(c.currency_decimals, 2);
  EXPECT_EQ(c.thousands_separator, ',');
  EXPECT_EQ(c.decimal_separator, '.');
  EXPECT_EQ(c.date_separator, '-');
  EXPECT_EQ(c.time_separator, ':');
  // The built-in form for country 1 has time format 1, whereas country 1 loaded from DOS 6 in the
  // next test has 0. Defaults and a load of code 1 are therefore not interchangeable.
  EXPECT_EQ(c.time_format, 1);
}

TEST(CountryInfo, LoadTakesEveryFieldFromDos3) {
  testing_support::TempDir dir;
  platform::Machine machine{German(dir.path(), 6)};
  Library lib(machine);
  EXPECT_EQ(LoadCountryInfo(lib, 49), 0);
  const CountryRecord& c = lib.country;
  EXPECT_EQ(c.country_code, 49);
  EXPECT_EQ(c.date_format, 1);
  EXPECT_EQ(std::string(c.currency_symbol.data()), "DM");
  EXPECT_EQ(c.thousands_separator, '.');
  EXPECT_EQ(c.decimal_separator, ',');
  EXPECT_EQ(c.date_separator, '.');
  EXPECT_EQ(c.time_separator, '.');
  EXPECT_EQ(c.currency_format, 2);
  EXPECT_EQ(c.time_format, 1);
  EXPECT_EQ(c.in_use, 0);  // loading does not switch the record on
  // A second load goes over a filled record. The time format falls from 1 to 0, which shows that
  // values of the previous country do not linger.
  EXPECT_EQ(LoadCountryInfo(lib, 1), 0);
  EXPECT_EQ(lib.country.country_code, 1);
  EXPECT_EQ(lib.country.time_format, 0);
}

TEST(CountryInfo, LoadRefusals) {
  testing_support::TempDir dir;
  platform::Machine machine{German(dir.path(), 6)};
  Library lib(machine);
  // The value 2 is neither the default 0 nor the machine's 1, so finding it again proves that code
  // 0 is turned away before defaults or country data are written.
  lib.country.date_format = 2;
  EXPECT_EQ(LoadCountryInfo(lib, 0), -1);
  EXPECT_EQ(lib.country.date_format, 2);  // code 0 changes nothing
  // A result of -1 does not mean an unchanged record: here it ends up holding country 49. A caller
  // that wants the old values back has to save them before the call.
  EXPECT_EQ(LoadCountryInfo(lib, 999), -1);  // refused, but the current country is loaded
  EXPECT_EQ(lib.country.country_code, 49);
  // Both refusals show in the return value alone; LibError stays 0.
  EXPECT_EQ(lib.LibError, 0);
}

TEST(CountryInfo, Dos2TakesTheShortLayoutOverTheDefaults) {
  testing_support::TempDir dir;
  platform::Machine machine{German(dir.path(), 2)};
  Library lib(machine);
  // The slash differs from the default '-' and from the machine's '.'. Reading '-' afterwards
  // shows that the defaults are written first and the short layout goes over them.
  lib.country.date_separator = '/';
  EXPECT_EQ(LoadCountryInfo(lib, 49), -1);  // DOS 2 cannot set a country
  const CountryRecord& c = lib.country;
  EXPECT_EQ(c.date_format, 1);
  // The short layout has room for a one-character symbol, so "DM" arrives as "D".
  EXPECT_EQ(std::string(c.currency_symbol.data()), "D");
  EXPECT_EQ(c.thousands_separator, '.');
  EXPECT_EQ(c.decimal_separator, ',');
  // The date and time separators are not part of the short layout, so the defaults stand although
  // the machine uses '.' for both.
  EXPECT_EQ(c.date_separator, '-');
  EXPECT_EQ(c.time_separator, ':');
  EXPECT_EQ(c.time_format, 1);
}

TEST(CountryInfo, GetPadsTheSymbolWithBlanks) {
  testing_support::TempDir dir;
  platform::Machine machine{testing_support::TestProfile(dir.path())};
  Library lib(machine);
  SetCountryDefaults(lib);
  CountryInfo info;
  GetCountryInfo(lib, info);
  // CurrencySymbol is a fixed field of four characters without a terminator, hence the explicit
  // length. The one-character "$" is filled up with three blanks.
  EXPECT_EQ(std::string(info.CurrencySymbol.data(), 4), "$   ");
  EXPECT_EQ(info.Country, 1);
  EXPECT_EQ(info.TimeFormat, 1);
  EXPECT_EQ(info.DateFormat, 0);
  EXPECT_EQ(info.DateSeparator, '-');
  EXPECT_EQ(info.CurrencyDigits, 2);
}

TEST(CountryInfo, SetTakesEveryFieldButTheCountry) {
  testing_support::TempDir dir;
  platform::Machine machine{testing_support::TestProfile(dir.path())};
  Library lib(machine);
  struct Case {
    const char* name;
    std::array<char, 4> symbol;
    std::string expected_symbol;
  } cases[] = {
      {"symbol up to its NUL", {'D', 'M', 0, 'x'}, "DM"},
      {"blanks stay as characters", {'F', 'r', ' ', ' '}, "Fr  "},
      {"four characters", {'E', 'U', 'R', 'O'}, "EURO"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CountryInfo info;
    info.Country = 33;
    info.TimeFormat = 0;
    info.DateFormat = 2;
    info.TimeSeparator = 'h';
    info.DateSeparator = '/';
    info.ThousandsSeparator = ' ';
    info.DecimalSeparator = ',';
    info.CurrencyDigits = 3;
    info.CurrencySymbol = c.symbol;
    info.CurrencyFormat = 4;
    SetCountryInfo(lib, info);
    const CountryRecord& r = lib.country;
    // The offered 33 is ignored. SetCountryDefaults was not called here, so the 1 is what a newly
    // built Library holds.
    EXPECT_EQ(r.country_code, 1);
    // The record keeps the symbol as a terminated string, so "EURO" needs a fifth place for its
    // NUL. Blanks are not trimmed: a "$" fetched by GetCountryInfo and set again comes back as "$"
    // and three blanks.
    EXPECT_EQ(std::string(r.currency_symbol.data()), c.expected_symbol);
    EXPECT_EQ(r.time_format, 0);
    EXPECT_EQ(r.date_format, 2);
    EXPECT_EQ(r.time_separator, 'h');
    EXPECT_EQ(r.date_separator, '/');
    EXPECT_EQ(r.thousands_separator, ' ');
    EXPECT_EQ(r.decimal_separator, ',');
    EXPECT_EQ(r.currency_decimals, 3);
    EXPECT_EQ(r.currency_format, 4);
    EXPECT_EQ(r.in_use, 0);
  }
}

TEST(CountryInfo, FormsFollowTheSwitch) {
  testing_support::TempDir dir;
  platform::Machine machine{German(dir.path(), 6)};
  Library lib(machine);
  ASSERT_EQ(LoadCountryInfo(lib, 49), 0);
  // The German record is loaded but still off, so the built-in month-day-year form applies. The
  // 3661 seconds below are 1 hour, 1 minute and 1 second.
  EXPECT_EQ(FormatDate(lib, 1994, 12, 25), "12-25-1994");
  EXPECT_EQ(FormatTime(3661, ActiveTimeSeparator(lib)), "01:01:01");
  UseCountryFormats(lib);
  EXPECT_EQ(FormatDate(lib, 1994, 12, 25), "25.12.1994");
  EXPECT_EQ(FormatTime(3661, ActiveTimeSeparator(lib)), "01.01.01");
  UseBuiltInFormats(lib);
  EXPECT_EQ(FormatDate(lib, 1994, 12, 25), "12-25-1994");
}

}  // namespace
}  // namespace util
