#pragma once
// The property-system driver as the engine uses it. The property system itself is not
// installed here: the driver says so, yet still writes the input file a run hands it, so
// that what a run would pass on can be checked. It deletes only files it wrote itself.

#include <filesystem>
#include <set>
#include <string>

#include "foundation/Array.h"

namespace bw {

class CVelloricApp {
 public:
  // The input file's name in the project database's directory.
  static constexpr char kInputFileName[] = "property_system_input.txt";

  // 1 when the property system is installed; never here.
  int IsVelloricInstalled() const { return 0; }

  // Writes the five lists in full, in this order, each as a heading line with its count
  // followed by one value per line: activity-coefficient models, material ids, and the
  // step, operation and listed ids of the air-emission records (these three run in
  // parallel). The file lies beside the project database and is remembered under the
  // project's name for DeleteFiles. False when there is no project directory or the file
  // cannot be written.
  bool writeVelloricInputFile(const std::set<int>& models, const Array<long>& materialIds,
                              const Array<long>& stepIds, const Array<long>& operationIds,
                              const Array<long>& listedIds);

  // The path of the last file this object wrote ("" when none).
  const std::filesystem::path& getInputFilePath() const { return inputFile_; }

  // Removes the files the driver wrote for the project, and only those; nothing is found
  // by pattern, so files of the same name that it did not write stay.
  static void DeleteFiles(const std::string& projectName);

 private:
  std::filesystem::path inputFile_;
};

}  // namespace bw
