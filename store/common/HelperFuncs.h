#pragma once
// Small helpers of the store: zip and Base64 texts, ids, time stamps and price texts.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/services/Device.h"

class HelperFuncs {
 public:
  static constexpr std::string_view DistinctIdTable = "0123456789abcdefghijklmnopqrstuvwxyz";

  // Base64 of the zlib stream of the text; "" for "" and on failure (logged).
  static std::string ZipCompress(const std::string& text);
  // The text inside Base64 zlib text; "" for "" and on failure (logged), which includes an
  // inflated size above 8 MiB.
  static std::string ZipDecompress(const std::string& text);
  static std::string StringToBase64String(const std::string& text);
  // "" when the text is not Base64.
  static std::string Base64StringToString(const std::string& text);
  // count characters of DistinctIdTable, drawn from the OS CSPRNG.
  static std::string CreateRandomIds(int count);
  // Milliseconds from 1970-01-01 00:00 to the device's local date and time, as text.
  static std::string GetTimeStamp();
  // "yyyy-M-d-<ms stamp>-<six digits>-<user id>".
  static std::string GenerateOrderId(int userId);
  static int GetUserId();
  // The price text: truncated to two decimals, trailing zero decimals dropped ("5", "4.9").
  static std::string AutoDoubleCash(double cash);
  static void ShowNotification(const std::string& text);

  // The character sets of the input modes (ASCII letters and digits only).
  static bool IsNumberChar(char c);
  static bool IsLetterChar(char c);
  static bool IsLetterNumberChar(char c);
  static bool IsEmailChar(char c);
  static bool IsCardNumberChar(char c);
  static bool IsCardDateChar(char c);
  static bool IsEnNameChar(char c);
  static bool IsPhoneNumberChar(char c);
  static bool IsCountryCodeChar(char c);
  static bool IsStateChar(char c);
  static bool IsCityChar(char c);
  // Digits, one "." and one "$": c is checked against what text already holds.
  static bool IsCashChar(std::string_view text, char c);
  static bool IsCashCharNoMark(std::string_view text, char c);
  // The lower-cased text is name@domain.tld with an optional two-letter country ending:
  // ^([0-9A-Za-z\-_\.]+)@([0-9a-z]+\.[a-z]{2,3}(\.[a-z]{2})?)$, matched by hand so no
  // input can make the matcher recurse deeply.
  static bool IsEmailString(std::string_view text);

  // The device of the current world, or the real one when there is no world.
  static engine::Device& Device();
};
