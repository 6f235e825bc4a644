#include "store/ui/CardInput.h"

#include <algorithm>
#include <charconv>

#include "engine/codec/NumberChars.h"
#include "store/common/HelperFuncs.h"

// Returns the character to insert, which may differ in case from the one typed, or '\0' to refuse
// it. The cash modes also need the text entered so far.
char CardFieldFilter(NIFType mode, std::string_view text, char c) {
  auto keep = [c](bool ok) { return ok ? c : '\0'; };
  switch (mode) {
    case NIFType::Null:
    case NIFType::MMDDYYYY:
    case NIFType::Password:
    case NIFType::ZipCodeUS:
      return c;
    case NIFType::Email:
      if (c >= 'A' && c <= 'Z') return static_cast<char>(c - 'A' + 'a');
      return keep(HelperFuncs::IsEmailChar(c));
    case NIFType::CardNumber:
      return keep(HelperFuncs::IsCardNumberChar(c));
    case NIFType::CreditDate:
      return keep(HelperFuncs::IsCardDateChar(c));
    case NIFType::EnName:
      return keep(HelperFuncs::IsEnNameChar(c));
    case NIFType::CVC:
    case NIFType::Numbers:
      return keep(HelperFuncs::IsNumberChar(c));
    case NIFType::Cash:
      return keep(HelperFuncs::IsCashChar(text, c));
    case NIFType::CashNoMark:
      return keep(HelperFuncs::IsCashCharNoMark(text, c));
    case NIFType::InviteCode:
      if (c >= 'a' && c <= 'z') return static_cast<char>(c - 'a' + 'A');
      return keep(HelperFuncs::IsLetterNumberChar(c));
    case NIFType::PhoneNumber:
      return keep(HelperFuncs::IsPhoneNumberChar(c));
    case NIFType::ZipCode:
      return keep(HelperFuncs::IsLetterNumberChar(c));
    case NIFType::CountryCode:
      return keep(HelperFuncs::IsCountryCodeChar(c));
    case NIFType::State:
      return keep(HelperFuncs::IsStateChar(c));
    case NIFType::City:
      return keep(HelperFuncs::IsCityChar(c));
  }
  return '\0';
}

// Drops spaces and nothing else, so letters or dashes stay in and make the Luhn check fail.
std::string CardDigits(std::string_view text) {
  std::string out;
  for (char c : text)
    if (c != ' ') out += c;
  return out;
}

FieldEdit FormatCardNumber(const std::string& text, int lastLength, int caret) {
  FieldEdit edit{text, caret, false};
  const int length = static_cast<int>(text.size());
  // Text that did not grow is left alone; otherwise deleting the space after a group would put it
  // straight back.
  if (text.empty() || lastLength >= length) return edit;
  const std::string s = CardDigits(text);
  std::string grouped;
  for (std::size_t i = 0; i < s.size(); i += 4) {
    grouped += s.substr(i, 4);
    // A full group gets its space at once, even at the end: "1234" becomes "1234 ".
    if (i + 4 <= s.size()) grouped += ' ';
  }
  // Keeps the caret at the same distance from the end: "12345" with the caret at 5 becomes "1234
  // 5", and 5 - 5 + 6 puts it at 6.
  int moved = caret - length + static_cast<int>(grouped.size());
  if (moved < 0) moved = 0;
  if (moved > static_cast<int>(grouped.size())) moved = static_cast<int>(grouped.size());
  edit.changed = grouped != text;
  edit.text = std::move(grouped);
  edit.caret = moved;
  return edit;
}

namespace {
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
}  // namespace

FieldEdit FormatCardDate(const std::string& text, int lastLength, int caret) {
  FieldEdit edit{text, caret, false};
  std::string t = text;
  // The slash is put in for the player, so one typed after it is the same slash: only the
  // first one stays ("12/" then "/" stays "12/", and "12/27" typed key by key works).
  if (const auto first = t.find('/'); first != std::string::npos)
    t.erase(std::remove(t.begin() + static_cast<std::ptrdiff_t>(first) + 1, t.end(), '/'), t.end());
  switch (t.size()) {
    case 0:
      return edit;
    case 1:
      if (t == "/") {
        t.clear();
      } else if (IsDigit(t[0]) && t[0] >= '2') {
        t = std::string("0") + t + "/";
      }
      break;
    case 2:
      if (t[1] == '/') {
        t = t[0] == '0' ? std::string("0") : "0" + t;
      } else if (lastLength == 1 && IsDigit(t[0]) && IsDigit(t[1])) {
        int month = (t[0] - '0') * 10 + (t[1] - '0');
        if (month < 13) {
          t += '/';
        } else {
          t.pop_back();
        }
      }
      break;
    case 3:
      if (t[2] != '/') t.insert(2, "/");
      break;
    default:
      break;
  }
  if (t != text) {
    edit.text = std::move(t);
    edit.caret = static_cast<int>(edit.text.size());
    edit.changed = true;
  }
  return edit;
}

