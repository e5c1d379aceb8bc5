// The run's text files and its results-database file: names, opening, closing, the copy of
// the template at a run's start, and at its end the renames that publish them (or the
// removal of what a failed run wrote) and the move next to the original project.

#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "database/DatabaseLocator.h"
#include "database/EquipmentScheduleSet.h"
#include "database/RCurveTableSet.h"
#include "database/REqContentsDetailSet.h"
#include "database/REquipmentContentsSet.h"
#include "database/REquipmentScheduleSet.h"
#include "database/RLaborSummarySet.h"
#include "database/RMiscellaneousCostsSet.h"
#include "database/ROperationDetailSet.h"
#include "database/RPackagingMaterialSummarySet.h"
#include "database/RPlotTableSet.h"
#include "database/RPowerSummarySet.h"
#include "database/RStreamSummarySet.h"
#include "database/ResultsDatabase.h"
#include "database/RxyTableSet.h"
#include "engine/Simulation.h"
#include "foundation/PlacementProbe.h"
#include "foundation/RunFiles.h"
#include "foundation/TextHelpers.h"
#include "platform/dao/FailureLog.h"
#include "platform/dao/WriteGuard.h"
#include "platform/host/MessageSink.h"
#include "platform/host/TemporaryFiles.h"
#include "platform/material/Material.h"
#include "results/ReportBanner.h"
#include "results/ResultsWriting.h"

