#pragma once
// A fresh folder under the system's temporary directory for one benchmark's files,
// removed with all it holds.

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace bw::bench {

class Folder {
 public:
  Folder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "bw-bench-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) std::abort();
    path = pattern;
  }
  ~Folder() { std::filesystem::remove_all(path); }
  Folder(const Folder&) = delete;
  Folder& operator=(const Folder&) = delete;
  std::string path;
};

}  // namespace bw::bench
