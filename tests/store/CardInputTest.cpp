// The card form's text rules: filters per mode, typing formats, the six checks and Luhn.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "store/common/HelperFuncs.h"
#include "store/ui/CardInput.h"

namespace {

// Types text one character at a time through the mode's filter, as the input field does.
std::string Typed(NIFType mode, const std::string& keys) {
  // Holds only what the filter let through, so the filter judges each key against the text so far.
  // That is how Cash keeps the first dot of "$1.2.3$4x" and drops the second.
  std::string text;
  for (char c : keys)
    if (char got = CardFieldFilter(mode, text, c)) text += got;
  // The filter's answer is appended, not the key: Email turns 'A' into 'a' and InviteCode turns
  // 'a' into 'A'. A zero answer means the key is refused.
  return text;
}

TEST(CardInput, FiltersTakeOnlyTheirModesCharacters) {
  struct Case {
    NIFType mode;
    const char* keys;
    // What the field holds after the last key. It differs from the keys where some were dropped or
    // changed case.
    const char* text;
  } cases[] = {
      {NIFType::Null, "a B/1 é", "a B/1 é"},
      {NIFType::Email, "Ada.L-x_9@Mail.COM!#+ ", "ada.l-x_9@mail.com"},
      {NIFType::CardNumber, "4111 1111-1111a1111", "4111 111111111111"},
      {NIFType::CreditDate, "12/3a-0", "12/30"},
      {NIFType::EnName, "Jo-hn O'Neil 3", "JohnONeil"},
      {NIFType::CVC, "12a3 4", "1234"},
      {NIFType::Cash, "$1.2.3$4x", "$1.234"},
      {NIFType::CashNoMark, "$1.2.3", "1.23"},
      {NIFType::Numbers, "1+2 3", "123"},
      {NIFType::InviteCode, "ab-C9", "ABC9"},
      {NIFType::PhoneNumber, "+1 (555) 01", "+155501"},
      {NIFType::ZipCode, "ab 12-C", "ab12C"},
      {NIFType::CountryCode, "U.S", "US"},
      {NIFType::State, "New York 1", "New York "},
      {NIFType::City, "San-Jose", "SanJose"},
      {NIFType::Password, "p@ ss", "p@ ss"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Typed(c.mode, c.keys), c.text) << "mode " << static_cast<int>(c.mode);
  // Bytes outside ASCII are never letters or digits.
  for (char c : std::string("\xc3\xa9\x80\xff\t\n"))
    for (NIFType mode : {NIFType::Email, NIFType::CardNumber, NIFType::EnName, NIFType::CVC})
      EXPECT_EQ(CardFieldFilter(mode, "", c), '\0');
}

// Plays typing into the card-number field: each key appends, then the format runs.
std::string TypeCardNumber(const std::string& keys) {
  std::string text;
  // The field's length after the previous format. The format tells typing from deleting by
  // comparing it with the present length.
  int last = 0;
  for (char c : keys) {
    // A refused key skips the format too, so the text and its remembered length stay in step.
    if (!CardFieldFilter(NIFType::CardNumber, text, c)) continue;
    text += c;
    // Each key goes at the end, so the caret passed in is the text's length, and the caret that
    // comes back is not needed here.
    auto edit = FormatCardNumber(text, last, static_cast<int>(text.size()));
    text = edit.text;
    // Measured after the format, so a space it put in counts: "1234" becomes "1234 " and 5 is
    // kept, and the next digit makes 6, which is still growth.
    last = static_cast<int>(text.size());
  }
  return text;
}

TEST(CardInput, CardNumberGroupsInFoursWhileTypingAndNeverOnDelete) {
  EXPECT_EQ(TypeCardNumber("12345"), "1234 5");
  // The space follows a group as soon as its fourth digit is in, not when the next digit comes, so
  // a full number ends in a space as well.
  EXPECT_EQ(TypeCardNumber("12345678"), "1234 5678 ");
  EXPECT_EQ(TypeCardNumber("4111111111111111"), "4111 1111 1111 1111 ");
  // The typed space does not double the one already put in after 4111.
  EXPECT_EQ(TypeCardNumber("4111 1111"), "4111 1111 ");

  // A paste into the middle regroups and keeps the caret at the same distance from the end.
  auto pasted = FormatCardNumber("41115555 1111", 9, 8);
  EXPECT_EQ(pasted.text, "4111 5555 1111 ");
  // The caret stood at 8 of 13 characters, 5 from the end. The regrouped text has 15, so it lands
  // at 10.
  EXPECT_EQ(pasted.caret, 10);
  // Deleting (the text got shorter) leaves the text and caret alone.
  auto deleted = FormatCardNumber("4111 111", 9, 8);
  EXPECT_FALSE(deleted.changed);
  EXPECT_EQ(deleted.text, "4111 111");
  EXPECT_EQ(deleted.caret, 8);
  EXPECT_FALSE(FormatCardNumber("", 3, 0).changed);
  // A change that keeps the length (a digit replaced) is not regrouped either.
  EXPECT_FALSE(FormatCardNumber("41111111", 8, 8).changed);
}

TEST(CardInput, ExpiryFormatsTowardsMonthSlashYear) {
  struct Case {
    const char* text;
    // The field's length before this edit. "12" after 1 was typed and gains its slash; "12" after
    // 3 is "12/" with the slash deleted, and putting it back would make it impossible to erase.
    int lastLength;
    const char* result;
  } cases[] = {
      {"5", 0, "05/"},
      {"1", 0, "1"},
      {"0", 0, "0"},
      {"/", 0, ""},
      {"12", 1, "12/"},
      {"13", 1, "1"},
      {"09", 1, "09/"},
      {"12", 3, "12"},
      {"1/", 1, "01/"},
      {"0/", 1, "0"},
      {"123", 0, "12/3"},
      {"12/", 2, "12/"},
      {"12/3", 3, "12/3"},
      {"/1", 1, "/1"},
      // The slash typed after the one put in is dropped, so "12/27" can be typed key by key.
      {"12//", 3, "12/"},
      {"12/2/7", 5, "12/27"},
      {"1//", 2, "01/"},
  };
  for (const auto& c : cases) {
    // The caret goes in as 0, so finding it at the end of a changed text below shows that the
    // format placed it there.
    auto edit = FormatCardDate(c.text, c.lastLength, 0);
    EXPECT_EQ(edit.text, c.result) << c.text << " after " << c.lastLength;
    // The flag must be set exactly when the text differs. The std::string makes this compare
    // characters; two char pointers would compare addresses.
    EXPECT_EQ(edit.changed, std::string(c.text) != c.result) << c.text;
    if (edit.changed) {
      EXPECT_EQ(edit.caret, static_cast<int>(edit.text.size())) << c.text;
    }
  }
}

TEST(CardInput, LuhnAcceptsPublicTestNumbersAndRejectsTheirNeighbours) {
  // In 4111111111111111 every second digit from the right is doubled: 8 for the 4, 14 for seven
  // ones, and 8 for the other ones make 30, a multiple of ten. A lone "0" sums to 0 and passes
  // too, so the length has to be checked elsewhere.
  const char* valid[] = {"4111111111111111",
                         "4242424242424242",
                         "5555555555554444",
                         "378282246310005",
                         "6011111111111117",
                         "3056930009020004",
                         "4222222222222",
                         "0",
                         ""};
  for (const char* n : valid) EXPECT_TRUE(CreditCard::IsLuhnValid(n)) << n;
  // A last digit of 2 makes that sum 31. Spaces and letters fail as well, so a number grouped by
  // the field must lose its spaces before it comes here.
  const char* invalid[] = {"4111111111111112",    "4242424242424241", "378282246310006", "1",
                           "4111 1111 1111 1111", "41111111111111x1"};
  for (const char* n : invalid) EXPECT_FALSE(CreditCard::IsLuhnValid(n)) << n;
}

TEST(CardInput, FieldChecksPassAndFailWithTheirMessages) {
  const std::string number = "Please enter the correct credit card number";
  const std::string date = "Please enter the correct credit card date";
  const std::string digits = "Please enter 2 or 4 digit year";
  const std::string year = "Please enter the correct year";
  struct Case {
    // All the checks share this signature, so one table can drive them: the result says whether
    // the text passes, the string receives the message.
    bool (*check)(std::string_view, std::string&);
    const char* text;
    std::string message;  // empty: passes
  } cases[] = {
      {CheckCardNumberText, "4111 1111 1111 1111 ", ""},
      {CheckCardNumberText, "378282246310005", ""},
      {CheckCardNumberText, "4222222222222", number},  // Luhn-valid but 13 digits
      {CheckCardNumberText, "4111 1111 1111 1112", number},
      {CheckCardNumberText, "", number},
      {CheckCvcText, "12", "Please enter the correct credit card CVC"},
      {CheckCvcText, "123", ""},
      {CheckCvcText, "1234", ""},
      {CheckFirstNameText, "", "Please enter the correct First Name"},
      {CheckFirstNameText, "Ada", ""},
      {CheckLastNameText, "", "Please enter the correct Last Name"},
      {CheckLastNameText, "Lovelace", ""},
      {CheckEmailText, "ada@mail.com", ""},
      {CheckEmailText, "Ada.L@Mail9.co.uk", ""},
      {CheckEmailText, "a_b-c@x1.org", ""},
      {CheckEmailText, "ada@mail.info", "Email format is not correct"},
      {CheckEmailText, "ada@my-mail.com", "Email format is not correct"},
      {CheckEmailText, "ada@mail.co.ukx", "Email format is not correct"},
      {CheckEmailText, "ada@mail", "Email format is not correct"},
      {CheckEmailText, "@mail.com", "Email format is not correct"},
      {CheckEmailText, "a@b@mail.com", "Email format is not correct"},
      {CheckEmailText, "ada@mail.c1m", "Email format is not correct"},
      {CheckEmailText, "ada@.com", "Email format is not correct"},
      {CheckEmailText, "ada@mail.com.", "Email format is not correct"},
  };
  for (const auto& c : cases) {
    // Fresh for each case, so an empty message after a pass shows that the check wrote none.
    std::string message;
    EXPECT_EQ(c.check(c.text, message), c.message.empty()) << c.text;
    EXPECT_EQ(message, c.message) << c.text;
  }

  // Dates have their own table because their check also takes the current year.
  struct DateCase {
    const char* text;
    std::string message;
  } dates[] = {
      {"12/3", digits},
      {"12/2100", year},
      {"12/25", year},
      {"12/26", ""},
      {"08/2027", ""},
      {"01/99", ""},
      // Pasted months out of range, and a four-digit year with leading zeros.
      {"00/30", date},
      {"13/30", date},
      {"99/30", date},
      {"12/0027", year},
      {"12/0099", year},
      {"12/026", digits},
      {"1226", date},
      {"12/", date},
      {"12//3", date},
      {"/1234", year},
      {"1/234", year},
      {"ab/cd", date},
      {"12/-1", date},
      {"12/+5", date},
      {"12/2025", year},
      // A month that is not two digits would be sent as it stands.
      {"/2030", date},
      {"1234/30", date},
      {"a1/30", date},
      {"1//30", date},
  };
  for (const auto& d : dates) {
    std::string message;
    // The year is fixed so that the rows do not age: "12/25" is past, while "12/26" passes because
    // the current year still counts. "/1234" and "/2030" both lack a month, but the first reports
    // its year, so a bad year is reported ahead of a bad month.
    EXPECT_EQ(CheckCardDateText(d.text, 2026, message), d.message.empty()) << d.text;
    EXPECT_EQ(message, d.message) << d.text;
  }
}

TEST(CardInput, ExpiryPartsAndMaskedNumber) {
  // A two-digit year gets "20" in front; a four-digit one is returned as it stands.
  EXPECT_EQ(ExpiryYear("08/27"), "2027");
  EXPECT_EQ(ExpiryYear("08/2027"), "2027");
  EXPECT_EQ(ExpiryMonth("08/27"), "08");
  EXPECT_EQ(ExpiryMonth("08/2027"), "08");
  EXPECT_EQ(MaskedCardNumber("4111 1111 1111 1234"), "**** **** **** 1234");
  // Too short to have anything before its last four digits, the number is masked whole instead of
  // being shown.
  EXPECT_EQ(MaskedCardNumber("12"), "**");
}

}  // namespace