namespace bw {

namespace fs = std::filesystem;

namespace {

constexpr char kCannotCreateResults[] =
    "Vantrel was unable to create the results database file. Please ensure that you have enough disk space, or that "
    "you do not have the file open in MS Access.";

struct KindPrefix {
  const char* kind;
  const char* prefix;
};
constexpr KindPrefix kPrefixes[] = {
    {"step", "VNSTEP_"}, {"plan", "VNPLAN_"}, {"des", "VNDES_"}, {"process", "VNPROC_"}};

// The directory part of the original project directory (up to its last separator), where
// every run text file lies.
std::string runFileDirectory() { return getDirectoryOfPath(getOriginalProjectDirectory()); }

fs::path runFilePath(const std::string& kind, long id, const char* extension) {
  return runFileDirectory() + Simulation::getRunFileBaseName(kind, id) + "." + extension;
}

// SQLite keeps a database's journal beside it; one left by an earlier file of that name
// must not be replayed into the new one.
void removeJournals(const fs::path& database) {
  std::error_code ignored;
  fs::remove(database.string() + "-wal", ignored);
  fs::remove(database.string() + "-shm", ignored);
  fs::remove(database.string() + "-journal", ignored);
}

// A failure of a results file: shown, and noted with the data-access failures so that the
// run and its host can name it.
void reportFileFailure(const std::string& description, const fs::path& file, const std::string& reason) {
  showMessage(description);
  dao::FailureLog::note({file.string(), reason, description});
}

// Copies `from` over `to` and makes the copy writable; on failure the two messages, the
// second naming the files and the system's reason.
bool copyResultsFile(const fs::path& from, const fs::path& to) {
  std::error_code error;
  // Made by the call (or kept as it was): a failed call does not leave it.
  if (!dao::WriteGuard::keepBeforeChange(to.string())) {
    const std::string reason = dao::WriteGuard::keepFailure();
    reportFileFailure("Cannot write " + to.string() + ": " + reason, to, reason);
    return false;
  }
  removeJournals(to);
  fs::copy_file(from, to, fs::copy_options::overwrite_existing, error);
  if (!error) fs::permissions(to, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add, error);
  if (!error) return true;
  showMessage(kCannotCreateResults);
  std::error_code ignored;
  reportFileFailure("Cannot copy " + from.string() + " to " + to.string() + ": " + error.message(),
                    fs::exists(from, ignored) ? to : from, error.message());
  return false;
}

fs::path temporaryOf(const fs::path& finalPath) { return finalPath.string() + Simulation::kTemporarySuffix; }

fs::path finalOf(const fs::path& temporary) {
  const std::string name = temporary.string();
  const std::size_t suffix = std::char_traits<char>::length(Simulation::kTemporarySuffix);
  return name.size() > suffix ? fs::path(name.substr(0, name.size() - suffix)) : temporary;
}

bool isTemporary(const fs::path& path) {
  return path.string().ends_with(Simulation::kTemporarySuffix);
}

// Rename is atomic within one file system: the final name holds the old file or the new.
bool renameInto(const fs::path& temporary, const fs::path& finalPath) {
  std::error_code error;
  if (!fs::is_regular_file(temporary, error)) {
    reportFileFailure("Cannot write " + finalPath.string() + ": it was not written in full", finalPath,
                      "it was not written in full");
    return false;
  }
  // The file it replaces stays beside it until the call is done (WriteGuard.h).
  if (!dao::WriteGuard::keepBeforeChange(finalPath.string())) {
    const std::string reason = dao::WriteGuard::keepFailure();
    reportFileFailure("Cannot write " + finalPath.string() + ": " + reason, finalPath, reason);
    return false;
  }
  fs::rename(temporary, finalPath, error);
  if (!error) {
    notePlacement(finalPath.string());
    return true;
  }
  reportFileFailure("Cannot write " + finalPath.string() + ": " + error.message(), finalPath, error.message());
  return false;
}

void removeFile(const fs::path& path) {
  std::error_code ignored;
  fs::remove(path, ignored);
}

// The holder and the shared sets are let go of before a results file is replaced or
// moved: a file is never copied beneath an open connection, and a new run never writes
// through a holder left open by an earlier call.
void releaseResultsDatabase() {
  Simulation::destroyResultsSets();
  ResultsDatabase::Destroy();
}

bool sameFile(const fs::path& a, const fs::path& b) {
  std::error_code error;
  if (fs::equivalent(a, b, error)) return true;
  const fs::path first = fs::absolute(a, error);
  if (error) return false;
  const fs::path second = fs::absolute(b, error);
  return !error && first.lexically_normal() == second.lexically_normal();
}

// Puts the closed results file `source` at `target`: renamed within one directory, else
// copied beside the target first and renamed there (another directory may be another file
// system). The source is removed once the target is in place; on failure it stays.
bool placeResultsFile(const fs::path& source, const fs::path& target) {
  if (sameFile(source.parent_path(), target.parent_path())) {
    if (!renameInto(source, target)) return false;
  } else {
    const fs::path beside = temporaryOf(target);
    keepTemporaryFile(beside, true);
    const bool placed = copyResultsFile(source, beside) && renameInto(beside, target);
    removeJournals(beside);
    removeFile(beside);
    forgetTemporaryFile(beside);
    if (!placed) return false;
    removeFile(source);
  }
  removeJournals(source);
  return true;
}

}  // namespace

std::string Simulation::getRunFileBaseName(const std::string& kind, long id) {
  for (const KindPrefix& entry : kPrefixes)
    if (equalsIgnoreCase(kind, entry.kind)) return entry.prefix + std::to_string(id);
  return std::to_string(id);
}

Utf16TextStream* Simulation::openRunFile(RunFile file, const fs::path& path) { return bw::openRunFile(file, path); }

void Simulation::openStaged(RunFile file, const fs::path& finalPath) {
  const fs::path temporary = temporaryOf(finalPath);
  // A slot opened again within the run (a later call before the clean-up) keeps one entry.
  if (std::find(stagedOutputs_.begin(), stagedOutputs_.end(), temporary) == stagedOutputs_.end())
    stagedOutputs_.push_back(temporary);
  keepTemporaryFile(temporary);
  openRunFile(file, temporary);
}

bool Simulation::openLogFiles(const std::string& kind, long id) {
  openStaged(RunFile::SEQ, runFilePath(kind, id, "SEQ"));
  openStaged(RunFile::LOG, runFilePath(kind, id, "LOG"));
  openStaged(RunFile::DBG, runFilePath(kind, id, "DBG"));
  openStaged(RunFile::ADG, runFilePath(kind, id, "ADG"));
  return true;
}

bool Simulation::openResultFiles(const std::string& kind, long id, bool stepReports) {
  const std::string directory = runFileDirectory();
  openStaged(RunFile::TIM, runFilePath(kind, id, "TIM"));
  openStaged(RunFile::STR, runFilePath(kind, id, "STR"));
  openStaged(RunFile::CON, runFilePath(kind, id, "CON"));
  if (stepReports) {
    openStaged(RunFile::MAT, runFilePath(kind, id, "MAT"));
    openStaged(RunFile::EQP, runFilePath(kind, id, "EQP"));
    openStaged(RunFile::CMP, runFilePath(kind, id, "CMP"));
  }
  openStaged(RunFile::DATA1, directory + "DATA1.TXT");
  openStaged(RunFile::DATA2, directory + "DATA2.TXT");
  openStaged(RunFile::UTL, runFilePath(kind, id, "UTL"));
  openStaged(RunFile::AIR, runFilePath(kind, id, "AIR"));
  if (stepReports) openStaged(RunFile::RXN, runFilePath(kind, id, "RXN"));
  return true;
}

bool Simulation::openDesignFiles(const std::string& kind, long id) {
  openStaged(RunFile::DES, runFilePath(kind, id, "DES"));
  openStaged(RunFile::DSU, runFilePath(kind, id, "DSU"));
  return true;
}

bool Simulation::createResultsDatabase(const std::string& kind, long id) {
  const fs::path target = temporaryOf(getDirectoryOfPath(getProjectPath()) + getRunFileBaseName(kind, id) + ".MDB");
  setResultsDatabasePath(target);
  releaseResultsDatabase();
  keepTemporaryFile(target, true);
  return copyResultsFile(getResultsDBPath(), target);
}

void Simulation::removeStaleRunOutputs() {
  for (const std::string& directory : {getDirectoryOfPath(getProjectPath()), runFileDirectory()}) {
    std::error_code error;
    fs::directory_iterator entries(directory.empty() ? fs::path(".") : fs::path(directory), error);
    if (error) continue;
    std::vector<fs::path> stale;
    for (const fs::directory_entry& entry : entries) {
      const fs::path& path = entry.path();
      if (isTemporary(path) && entry.is_regular_file(error)) stale.push_back(path);
    }
    for (const fs::path& path : stale) {
      for (const char* side : {"-wal", "-shm", "-journal", ""})
        if (!dao::WriteGuard::keepBeforeChange(path.string() + side)) return;
      removeJournals(path);
      removeFile(path);
    }
  }
}

std::vector<fs::path> Simulation::runOutputTargets(bool toOriginalProject) const {
  std::vector<fs::path> targets;
  const fs::path results = getResultsDatabasePath();
  if (isTemporary(results)) targets.push_back(resultsTarget(results, toOriginalProject));
  for (const fs::path& temporary : stagedOutputs_) targets.push_back(finalOf(temporary));
  return targets;
}

fs::path Simulation::resultsTarget(const fs::path& results, bool toOriginalProject) {
  const fs::path target = finalOf(results);
  return toOriginalProject ? fs::path(runFileDirectory() + target.filename().string()) : target;
}

bool Simulation::canPublishRunOutputs(bool toOriginalProject) const {
  for (const fs::path& target : runOutputTargets(toOriginalProject)) {
    std::error_code error;
    const fs::file_status status = fs::symlink_status(target, error);
    if (status.type() == fs::file_type::not_found || status.type() == fs::file_type::regular) continue;
    // The system's own words, as a rename in its place would give them.
    const std::string reason = error ? error.message()
                               : status.type() == fs::file_type::directory
                                   ? std::make_error_code(std::errc::is_a_directory).message()
                                   : "it is not a file";
    reportFileFailure("Cannot write " + target.string() + ": " + reason, target, reason);
    return false;
  }
  return true;
}

bool Simulation::publishRunOutputs(bool toOriginalProject) {
  // Nothing is put in place unless every file can be: a name taken by a directory, say, would
  // otherwise stop the renames half way.
  bool published = canPublishRunOutputs(toOriginalProject);
  const fs::path results = getResultsDatabasePath();
  if (published && isTemporary(results)) {
    releaseResultsDatabase();
    const fs::path target = resultsTarget(results, toOriginalProject);
    published = placeResultsFile(results, target);
    if (published) setResultsDatabasePath(target);
    // What could not be placed stays for the discard that follows a failure.
    if (published) forgetTemporaryFile(results);
  }
  for (const fs::path& temporary : stagedOutputs_) {
    published = published && renameInto(temporary, finalOf(temporary));
    removeFile(temporary);
    forgetTemporaryFile(temporary);
  }
  stagedOutputs_.clear();
  return published;
}

void Simulation::discardRunOutputs() {
  for (const fs::path& temporary : stagedOutputs_) {
    removeFile(temporary);
    forgetTemporaryFile(temporary);
  }
  stagedOutputs_.clear();
  const fs::path results = getResultsDatabasePath();
  if (!isTemporary(results)) return;
  releaseResultsDatabase();
  removeJournals(results);
  removeFile(results);
  forgetTemporaryFile(results);
  setResultsDatabasePath(finalOf(results));
}

void Simulation::closeRunFiles() { bw::closeRunFiles(); }

void Simulation::destroyResultsSets() {
  CRStreamSummarySet::Destroy();
  CREquipmentContentsSet::Destroy();
  CREquipmentScheduleSet::Destroy();
  CRxyTableSet::Destroy();
  CRPlotTableSet::Destroy();
  CRCurveTableSet::Destroy();
  CROperationDetailSet::Destroy();
  CRLaborSummarySet::Destroy();
  CRMiscellaneousCostsSet::Destroy();
  CRPowerSummarySet::Destroy();
  CRPackagingMaterialSummarySet::Destroy();
  CREqContentsDetailSet::Destroy();
  CEquipmentScheduleSet::Destroy();
  Material::releaseCompositionSets();
  results_writing::closeCopySources();
}

bool Simulation::moveResultsDatabase() {
  const fs::path source = getResultsDatabasePath();
  if (source.empty()) return true;
  releaseResultsDatabase();
  const fs::path finalName = isTemporary(source) ? finalOf(source) : source;
  const fs::path target = runFileDirectory() + finalName.filename().string();
  if (!isTemporary(source) && sameFile(source, target)) return true;
  if (!placeResultsFile(source, target)) return false;
  setResultsDatabasePath(target);
  return true;
}

void Simulation::writeAirEmissionDiagnosticHeader() { writeReportBanner(ReportBanner::AirEmissionDiagnostics); }
void Simulation::writeStreamResultsHeader() { writeReportBanner(ReportBanner::Streams); }
void Simulation::writeUtilityStreamResultsHeader() { writeReportBanner(ReportBanner::UtilityStreams); }
void Simulation::writeAirEmissionStreamHeader() { writeReportBanner(ReportBanner::AirEmissionStreams); }
void Simulation::writeVesselContentsHeader() { writeReportBanner(ReportBanner::VesselContents); }
void Simulation::writeComponentPropertiesHeader() { writeReportBanner(ReportBanner::ComponentProperties); }

}  // namespace bw
