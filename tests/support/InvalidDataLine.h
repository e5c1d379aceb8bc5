#pragma once
// The sequence file's end after an operation with invalid data: its line ends
// "...invalid data" and the error the run counts follows, naming the operation.

#include <regex>
#include <string>

namespace bw::test {

inline bool endsWithInvalidData(const std::string& sequence) {
  static const std::regex end("\\.\\.\\.invalid data\\r\\n(\\t\\t\\t  Error: Operation [^\\r]*\\r\\n)+$");
  return std::regex_search(sequence, end);
}

}  // namespace bw::test
