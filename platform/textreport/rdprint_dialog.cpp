#include "platform/textreport/rdprint_detail.h"
#include "platform/vcl/dialogs.h"

namespace kelda::rdprint_detail {

void ShowErrorBox(const std::string& message) {
  MessageDlg(message, mtError, {mbOK});
}

} // namespace kelda::rdprint_detail
