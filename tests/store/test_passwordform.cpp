// The stored form of passwords and security answers.
#include <gtest/gtest.h>

#include "store/passwordform.h"

TEST(PasswordForm, HashedValuesHaveTheirShapeAndMatchOnlyTheirText) {
  const QString a = passwordForm("секрет 1");
  const QString b = passwordForm("секрет 1");
  EXPECT_EQ(a.size(), 97);
  EXPECT_TRUE(isPasswordForm(a));
  EXPECT_NE(a, b);  // each value has its own salt
  EXPECT_TRUE(matchPassword("секрет 1", a));
  EXPECT_TRUE(matchPassword("секрет 1", b));
  EXPECT_FALSE(matchPassword("Секрет 1", a));
  EXPECT_FALSE(matchPassword("секрет 1 ", a));

  const QString empty = passwordForm("");
  EXPECT_TRUE(isPasswordForm(empty));
  EXPECT_TRUE(matchPassword("", empty));
  EXPECT_FALSE(matchPassword(" ", empty));
}

TEST(PasswordForm, PlainTextOfEarlierVersionsStillMatches) {
  EXPECT_TRUE(matchPassword("qwerty", "qwerty"));
  EXPECT_FALSE(matchPassword("qwerty", "Qwerty"));
  EXPECT_TRUE(matchPassword("", ""));
  EXPECT_FALSE(matchPassword("x", ""));
}

TEST(PasswordForm, OnlyTheExactShapeCountsAsHashed) {
  const QString good = passwordForm("x");
  const struct {
    QString value;
    bool hashed;
  } cases[] = {
      {good, true},
      {good.toUpper(), false},                                  // upper-case hex
      {QString(good).replace(32, 1, "-"), false},               // no colon
      {QString(good).replace(0, 1, "g"), false},                // not hex
      {good.left(96), false},                                   // too short
      {good + "0", false},                                      // too long
      {QString(97, 'a'), false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(isPasswordForm(c.value), c.hashed) << c.value.toStdString();
    // A value that is not in the form is compared as text.
    if (!c.hashed) {
      EXPECT_TRUE(matchPassword(c.value, c.value));
    }
  }
}

TEST(PasswordForm, AnswersAreNormalisedBeforeHashingAndMatching) {
  const QString stored = answerForm("  Мурка  ");
  EXPECT_TRUE(isPasswordForm(stored));
  for (const char* typed : {"мурка", "МУРКА", " Мурка\t", "мУрКа "}) EXPECT_TRUE(matchAnswer(typed, stored)) << typed;
  EXPECT_FALSE(matchAnswer("мур ка", stored));
  EXPECT_FALSE(matchAnswer("", stored));

  // Plain answers of earlier versions are normalised the same way.
  EXPECT_TRUE(matchAnswer(" ЁЛКА ", "ёлка"));
  EXPECT_TRUE(matchAnswer("ёлка", " Ёлка"));
  EXPECT_FALSE(matchAnswer("ел ка", "ёлка"));

  // An empty answer, or one of blanks only, is no answer.
  EXPECT_EQ(answerForm(""), "");
  EXPECT_EQ(answerForm("   "), "");
}
