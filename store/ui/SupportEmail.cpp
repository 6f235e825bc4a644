/*
 * Opens a prefilled support mail when the contact button is pressed. ContactUsUI passes the click
 * to SendServiceEmail, which collects the user id, app version and device details, lets
 * MailtoAddress build the address and gives it to the device to open. An empty address means the
 * mailbox was refused, and nothing is opened.
 */
#include "store/ui/SupportEmail.h"
#include "store/ui/UiFind.h"

#include "engine/services/Log.h"
#include "store/common/FunctionDefine.h"
#include "store/common/HelperFuncs.h"

namespace support {

namespace {
// RFC 6068: everything but the unreserved characters is escaped; line ends become %0D%0A.
std::string Escaped(const std::string& text) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  for (char ch : text) {
    auto c = static_cast<unsigned char>(ch);
    if (c == '\n') {
      out += "%0D%0A";
    } else if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == '-' || c == '.' || c == '_' || c == '~') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      // High four bits first, then the low four: '&' is 0x26 and becomes "%26", so it cannot end
      // the body parameter. The unsigned byte keeps both indexes within 0 to 15.
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

bool PlainMailbox(const std::string& address) {
  auto at = address.find('@');
  // Demands exactly one '@' with at least one character on either side.
  if (at == std::string::npos || at == 0 || at + 1 >= address.size() ||
      address.find('@', at + 1) != std::string::npos)
    return false;
  // '?', '&' and '%' are outside this set, which is why MailtoAddress can append the mailbox
  // without escaping it.
  for (char c : address) {
    bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
              c == '.' || c == '-' || c == '_' || c == '+' || c == '@';
    if (!ok) return false;
  }
  return true;
}
}  // namespace

std::string MailtoAddress(const std::string& serverEmail, int userId, const std::string& version,
                          const std::string& model, const std::string& os) {
  if (!PlainMailbox(serverEmail)) return "";
  std::string info =
      "ID:" + std::to_string(userId) + "\nVersion:" + version + "\nModel:" + model + "\n" + os;
  std::string body = SupportEmailBody;
  // SupportEmailBody must keep its "{0}": without it find returns npos and replace throws
  // std::out_of_range. Escaping comes afterwards, so the inserted details are encoded too.
  body.replace(body.find("{0}"), 3, info);
  return "mailto:" + serverEmail + "?subject=" + Escaped("Contact us") + "&body=" + Escaped(body);
}

void SendServiceEmail() {
  auto* fd = FunctionDefine::Instance();
  auto& device = HelperFuncs::Device();
  // Without a FunctionDefine the mailbox is empty, which ends in the error below.
  std::string address =
      MailtoAddress(fd ? fd->serverEmail : "", HelperFuncs::GetUserId(), device.AppVersion(),
                    device.DeviceModel(), device.OperatingSystem());
  if (address.empty()) {
    engine::Log().Error("SendServiceEmail: the support address is not a plain e-mail address");
    return;
  }
  device.OpenURL(address);
}

}  // namespace support

void ContactUsUI::Awake() {
  contactUsBtn = storeui::RefOf(gameObject().GetComponent<engine::Button>());
  if (contactUsBtn) {
    // Drops handlers already on the button, so a press runs this one alone.
    contactUsBtn->onClick.RemoveAll();
    contactUsBtn->onClick.Add([this] { OnContactUsBtn(); });
  }
}

void ContactUsUI::OnContactUsBtn() {
  SendServiceEmail();
  // The parent is hidden even when no mail could be opened, since SendServiceEmail reports nothing
  // back.
  if (auto* parent = gameObject().transform().parent()) parent->gameObject().SetActive(false);
}
