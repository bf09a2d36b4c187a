// Reading typed numbers and writing numbers as text: the lenient reader, the
// general writer, and their independence of the process locale.
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <locale>
#include <string>

#include "app/NumberText.h"

namespace {

const double kInf = std::numeric_limits<double>::infinity();

struct ReadCase {
    const char* text;
    double expected;
};

// Exact expectations: every text here names a double that from_chars must
// hit exactly, so any tolerance would hide a misread digit.
const ReadCase kReadCases[] = {
    {"", 0.0},
    {"0", 0.0},
    {"42", 42.0},
    {"  3.5", 3.5},
    {"\t-2", -2.0},
    {"+7.25", 7.25},
    {"-.5", -0.5},
    {".5", 0.5},
    {"5.", 5.0},
    {"0.333333333333", 0.333333333333},
    {"1e3", 1000.0},
    {"1.5E-2", 0.015},
    {"2e+2", 200.0},
    {"-4.5e1", -45.0},
    {"273.15", 273.15},
    // The longest valid prefix counts; the rest is ignored.
    {"12abc", 12.0},
    {"1.2.3", 1.2},
    {"1,5", 1.0},
    {"2e", 2.0},
    {"2e+", 2.0},
    {"2e-x", 2.0},
    {"3 4", 3.0},
    {"0x1A", 0.0},
    {"25 ˚C", 25.0},
    // No number at the start reads as 0.
    {".", 0.0},
    {"-", 0.0},
    {"+.", 0.0},
    {"e5", 0.0},
    {"abc", 0.0},
    {",5", 0.0},
    {"inf", 0.0},
    {"-inf", 0.0},
    {"infinity", 0.0},
    {"nan", 0.0},
    {"NaN", 0.0},
    {"- 1", 0.0},
    {"--1", 0.0},
    {"  no entry  ", 0.0},
    {"put number", 0.0},
    {"adjust fractions!", 0.0},
    // Beyond the double range: overflow is infinite, underflow is zero.
    {"1e999", kInf},
    {"-1e999", -kInf},
    {"1e-999", 0.0},
    {"0.0000001e-400", 0.0},
};

struct WriteCase {
    double value;
    const char* expected;
};

const WriteCase kWriteCases[] = {
    {0.0, "0"},
    {-0.0, "0"},
    {1.0, "1"},
    {-1.0, "-1"},
    {0.5, "0.5"},
    {298.15, "298.15"},
    {22.4, "22.4"},
    {100.0, "100"},
    // Twelve nines must not be rounded up to 1 (at least 13 digits shown).
    {0.999999999999, "0.999999999999"},
    {1.0 - 1e-13, "0.9999999999999"},
    // Sums and differences do not show their last binary digits.
    {0.1 + 0.2, "0.3"},
    {298.15 - 273.15, "25"},
    {-273.15, "-273.15"},
    {123456789012345.0, "123456789012345"},
    {0.0001, "0.0001"},
    // Exponent form for very large and very small magnitudes.
    {1e15, "1e+15"},
    {-2.5e20, "-2.5e+20"},
    {0.00001, "1e-5"},
    {1.5e-5, "1.5e-5"},
    {6.02214076e23, "6.02214076e+23"},
    {1e-300, "1e-300"},
    {std::numeric_limits<double>::quiet_NaN(), "nan"},
    {kInf, "inf"},
    {-kInf, "-inf"},
};

void ExpectReadTable()
{
    for (const ReadCase& c : kReadCases) {
        SCOPED_TRACE(std::string("text \"") + c.text + "\"");
        const double got = ReadNumber(c.text);
        EXPECT_EQ(got, c.expected);
        EXPECT_EQ(std::signbit(got), std::signbit(c.expected));
    }
}

void ExpectWriteTable()
{
    for (const WriteCase& c : kWriteCases) {
        SCOPED_TRACE(std::string("expected \"") + c.expected + "\"");
        EXPECT_EQ(NumberText(c.value), c.expected);
    }
}

TEST(NumberText, ReadsTheLongestNumberAtTheStart) { ExpectReadTable(); }

TEST(NumberText, WritesFifteenDigitsAndExponentsForExtremes) { ExpectWriteTable(); }

TEST(NumberText, WrittenNumbersReadBackToTheSameTextAndClose)
{
    // 15 significant digits: reading the text back is within one part in
    // 10^14 (a 13-digit writer would fail the 1e-14 check on these values).
    const double values[] = {1.0 / 3.0, 2.0 / 3.0, 8.314472, 1e-7 / 3.0, 4.2e17 / 7.0,
                             -123.456789012345, 0.1 * 3.0};
    for (double v : values) {
        SCOPED_TRACE(v);
        const std::string text = NumberText(v);
        const double back = ReadNumber(text);
        EXPECT_NEAR(back, v, std::fabs(v) * 1e-14);
        EXPECT_EQ(NumberText(back), text);
    }
}

TEST(NumberText, WritesIntegersAsPlainDigits)
{
    EXPECT_EQ(IntegerText(0), "0");
    EXPECT_EQ(IntegerText(10), "10");
    EXPECT_EQ(IntegerText(-250), "-250");
    EXPECT_EQ(IntegerText(1000000000000), "1000000000000");
    EXPECT_EQ(IntegerText(std::numeric_limits<std::int64_t>::min()), "-9223372036854775808");
}

// A locale whose decimal mark is a comma, as a German or French desktop sets.
struct CommaPoint : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    std::string do_grouping() const override { return "\3"; }
};

class UnderCommaLocale : public ::testing::Test {
protected:
    void SetUp() override
    {
        saved_ = std::locale::global(std::locale(std::locale::classic(), new CommaPoint));
        // The C library's own locale too, where the machine has one with a
        // decimal comma.
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "de_DE", "fr_FR.UTF-8", "fr_FR.utf8",
                                 "nl_NL.UTF-8", "ru_RU.UTF-8"}) {
            if (std::setlocale(LC_ALL, name) != nullptr) {
                cLocale_ = name;
                break;
            }
        }
    }
    void TearDown() override
    {
        std::setlocale(LC_ALL, "C");
        std::locale::global(saved_);
    }
    std::locale saved_;
    std::string cLocale_;
};

TEST_F(UnderCommaLocale, ReadingAndWritingKeepThePoint)
{
    ASSERT_EQ(std::use_facet<std::numpunct<char>>(std::locale()).decimal_point(), ',');
    if (!cLocale_.empty()) {
        ASSERT_EQ(*std::localeconv()->decimal_point, ',') << cLocale_;
    }
    ExpectReadTable();
    ExpectWriteTable();
    EXPECT_EQ(NumberText(1234567.5), "1234567.5");
    EXPECT_EQ(ReadNumber("1234,5"), 1234.0);
}

}  // namespace
