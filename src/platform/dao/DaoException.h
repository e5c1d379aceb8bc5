#pragma once
// The one error the data-access layer throws. Its description names what failed, the file
// and the table or query, so that a caller can show it to the user as it stands.

#include <stdexcept>
#include <string>

namespace bw::dao {

class DaoException : public std::runtime_error {
 public:
  // `code` is SQLite's extended result code, or 0 for errors of this layer itself.
  explicit DaoException(const std::string& description, int code = 0)
      : std::runtime_error(description), code_(code) {}

  std::string description() const { return what(); }
  int code() const { return code_; }

 private:
  int code_;
};

}  // namespace bw::dao
