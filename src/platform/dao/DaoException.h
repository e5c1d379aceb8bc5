#pragma once
// The one error the data-access layer throws. Its description names what failed, the file
// and the table or query, so that a caller can show it to the user as it stands. Every
// exception made is also noted in the FailureLog, so that a failure a caller turned into a
// default value is not lost to the run.

#include <stdexcept>
#include <string>

#include "platform/dao/FailureLog.h"

namespace bw::dao {

class DaoException : public std::runtime_error {
 public:
  // `code` is SQLite's extended result code, or 0 for errors of this layer itself.
  explicit DaoException(const std::string& description, int code = 0)
      : DaoException(description, code, std::string(), std::string()) {}
  // With the database file and the reason alone (SQLite's message, or this layer's).
  DaoException(const std::string& description, int code, std::string file, std::string reason)
      : std::runtime_error(description), code_(code), file_(std::move(file)), reason_(std::move(reason)) {
    FailureLog::note({file_, reason_, description, code_});
  }

  std::string description() const { return what(); }
  int code() const { return code_; }
  // "" when the failure concerns no one file.
  const std::string& file() const { return file_; }
  // "" when only the description says it.
  const std::string& reason() const { return reason_; }

 private:
  int code_;
  std::string file_;
  std::string reason_;
};

}  // namespace bw::dao
