#pragma once
// The card form's text rules as plain functions: the per-mode character filter, the card
// number and expiry formatting while typing, the six field checks and the Luhn check. The
// input fields call these; they hold no state and never throw, whatever the text.

#include <string>
#include <string_view>

enum class NIFType {
  Null = 0,
  Email = 1,
  CardNumber = 2,
  CreditDate = 3,
  EnName = 4,
  CVC = 5,
  Cash = 6,
  CashNoMark = 7,
  MMDDYYYY = 8,
  Numbers = 9,
  InviteCode = 10,
  PhoneNumber = 11,
  Password = 12,
  ZipCode = 13,
  ZipCodeUS = 14,
  CountryCode = 15,
  State = 16,
  City = 17,
};

// The character a field of this mode takes for c typed into text (c itself, or its lower or
// upper case form), or 0 to reject it.
char CardFieldFilter(NIFType mode, std::string_view text, char c);

struct FieldEdit {
  std::string text;
  int caret = 0;
  bool changed = false;
};

// Card-number grouping after a change: with characters added (lastLength below the new
// length) the digits are regrouped in fours, a space after each full group; the caret keeps
// its place from the end. Deleting never reformats.
FieldEdit FormatCardNumber(const std::string& text, int lastLength, int caret);
// Expiry typing towards MM/YY or MM/YYYY: 5 becomes 05/, 12 becomes 12/, 13 becomes 1, 123
// becomes 12/3. The caret goes to the end whenever the text changed.
FieldEdit FormatCardDate(const std::string& text, int lastLength, int caret);

namespace CreditCard {
// The Luhn check (ISO/IEC 7812-1) over a digit text; "" passes, any non-digit fails.
bool IsLuhnValid(std::string_view cardNumber);
}  // namespace CreditCard

// Each check: true when the text passes; otherwise message is the field's error text.
bool CheckCardNumberText(std::string_view text, std::string& message);
// Expiry as MM/YY or MM/YYYY, against the current local year.
bool CheckCardDateText(std::string_view text, int currentYear, std::string& message);
bool CheckCvcText(std::string_view text, std::string& message);
bool CheckFirstNameText(std::string_view text, std::string& message);
bool CheckLastNameText(std::string_view text, std::string& message);
bool CheckEmailText(std::string_view text, std::string& message);

// The text with every space removed.
std::string CardDigits(std::string_view text);
// The "year" and "month" sent for an expiry text: "08/27" and "08/2027" both give 2027, 08.
std::string ExpiryYear(std::string_view date);
std::string ExpiryMonth(std::string_view date);
// "**** **** **** 1111": never more than the last four digits.
std::string MaskedCardNumber(std::string_view text);
