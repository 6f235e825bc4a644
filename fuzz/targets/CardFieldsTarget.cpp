// The card form's text rules: the per-mode character filter and the typing formats, driven as
// the input fields drive them (one character at a time), then the six field checks, the Luhn
// check and the texts sent or shown. No text may crash them, put the caret outside the text,
// lose or invent digits, or show more of a card number than its last four digits.

#include <algorithm>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "store/ui/CardInput.h"

namespace fuzz {
namespace {

std::string DigitsOf(const std::string& s) {
  std::string d;
  for (char c : s)
    if (c >= '0' && c <= '9') d += c;
  return d;
}

void CheckEdit(const FieldEdit& e, const char* what) {
  Check(e.caret >= 0 && e.caret <= static_cast<int>(e.text.size()),
        std::string(what) + ": the caret left the text");
}

// Types the characters into a field of the mode, as the input field does.
std::string Type(NIFType mode, const std::string& keys) {
  std::string text;
  for (char c : keys) {
    const char took = CardFieldFilter(mode, text, c);
    if (!took) continue;
    const int last = static_cast<int>(text.size());
    text += took;
    const int caret = static_cast<int>(text.size());
    if (mode == NIFType::CardNumber) {
      FieldEdit e = FormatCardNumber(text, last, caret);
      CheckEdit(e, "card number");
      Check(DigitsOf(e.text) == DigitsOf(text), "grouping the card number changed its digits");
      text = e.text;
    } else if (mode == NIFType::CreditDate) {
      FieldEdit e = FormatCardDate(text, last, caret);
      CheckEdit(e, "expiry");
      text = e.text;
    }
  }
  return text;
}

void CheckLuhn(const std::string& digits) {
  if (digits.empty() || digits.size() > 64) return;
  const bool valid = CreditCard::IsLuhnValid(digits);
  // The check catches every single wrong digit: one changed digit flips a valid number.
  if (!valid) return;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    std::string wrong = digits;
    wrong[i] = static_cast<char>('0' + (wrong[i] - '0' + 1) % 10);
    Check(!CreditCard::IsLuhnValid(wrong), "the Luhn check missed a single wrong digit");
  }
}

}  // namespace

int CardFieldsOne(const std::uint8_t* data, std::size_t size) {
  QuietLog();
  Input in(data, size);
  const auto mode = static_cast<NIFType>(in.Byte() % 18);
  const int lastLength = static_cast<int>(in.Byte()) - 8;
  const int caret = static_cast<int>(in.Byte()) - 8;
  const int year = 2000 + in.Byte();
  const std::string text = in.Rest();

  const std::string typed = Type(mode, text);
  // Each formatter also takes any text, length and caret straight from a field.
  CheckEdit(FormatCardNumber(text, lastLength, std::clamp(caret, 0, int(text.size()))), "number");
  CheckEdit(FormatCardDate(text, lastLength, std::clamp(caret, 0, int(text.size()))), "expiry");
  (void)FormatCardNumber(text, lastLength, caret);
  (void)FormatCardDate(text, lastLength, caret);

  for (const std::string* t : {&text, &typed}) {
    std::string message;
    bool ok = true;
    auto expect = [&](bool passed) {
      Check(passed || !message.empty(), "a failed check gave no message");
      message.clear();
      return passed;
    };
    ok &= expect(CheckCardNumberText(*t, message));
    if (expect(CheckCardDateText(*t, year, message))) {
      Check(!ExpiryMonth(*t).empty() && ExpiryYear(*t).size() == 4,
            "an expiry that passed gives no month or no four-digit year");
    }
    ok &= expect(CheckCvcText(*t, message));
    ok &= expect(CheckFirstNameText(*t, message));
    ok &= expect(CheckLastNameText(*t, message));
    ok &= expect(CheckEmailText(*t, message));
    (void)ok;
    CheckLuhn(CardDigits(*t));
    const std::string shown = DigitsOf(MaskedCardNumber(*t));
    const std::string digits = CardDigits(*t);
    Check(shown.size() <= 4, "the masked number shows more than four digits");
    if (digits == DigitsOf(*t) && digits.size() >= 4)
      Check(shown == digits.substr(digits.size() - 4),
            "the masked number does not end in the last four digits");
  }
  return 0;
}

}  // namespace fuzz
