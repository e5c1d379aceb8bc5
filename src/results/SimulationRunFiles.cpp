// The run's text files and its results-database file: names, opening, closing, the copy of
// the template at a run's start and the move next to the original project at its end.

#include <filesystem>
#include <string>
#include <system_error>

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
#include "foundation/RunFiles.h"
#include "foundation/TextHelpers.h"
#include "platform/host/MessageSink.h"
#include "platform/material/Material.h"
#include "results/ReportBanner.h"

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

// Copies `from` over `to` and makes the copy writable; on failure the two messages, the
// second with the system's reason.
bool copyResultsFile(const fs::path& from, const fs::path& to) {
  std::error_code error;
  removeJournals(to);
  fs::copy_file(from, to, fs::copy_options::overwrite_existing, error);
  if (!error) fs::permissions(to, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add, error);
  if (!error) return true;
  showMessage(kCannotCreateResults);
  showMessage(error.message());
  return false;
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

}  // namespace

std::string Simulation::getRunFileBaseName(const std::string& kind, long id) {
  for (const KindPrefix& entry : kPrefixes)
    if (equalsIgnoreCase(kind, entry.kind)) return entry.prefix + std::to_string(id);
  return std::to_string(id);
}

Utf16TextStream* Simulation::openRunFile(RunFile file, const fs::path& path) { return bw::openRunFile(file, path); }

bool Simulation::openLogFiles(const std::string& kind, long id) {
  openRunFile(RunFile::SEQ, runFilePath(kind, id, "SEQ"));
  openRunFile(RunFile::LOG, runFilePath(kind, id, "LOG"));
  openRunFile(RunFile::DBG, runFilePath(kind, id, "DBG"));
  openRunFile(RunFile::ADG, runFilePath(kind, id, "ADG"));
  return true;
}

bool Simulation::openResultFiles(const std::string& kind, long id) {
  const std::string directory = runFileDirectory();
  openRunFile(RunFile::TIM, runFilePath(kind, id, "TIM"));
  openRunFile(RunFile::STR, runFilePath(kind, id, "STR"));
  openRunFile(RunFile::CON, runFilePath(kind, id, "CON"));
  openRunFile(RunFile::MAT, runFilePath(kind, id, "MAT"));
  openRunFile(RunFile::EQP, runFilePath(kind, id, "EQP"));
  openRunFile(RunFile::CMP, runFilePath(kind, id, "CMP"));
  openRunFile(RunFile::DATA1, directory + "DATA1.TXT");
  openRunFile(RunFile::DATA2, directory + "DATA2.TXT");
  openRunFile(RunFile::UTL, runFilePath(kind, id, "UTL"));
  openRunFile(RunFile::AIR, runFilePath(kind, id, "AIR"));
  openRunFile(RunFile::RXN, runFilePath(kind, id, "RXN"));
  return true;
}

bool Simulation::openDesignFiles(const std::string& kind, long id) {
  openRunFile(RunFile::DES, runFilePath(kind, id, "DES"));
  openRunFile(RunFile::DSU, runFilePath(kind, id, "DSU"));
  return true;
}

bool Simulation::createResultsDatabase(const std::string& kind, long id) {
  const fs::path target = getDirectoryOfPath(getProjectPath()) + getRunFileBaseName(kind, id) + ".MDB";
  setResultsDatabasePath(target);
  releaseResultsDatabase();
  return copyResultsFile(getResultsDBPath(), target);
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
}

bool Simulation::moveResultsDatabase() {
  const fs::path source = getResultsDatabasePath();
  if (source.empty()) return true;
  releaseResultsDatabase();
  const fs::path target = runFileDirectory() + source.stem().string() + ".MDB";
  if (sameFile(source, target)) return true;
  if (!copyResultsFile(source, target)) return false;
  std::error_code error;
  fs::remove(source, error);
  if (error) showMessage("Cannot remove the working copy " + source.string() + ": " + error.message());
  removeJournals(source);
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
