#pragma once
// The message library: the type word, visibility and text of each message number, read
// from a tab-separated file (number, type, visibility, text with %1..%4 placeholders, after
// one header line). The file is the setting "MessagesFile", else the copy installed with the
// library (share/batchwright/messages.tsv beside the library's or the program's directory),
// else db/messages.tsv of the source tree. It is read once per process, on the first lookup;
// a missing file or a line
// that does not parse leaves those numbers unknown, which the lookups answer as below.

#include <string>

#include "foundation/IErrMsgEntry.h"

namespace bw {

class CErrMsgEntry : public IErrMsgEntry {
 public:
  // The type word ("Error", "Warning", "Default", "Note") and the format text; false, with
  // both texts unchanged, for an unknown number.
  bool getErrorMessage(long messageID, std::string& typeText, std::string& formatText) const override;
  // The type word; "" for an unknown number.
  std::string getMessageType(long messageID) const;
  // Whether the message is shown to the user: an empty visibility column means shown, "0",
  // "No" or "False" hidden. An unknown number is shown, so that it is not lost.
  bool errMsgVisable(long messageID) const override;

  // Forgets the texts read, so the next lookup reads the file again (after a settings change).
  static void reloadMessages();
};

}  // namespace bw
