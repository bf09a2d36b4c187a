// Reading typed numbers and writing numbers as text: the lenient reader, the
// general writer, and their independence of the process locale.
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <functional>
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
    // A decimal comma is the point; one mark only, and only beside a digit.
    {"1,5", 1.5},
    {"0,5", 0.5},
    {",5", 0.5},
    {"-,25", -0.25},
    {"5,", 5.0},
    {"2,5e3", 2500.0},
    {"1,2,3", 1.2},
    {"1.2,3", 1.2},
    {"1,2.3", 1.2},
    {",", 0.0},
    {"-,e5", 0.0},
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
    EXPECT_EQ(ReadNumber("1234,5"), 1234.5);
}

// The fitting conversion of results: a limit in characters stands in for the
// width of a control, as the window layer's test of pixel widths does.
std::function<bool(std::string_view)> AtMost(std::size_t characters)
{
    return [characters](std::string_view text) { return text.size() <= characters; };
}

struct FitCase {
    const char* name;
    double value;
    std::size_t room;  // characters
    const char* expected;
};

// Each case rounds (never cuts) to the most digits that fit; exponent, sign
// and point stay whole.
const FitCase kFitCases[] = {
    {"fits whole", 298.15, 20, "298.15"},
    {"fifteen digits at most", 0.1 + 0.2, 40, "0.3"},
    {"rounded not cut", 9.07301233610269e-5, 14, "9.073012336e-5"},
    {"rounds up a nine", 0.99999999, 5, "1"},
    {"small exponent kept", 9.07301233610269e-5, 6, "9.1e-5"},
    {"large fixed goes exponent", 123456789.0, 8, "1.235e+8"},
    {"negative keeps its sign", -27.4961234567, 6, "-27.5"},
    {"one digit when nothing fits", -1.7e-200, 3, "-2e-200"},
    {"non-finite as the general conversion", std::nan(""), 1, "nan"},
    {"zero", 0.0, 1, "0"},
};

TEST(FittedNumberText, RoundsToTheDigitsThatFit)
{
    for (const FitCase& c : kFitCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FittedNumberText(c.value, AtMost(c.room)), c.expected);
    }
    // Fifteen digits are the general conversion itself.
    for (double v : {1.0 / 3.0, -2.5e-7, 6.02214076e23, 1e15, 99999.5})
        EXPECT_EQ(NumberTextDigits(v, 15), NumberText(v));
}

TEST(FittedNumberText, ReadsBackCloseToTheValue)
{
    // A text cut short ("9.073012336102" for 9.073e-5) would read back 10^5 off.
    for (double v : {9.07301233610269e-5, -123456.789012345, 4.16e-300, 7.5e+250, 24950.123456789}) {
        for (std::size_t room = 1; room <= 22; ++room) {
            const std::string text = FittedNumberText(v, AtMost(room));
            SCOPED_TRACE(text);
            EXPECT_NEAR(ReadNumber(text), v, std::abs(v) * 0.51);
            if (text.size() > room) {
                EXPECT_EQ(text, NumberTextDigits(v, 1)) << "only the one-digit form may overflow";
            }
        }
    }
}

TEST(RootText, RealAndComplexForms)
{
    EXPECT_EQ(RootText(24950.1, 0.0), "24950.1");
    EXPECT_EQ(RootText(-27.5, 0.0), "-27.5");
    EXPECT_EQ(RootText(52.5, -13.25), "52.5 and -13.25\u00B7i");
    EXPECT_EQ(RootText(INFINITY, 0.0), "no solution");
    EXPECT_EQ(RootText(1.0, NAN), "no solution");
    // Both parts shortened alike; the word and the "·i" (two bytes of UTF-8) stay.
    const std::string fitted = RootText(52.123456789, 13.987654321, AtMost(24));
    EXPECT_EQ(fitted, "52.12346 and 13.98765\u00B7i");
    EXPECT_EQ(RootText(1.0 / 3.0, 2.0 / 3.0, AtMost(2)), "0.3 and 0.7\u00B7i");
}

}  // namespace

TEST(NumberText, ExtremesStayWithinTheDoubleRange)
{
    // Rounding to nearest carries the largest doubles past the range; every
    // finite double must be written as a text that reads back finite.
    const double top = std::numeric_limits<double>::max();
    for (double v : {top, std::nextafter(top, 0.0), std::nextafter(std::nextafter(top, 0.0), 0.0),
                     1.7976931348623e308, 1.75e308, -top}) {
        for (int digits = 1; digits <= 15; ++digits) {
            const std::string text = NumberTextDigits(v, digits);
            SCOPED_TRACE(text);
            EXPECT_TRUE(std::isfinite(ReadNumber(text)));
            // Rounded, never cut short by a unit of its last digit; only the
            // largest doubles are cut, at fifteen digits.
            const double half = digits < 15 ? 0.5 : 1.0;
            EXPECT_NEAR(ReadNumber(text), v, half * std::abs(v) * std::pow(10.0, 1 - digits));
        }
    }
    // Where two digits would round past the range, as many more as stay
    // within it: 1.8e+308 is infinity, 1.79769e+308 is not.
    EXPECT_EQ(NumberTextDigits(top, 1), "1.79769e+308");
    EXPECT_EQ(NumberTextDigits(top, 2), "1.79769e+308");
    EXPECT_EQ(NumberTextDigits(-top, 1), "-1.79769e+308");
    EXPECT_EQ(NumberTextDigits(1.75e308, 1), "1.75e+308");
    EXPECT_EQ(NumberTextDigits(1.79e308, 2), "1.79e+308");
    EXPECT_EQ(NumberTextDigits(1.2e308, 1), "1e+308");
    EXPECT_EQ(NumberText(top), "1.79769313486231e+308");
    EXPECT_EQ(NumberText(-top), "-1.79769313486231e+308");
    EXPECT_EQ(NumberText(1e308), "1e+308");
}

TEST(NumberText, LongTextsWeighMantissaAndExponentTogether)
{
    const std::string ones = "1" + std::string(100001, '0');
    EXPECT_EQ(ReadNumber(ones + "e-1000000"), 0.0);
    EXPECT_EQ(ReadNumber(ones + "e-100400"), 0.0);
    EXPECT_EQ(ReadNumber(ones + "e-99000"), kInf);
    EXPECT_EQ(ReadNumber(ones), kInf);
    EXPECT_EQ(ReadNumber(ones + "e-99800"), 1e201);
    EXPECT_EQ(ReadNumber("0." + std::string(100001, '0') + "1e100100"), 1e98);
    EXPECT_EQ(ReadNumber("0." + std::string(100001, '0') + "1e100500"), kInf);
    EXPECT_EQ(ReadNumber("1e-99999999999999999999"), 0.0);
    EXPECT_EQ(ReadNumber("-1e99999999999999999999"), -kInf);
}