// Works from the right and doubles every second digit. For "18", 8 plus 1 doubled gives 10, which
// is valid. Empty text sums to 0 and also passes, so callers must check the length themselves.
bool CreditCard::IsLuhnValid(std::string_view cardNumber) {
  int sum = 0;
  bool twice = false;
  for (auto it = cardNumber.rbegin(); it != cardNumber.rend(); ++it) {
    if (!IsDigit(*it)) return false;
    int d = *it - '0';
    if (twice) {
      d *= 2;
      // Same as adding the two digits of the product: 7 doubled is 14, and both 1 + 4 and 14 - 9
      // give 5.
      if (d >= 10) d -= 9;
    }
    sum += d;
    twice = !twice;
  }
  return sum % 10 == 0;
}

bool CheckCardNumberText(std::string_view text, std::string& message) {
  std::string digits = CardDigits(text);
  if (digits.size() >= 14 && CreditCard::IsLuhnValid(digits)) return true;
  message = "Please enter the correct credit card number";
  return false;
}

bool CheckCardDateText(std::string_view text, int currentYear, std::string& message) {
  const auto slash = text.find('/');
  if (text.size() < 4 || slash == std::string_view::npos) {
    message = "Please enter the correct credit card date";
    return false;
  }
  if (text.size() != 5 && text.size() != 7) {
    message = "Please enter 2 or 4 digit year";
    return false;
  }
  // "12//3" or "1/234" hold no year: a clear message instead of a failed conversion.
  std::string_view after = text.substr(slash + 1);
  int year = 0;
  auto [end, ec] = engine::codec::FromChars(after.data(), after.data() + after.size(), year);
  if (after.empty() || ec != std::errc() || end != after.data() + after.size() ||
      !IsDigit(after[0])) {
    message = "Please enter the correct credit card date";
    return false;
  }
  // Two digits are a year of this century; four are the year as written ("0027" is no year).
  if (after.size() == 2) year += 2000;
  if (year > 2099 || year < currentYear) {
    message = "Please enter the correct year";
    return false;
  }
  // The month is sent as it stands, so it must be the two digits of MM.
  if (slash != 2 || !IsDigit(text[0]) || !IsDigit(text[1])) {
    message = "Please enter the correct credit card date";
    return false;
  }
  // A pasted text skips the typing format that keeps the month in range.
  const int month = (text[0] - '0') * 10 + (text[1] - '0');
  if (month < 1 || month > 12) {
    message = "Please enter the correct credit card date";
    return false;
  }
  return true;
}

bool CheckCvcText(std::string_view text, std::string& message) {
  if (text.size() >= 3) return true;
  message = "Please enter the correct credit card CVC";
  return false;
}

bool CheckFirstNameText(std::string_view text, std::string& message) {
  if (!text.empty()) return true;
  message = "Please enter the correct First Name";
  return false;
}

bool CheckLastNameText(std::string_view text, std::string& message) {
  if (!text.empty()) return true;
  message = "Please enter the correct Last Name";
  return false;
}

bool CheckEmailText(std::string_view text, std::string& message) {
  if (HelperFuncs::IsEmailString(text)) return true;
  message = "Email format is not correct";
  return false;
}

std::string ExpiryYear(std::string_view date) {
  auto slash = date.find('/');
  if (slash == std::string_view::npos) return "";
  std::string after(date.substr(slash + 1));
  // The total length tells the forms apart: "12/27" gives "2027", and "12/2027" gives "2027"
  // unchanged.
  return date.size() == 5 ? "20" + after : after;
}

std::string ExpiryMonth(std::string_view date) {
  // Without a slash, find gives npos and substr returns the whole text.
  return std::string(date.substr(0, date.find('/')));
}

std::string MaskedCardNumber(std::string_view text) {
  std::string digits = CardDigits(text);
  // Fewer than four digits are hidden entirely, so "123" gives "***"; longer input shows its last
  // four behind a fixed mask, whatever its real length.
  if (digits.size() < 4) return std::string(digits.size(), '*');
  return "**** **** **** " + digits.substr(digits.size() - 4);
}
