#pragma once
// The support e-mail and the contact button that opens it.

#include <string>

#include "engine/ui/Widgets.h"

namespace support {

inline constexpr const char* SupportEmailBody =
    "{0}\n------------------------------\nPlease tell us how can we help you:\n";

// The "mailto:" address with subject "Contact us" and a body carrying the user id, the app
// version, the device model and the operating system. Subject and body are percent-encoded,
// so no device text can add a header or cut the body; "" when the address is not a plain
// mailbox.
std::string MailtoAddress(const std::string& serverEmail, int userId, const std::string& version,
                          const std::string& model, const std::string& os);
// Opens the support e-mail for this installation.
void SendServiceEmail();

}  // namespace support

class ContactUsUI : public engine::Component {
 public:
  static constexpr const char* SupportEmailBody = support::SupportEmailBody;
  engine::Ref<engine::Button> contactUsBtn;
  void OnContactUsBtn();
  static void SendServiceEmail() { support::SendServiceEmail(); }

 protected:
  void Awake() override;
};
