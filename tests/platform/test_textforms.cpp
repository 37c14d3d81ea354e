// The stored text forms: whole number, Boolean, colour, reminder time, and rounding.

#include <gtest/gtest.h>

#include <limits>

#include "platform/textforms.h"

namespace {

// Checks the readers and writers that turn stored texts into values and back, plus the rounding
// helper. Tables pair a text with the value expected, where an empty optional (or hour -1 for
// reminders) means that the reader must report nothing. The number readers take what they can from
// the front of a text, while the colour reader wants the whole text to fit. A later test feeds the
// writers' output back to the readers, so a change to one side must be matched on the other.
constexpr int kMax = std::numeric_limits<int>::max();
constexpr int kMin = std::numeric_limits<int>::min();

TEST(TextForms, WholeNumberReadsTheLeadingNumber) {
  struct Case {
    const char* text;
    std::optional<int> value;
  };
  // Blanks in front are skipped, one sign is allowed right before the digits, and reading ends at
  // the first other character. The fraction is cut and not rounded, so "332.5" gives 332. Numbers
  // outside int stop at its limits: "2147483648" gives kMax.
  const Case cases[] = {
      {"332.5", 332},        {"-12.5", -12},        {"12abc", 12},         {"abc", std::nullopt},
      {"", std::nullopt},    {"0", 0},              {"-0", 0},             {"800", 800},
      {"+7", 7},             {"  42", 42},          {"42  ", 42},          {"007", 7},
      {"-", std::nullopt},   {".5", std::nullopt},  {"- 5", std::nullopt}, {"2147483647", kMax},
      {"2147483648", kMax},  {"-2147483648", kMin}, {"-2147483649", kMin}, {"99999999999999999999999", kMax},
      {"-99999999999999999999", kMin},              {"1e5", 1},            {"١٢", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // UTF-8 is needed for the Arabic digits in the last row, which must not count as a number.
    const QString text = QString::fromUtf8(c.text);
    EXPECT_EQ(textform::readWhole(text), c.value);
    EXPECT_EQ(textform::wholeOr(text, -99), c.value.value_or(-99));
    EXPECT_EQ(textform::whole(text), c.value.value_or(0));
  }
}

TEST(TextForms, DecimalNumber) {
  struct Case {
    const char* text;
    std::optional<double> value;
  };
  // Unlike whole numbers, ".5" is accepted here. A comma ends the number, so "36,6" is 36, and the
  // twenty-digit value is larger than a 64-bit signed integer yet is not cut to a limit.
  for (const Case& c : {Case{"332.5", 332.5}, Case{"-12.25x", -12.25}, Case{"7", 7.0}, Case{".5", 0.5},
                        Case{"5.", 5.0}, Case{" 36.6", 36.6}, Case{"abc", std::nullopt}, Case{"", std::nullopt},
                        Case{"-.", std::nullopt}, Case{"36,6", 36.0}, Case{"+12", 12.0}, Case{"-7 ", -7.0},
                        Case{"0036", 36.0}, Case{"123456789012345", 123456789012345.0},
                        Case{"12345678901234567890", 12345678901234567890.0}, Case{"-", std::nullopt}}) {
    SCOPED_TRACE(c.text);
    const auto v = textform::readNumber(QString::fromLatin1(c.text));
    // Stops the test on a mismatch, so the value below is compared only when both sides have one.
    ASSERT_EQ(v.has_value(), c.value.has_value());
    if (v) {
      EXPECT_DOUBLE_EQ(*v, *c.value);
    }
  }
}

TEST(TextForms, Boolean) {
  for (const char* t : {"true", "True", "TRUE", "tRuE"}) EXPECT_TRUE(textform::readBool(QString::fromLatin1(t))) << t;
  // Only the word itself counts, in upper or lower case: a blank beside it, or a number such as
  // "1" or "-1", reads as false.
  for (const char* t : {"false", "False", "", "1", "-1", "yes", " true", "true ", "truex"})
    EXPECT_FALSE(textform::readBool(QString::fromLatin1(t))) << t;
  EXPECT_EQ(textform::writeBool(true), QStringLiteral("True"));
  EXPECT_EQ(textform::writeBool(false), QStringLiteral("False"));
}

TEST(TextForms, Colour) {
  struct Case {
    const char* text;
    std::optional<std::uint32_t> rgb;
  };
  // The form is &h and exactly six hexadecimal digits, red first, with letters in either case;
  // five or seven digits, or a leading blank, give nothing.
  const Case cases[] = {
      {"&hFF7F00", 0xFF7F00},   {"&Hff7f00", 0xFF7F00},   {"&hb9dcFF", 0xB9DCFF},   {"&h000000", 0x000000},
      {"&hFFFFFF", 0xFFFFFF},   {"#FF7F00", std::nullopt}, {"&hFF7F0", std::nullopt}, {"FF7F00", std::nullopt},
      {"&hFF7F000", std::nullopt}, {"&hGG7F00", std::nullopt}, {"", std::nullopt},   {"&h", std::nullopt},
      {" &hFF7F00", std::nullopt}, {"&xFF7F00", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const auto v = textform::readColor(QString::fromLatin1(c.text));
    ASSERT_EQ(v.has_value(), c.rgb.has_value());
    if (v) {
      EXPECT_EQ(v->rgb, *c.rgb);
    }
  }
  EXPECT_EQ(textform::writeColor(Color(0xFF7F00)), QStringLiteral("&hFF7F00"));
  // The zeros in front must be written, or the reader would refuse the text for having too few
  // digits.
  EXPECT_EQ(textform::writeColor(Color(0x007FFF)), QStringLiteral("&h007FFF"));
  EXPECT_EQ(textform::writeColor(Color::fromRgb(185, 220, 255)), QStringLiteral("&hB9DCFF"));
  EXPECT_EQ(textform::writeColor(Color()), QStringLiteral("&h000000"));
  EXPECT_EQ(Color(0xFF7F00).red(), 255);
  EXPECT_EQ(Color(0xFF7F00).green(), 127);
  EXPECT_EQ(Color(0xFF7F00).blue(), 0);
}

TEST(TextForms, Reminder) {
  struct Case {
    const char* text;
    int hour, minute;  // -1: no reminder
  };
  // A text gives a reminder only if its date is real, so month 13 and year 0000 mean none, as does
  // a bare number. The seconds may be missing.
  for (const Case& c : {Case{"0", -1, -1}, Case{"", -1, -1}, Case{"5", -1, -1}, Case{"garbage", -1, -1},
                        Case{"0000-01-01 09:30:00", -1, -1}, Case{"2013-13-17 09:30:00", -1, -1},
                        Case{"2013-03-17 09:30:00", 9, 30}, Case{"1999-12-31 23:59:00", 23, 59},
                        Case{"2013-03-17 00:05", 0, 5}}) {
    SCOPED_TRACE(c.text);
    const VDate v = textform::readReminder(QString::fromLatin1(c.text));
    EXPECT_EQ(v.isNull(), c.hour < 0);
    if (c.hour >= 0) {
      EXPECT_EQ(v.hour(), c.hour);
      EXPECT_EQ(v.minute(), c.minute);
    }
  }
  // A null date is written as "0", the same text the first row above reads as no reminder.
  EXPECT_EQ(textform::writeReminder(VDate()), QStringLiteral("0"));
  EXPECT_EQ(textform::writeReminder(VDate::fromFields(2013, 3, 17, 9, 30)), QStringLiteral("2013-03-17 09:30:00"));
}

TEST(TextForms, EveryFormReadsBackWhatWasWritten) {
  // The limits of int are the widest values that can come back, since the reader clamps there.
  for (qint64 v : {0, 1, -1, 332, -12, 800, kMax, kMin}) EXPECT_EQ(textform::readWhole(textform::writeWhole(v)), v);
  for (bool b : {true, false}) EXPECT_EQ(textform::readBool(textform::writeBool(b)), b);
  // In 0x0A0B0C each channel needs its own leading zero, so a writer that padded only the whole
  // number's front or dropped zeros would show.
  for (std::uint32_t rgb : {0x000000u, 0xFFFFFFu, 0xFF7F00u, 0x007FFFu, 0xB9DCFFu, 0xFF0000u, 0x0A0B0Cu}) {
    const auto back = textform::readColor(textform::writeColor(Color(rgb)));
    ASSERT_TRUE(back.has_value()) << rgb;
    EXPECT_EQ(back->rgb, rgb);
  }
  for (const VDate& v : {VDate(), VDate::fromFields(2013, 3, 17, 9, 30), VDate::fromFields(1899, 12, 31, 23, 59),
                         VDate::fromFields(2100, 1, 1, 0, 1)})
    EXPECT_EQ(textform::readReminder(textform::writeReminder(v)), v);
}

TEST(TextForms, RoundingTakesHalvesAwayFromZero) {
  struct Case {
    double in;
    long long out;
  };
  // Rounding halves to even would give 2 for 2.5, and adding 0.5 and rounding down would give -2
  // for -2.5; both fail here. The last row needs a result wider than 32 bits.
  for (const Case c : {Case{2.5, 3}, Case{-2.5, -3}, Case{0.5, 1}, Case{-0.5, -1}, Case{1.5, 2}, Case{332.5, 333},
                       Case{1.4999, 1}, Case{-1.4999, -1}, Case{0.0, 0}, Case{2.4, 2}, Case{-2.6, -3},
                       Case{1e12 + 0.5, 1000000000001LL}}) {
    EXPECT_EQ(roundHalfAway(c.in), c.out) << c.in;
  }
}

}  // namespace
