// The plan's user-defined simulation sequence: its file beside the project database, and
// the queries the plan reader and driver make on the records read from it.

#include <charconv>
#include <cstdint>
#include <fstream>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "database/DatabaseLocator.h"
#include "engine/Simulation.h"
#include "foundation/TextHelpers.h"
#include "platform/host/MessageSink.h"

namespace bw {

namespace {

// The user is told the file the plan's sequence is read from and what it holds.
constexpr char kSequenceFileHolds[] =
    ": write the sequence there, one record a line of seven comma-separated whole numbers (own batch, simulated "
    "batch, step, simulating step, own unit procedure, placement unit procedure, operation), or simulate the plan "
    "in its own order.";

// The plan name becomes part of a path: it must stay one file name in the project's
// directory.
bool isPlainFileNamePart(const std::string& name) {
  if (name.empty() || name == "." || name == "..") return false;
  return name.find_first_of(std::string_view("/\\\0", 3)) == std::string::npos;
}

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

// One decimal integer after optional white space, as the host writes them; nothing when
// the text has none there or the value does not fit 32 bits.
std::optional<std::int32_t> scanInteger(std::string_view line, std::size_t& at) {
  while (at < line.size() && isBlank(line[at])) ++at;
  std::size_t begin = at;
  if (begin < line.size() && line[begin] == '+') ++begin;
  long long value = 0;
  const auto [end, error] = std::from_chars(line.data() + begin, line.data() + line.size(), value);
  if (error != std::errc() || value < std::numeric_limits<std::int32_t>::min() ||
      value > std::numeric_limits<std::int32_t>::max())
    return std::nullopt;
  at = static_cast<std::size_t>(end - line.data());
  return static_cast<std::int32_t>(value);
}

// Seven integers separated by commas; whatever follows the seventh (its comma and a label)
// is ignored.
std::optional<UserSequenceRecord> parseSequenceLine(std::string_view line) {
  std::int32_t values[7] = {};
  std::size_t at = 0;
  for (int i = 0; i < 7; ++i) {
    const std::optional<std::int32_t> value = scanInteger(line, at);
    if (!value) return std::nullopt;
    values[i] = *value;
    if (i == 6) break;
    if (at >= line.size() || line[at] != ',') return std::nullopt;
    ++at;
  }
  return UserSequenceRecord{values[0], values[1], values[2], values[3], values[4], values[5], values[6]};
}

}  // namespace

std::string Simulation::getUserSequenceFileName(const std::string& planName, long planId) {
  if (!isPlainFileNamePart(planName)) return {};
  return getDirectoryOfPath(getDBPath()) + planName + "_User_Sim_Def_" + std::to_string(planId) + ".TXT";
}

bool Simulation::readUserSequenceFile(long planId, const std::string& planName) {
  const std::string path = getUserSequenceFileName(planName, planId);
  std::ifstream file;
  if (!path.empty()) file.open(path, std::ios::binary);
  if (path.empty()) {
    showMessage("The plan's name \"" + escapeControls(planName) +
                "\" cannot name its user-defined simulation sequence file, which lies beside the project "
                "database as <plan name>_User_Sim_Def_" + std::to_string(planId) + ".TXT" + kSequenceFileHolds);
    return false;
  }
  if (!file) {
    showMessage("The plan's user-defined simulation sequence file " + path + " is not there or cannot be read" +
                kSequenceFileHolds);
    return false;
  }
  userSequence_.clear();
  // Line by line: a line that ends right after its last comma keeps the next line's record.
  std::string line;
  while (std::getline(file, line)) {
    if (std::optional<UserSequenceRecord> record = parseSequenceLine(line)) userSequence_.push_back(*record);
  }
  return true;
}

void Simulation::copyUnitProcedureRun(std::vector<UserSequenceRecord>& out,
                                      const std::vector<UserSequenceRecord>& records, long unitProcedureId,
                                      int first) {
  if (first < 0) return;
  for (std::size_t i = static_cast<std::size_t>(first); i < records.size(); ++i) {
    if (records[i].placementUnitProcedureId != unitProcedureId) break;
    out.push_back(records[i]);
  }
}

void Simulation::selectBatchRecords(std::vector<UserSequenceRecord>& out, int batch) const {
  for (const UserSequenceRecord& record : userSequence_)
    if (record.simulatedBatch == batch) out.push_back(record);
  // A batch that opens with another batch's operation places it under its own unit
  // procedure: the batch has no unit procedure of its own open yet.
  if (!out.empty() && out.front().ownBatch != out.front().simulatedBatch)
    out.front().placementUnitProcedureId = out.front().ownUnitProcedureId;
  std::vector<UnitProcedureRun> runs;
  findUnitProcedureRuns(runs, out);
  mergeRepeatedUnitProcedureRuns(runs, out);
}

void Simulation::findUnitProcedureRuns(std::vector<UnitProcedureRun>& runs,
                                       const std::vector<UserSequenceRecord>& records) {
  long previous = 0;
  for (std::size_t i = 0; i < records.size(); ++i) {
    if (records[i].placementUnitProcedureId != previous)
      runs.push_back({records[i].placementUnitProcedureId, static_cast<int>(i)});
    previous = records[i].placementUnitProcedureId;
  }
}

void Simulation::mergeRepeatedUnitProcedureRuns(std::vector<UnitProcedureRun>& runs,
                                                std::vector<UserSequenceRecord>& records) {
  for (std::size_t i = 0; i < runs.size(); ++i) {
    // Each pass removes a run or moves on, so the walk ends.
    for (std::size_t j = i + 1; j < runs.size();) {
      if (runs[j].unitProcedureId != runs[i].unitProcedureId) {
        ++j;
        continue;
      }
      const long joined = runs[j - 1].unitProcedureId;
      for (std::size_t k = static_cast<std::size_t>(runs[j].first);
           k < records.size() && records[k].placementUnitProcedureId == runs[j].unitProcedureId; ++k)
        records[k].placementUnitProcedureId = static_cast<std::int32_t>(joined);
      runs.erase(runs.begin() + static_cast<std::ptrdiff_t>(j));
    }
  }
}

bool Simulation::findLastSequenceRecordOfBatch(int batch, long* stepID, long* operationID) const {
  for (auto record = userSequence_.rbegin(); record != userSequence_.rend(); ++record) {
    if (record->ownBatch != batch) continue;
    if (stepID) *stepID = record->stepId;
    if (operationID) *operationID = record->operationId;
    return true;
  }
  if (stepID) *stepID = 0;
  if (operationID) *operationID = 0;
  return false;
}

}  // namespace bw
