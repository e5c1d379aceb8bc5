/*
 * Writes a uniquely named messages file in the system's temporary directory and makes the message
 * library load it; the destructor clears the setting, reloads and deletes the file.
 */
#include "support/TemporaryMessages.h"

#include <unistd.h>

#include <fstream>

#include <gtest/gtest.h>

#include "platform/host/Settings.h"
#include "platform/siblings/ErrMsgEntry.h"

namespace bw::test {

TemporaryMessages::TemporaryMessages(const std::string& contents) {
  static int serial = 0;
  // The process ID keeps parallel test processes apart, the serial keeps instances within one
  // process apart.
  path_ = std::filesystem::temp_directory_path() /
          ("bw_messages_" + std::to_string(::getpid()) + "_" + std::to_string(++serial) + ".tsv");
  std::ofstream out(path_, std::ios::binary | std::ios::trunc);
  out << contents;
  out.close();
  // Checked after close(), which flushes, so a late write error is caught too.
  if (!out) ADD_FAILURE() << "Cannot write " << path_;
  setSetting("MessagesFile", path_.string());
  CErrMsgEntry::reloadMessages();
}

TemporaryMessages::~TemporaryMessages() {
  clearSetting("MessagesFile");
  CErrMsgEntry::reloadMessages();
  std::error_code ignored;
  std::filesystem::remove(path_, ignored);
}

}  // namespace bw::test
