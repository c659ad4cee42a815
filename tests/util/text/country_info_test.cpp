// The country record: its defaults, and its fill from DOS in both layouts.
#include "util/text/country_info.h"

#include <gtest/gtest.h>

#include "util/lib/library.h"
#include "tests/support/headless_machine.h"

namespace util {
namespace {

platform::MachineProfile German(const std::string& dir, uint8_t dos_major) {
  platform::MachineProfile p = testing_support::TestProfile(dir);
  p.dos_major = dos_major;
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
  EXPECT_EQ(LoadCountryInfo(lib, 1), 0);
  EXPECT_EQ(lib.country.country_code, 1);
  EXPECT_EQ(lib.country.time_format, 0);
}

TEST(CountryInfo, LoadRefusals) {
  testing_support::TempDir dir;
  platform::Machine machine{German(dir.path(), 6)};
  Library lib(machine);
  lib.country.date_format = 2;
  EXPECT_EQ(LoadCountryInfo(lib, 0), -1);
  EXPECT_EQ(lib.country.date_format, 2);  // code 0 changes nothing
  EXPECT_EQ(LoadCountryInfo(lib, 999), -1);  // refused, but the current country is loaded
  EXPECT_EQ(lib.country.country_code, 49);
  EXPECT_EQ(lib.LibError, 0);
}

TEST(CountryInfo, Dos2TakesTheShortLayoutOverTheDefaults) {
  testing_support::TempDir dir;
  platform::Machine machine{German(dir.path(), 2)};
  Library lib(machine);
  lib.country.date_separator = '/';
  EXPECT_EQ(LoadCountryInfo(lib, 49), -1);  // DOS 2 cannot set a country
  const CountryRecord& c = lib.country;
  EXPECT_EQ(c.date_format, 1);
  EXPECT_EQ(std::string(c.currency_symbol.data()), "D");
  EXPECT_EQ(c.thousands_separator, '.');
  EXPECT_EQ(c.decimal_separator, ',');
  EXPECT_EQ(c.date_separator, '-');
  EXPECT_EQ(c.time_separator, ':');
  EXPECT_EQ(c.time_format, 1);
}

}  // namespace
}  // namespace util
