/*
 * Writes a run's id lists to a text file in the project directory and later deletes the files so
 * written. Each successful write records its path under the project name in a map shared by the
 * whole process, and DeleteFiles works from that record, so it needs no object.
 */
#include "platform/siblings/VelloricApp.h"

#include <fstream>
#include <map>
#include <system_error>
#include <vector>

#include "platform/host/DBConnectionMngr.h"
#include "platform/dao/WriteGuard.h"

namespace bw {

namespace {

// Files written per project name, so that the clean-up at the end of a run touches no
// other file.
std::map<std::string, std::set<std::filesystem::path>>& writtenFiles() {
  static std::map<std::string, std::set<std::filesystem::path>> files;
  return files;
}

template <class List>
void writeList(std::ofstream& out, const char* heading, const List& values) {
  // Ids 4 and 9 under "StepIDs" give the lines "StepIDs 2", "4" and "9"; an empty list gives just
  // "StepIDs 0".
  out << heading << ' ' << values.size() << '\n';
  for (const auto& value : values) out << value << '\n';
}

std::vector<long> toVector(const Array<long>& ids) { return {ids.begin(), ids.end()}; }

}  // namespace

bool CVelloricApp::writeVelloricInputFile(const std::set<int>& models, const Array<long>& materialIds,
                                          const Array<long>& stepIds, const Array<long>& operationIds,
                                          const Array<long>& listedIds) {
  CDBConnectionMngr* manager = CDBConnectionMngr::Instance();
  const std::string directory = manager->GetProjectDirectory();
  if (directory.empty()) return false;
  const std::filesystem::path path = std::filesystem::path(directory) / kInputFileName;
  // The guard has to come before the stream is opened, because trunc wipes an existing file at
  // once.
  if (!dao::WriteGuard::keepBeforeChange(path.string())) return false;
  {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    writeList(out, "ActivityCoefficientModels", models);
    writeList(out, "MaterialIDs", toVector(materialIds));
    writeList(out, "StepIDs", toVector(stepIds));
    writeList(out, "OperationIDs", toVector(operationIds));
    writeList(out, "ListedIDs", toVector(listedIds));
    // Flushing pushes buffered text out now, so that a write error shows in the stream state
    // tested next.
    out.flush();
    if (!out) return false;
  }
  inputFile_ = path;
  writtenFiles()[manager->GetProjectName()].insert(path);
  return true;
}

void CVelloricApp::DeleteFiles(const std::string& projectName) {
  auto found = writtenFiles().find(projectName);
  if (found == writtenFiles().end()) return;
  for (const std::filesystem::path& path : found->second) {
    // The error_code overload reports failure instead of throwing, so one file that cannot be
    // removed does not stop the rest.
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
  }
  writtenFiles().erase(found);
}

}  // namespace bw
