#pragma once
// The message library as formatErrorMessage and the run's message routing ask it: a
// number's type word, format text and visibility.
// The library itself lives in a higher layer and installs itself here when it loads.

#include <string>

namespace bw {

class IErrMsgEntry {
 public:
  virtual ~IErrMsgEntry() = default;
  // Fills the type word ("Error", "Warning", "Default", "Note") and the format text of a
  // message number, whose placeholders are %1..%4; false (texts untouched) when unknown.
  virtual bool getErrorMessage(long messageID, std::string& typeText, std::string& formatText) const = 0;
  // Whether the message is shown to the user (an unknown number is).
  virtual bool errMsgVisable(long messageID) const = 0;
};

// Installs the library that message numbers are looked up in and returns the one it
// replaces. The library is not owned; null leaves every number unknown.
const IErrMsgEntry* setErrorMessageLibrary(const IErrMsgEntry* library);
const IErrMsgEntry* getErrorMessageLibrary();

}  // namespace bw
