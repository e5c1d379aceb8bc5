#pragma once
// Points the message library at a messages file written for one test, and back at the
// default file afterwards.

#include <filesystem>
#include <string>

namespace bw::test {

class TemporaryMessages {
 public:
  // Writes `contents` byte for byte as the messages file.
  explicit TemporaryMessages(const std::string& contents);
  ~TemporaryMessages();
  TemporaryMessages(const TemporaryMessages&) = delete;
  TemporaryMessages& operator=(const TemporaryMessages&) = delete;

  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace bw::test
