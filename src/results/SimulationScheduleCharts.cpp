// The RES and OPS schedule chart files of a run, one pair per facility: the date, the
// facility and the steps in OPS, then the facility's resource lines (RES) and its units'
// bars (OPS).

#include <iomanip>
#include <locale>
#include <sstream>
#include <string>
#include <vector>

#include "database/DatabaseLocator.h"
#include "engine/Simulation.h"
#include "foundation/RunFiles.h"
#include "foundation/TextDumpFields.h"
#include "foundation/TextHelpers.h"
#include "foundation/Utf16TextStream.h"
#include "recipe/Facility.h"
#include "recipe/Step.h"
#include "results/ResultsWriting.h"

namespace bw {

using results_writing::stepAt;

namespace {

// "%m/%d/%Y %H:%M" in the classic locale: the process locale is never touched.
std::string chartDate(const std::tm& time) {
  std::ostringstream text;
  text.imbue(std::locale::classic());
  // put_time prints the fields as they stand, with tm_mon counted from 0 and tm_year from 1900:
  // tm_mon 2, tm_mday 5, tm_year 124, 14:07 gives 03/05/2024 14:07.
  text << std::put_time(&time, "%m/%d/%Y %H:%M");
  return text.str();
}

}  // namespace

// Both files are opened under temporary names through openStaged and get their final names only
// when the run is published. The RES and OPS slots are shared by all facilities of a run, so one
// facility's pair is written in full before the next call opens them again.
void Simulation::writeChartFiles(const std::string& baseName, Facility& facility, const std::vector<Step*>& steps,
                                 const std::tm& runStart) {
  const std::string directory = getDirectoryOfPath(getOriginalProjectDirectory());
  openStaged(RunFile::RES, directory + baseName + ".RES");
  openStaged(RunFile::OPS, directory + baseName + ".OPS");
  Utf16TextStream* res = getRunFile(RunFile::RES);
  Utf16TextStream* ops = getRunFile(RunFile::OPS);
  if (!res || !ops) return;
  *ops << chartQuoted(chartDate(runStart)) << "\r\n" << chartQuoted(facility.getName()) << "\r\n";
  // The whole list is written for each facility, whether or not the step uses it. These lines must
  // precede the facility's bars in OPS.
  for (const Step* step : steps)
    *ops << std::to_string(step->getId()) << ", "
         << chartQuoted(step->getName() + " (" + step->getVersionName() + ")") << ", "
         << chartQuoted(getStepDBPath(static_cast<unsigned long>(step->getId()))) << "\r\n";
  facility.writeScheduleChart(*res, *ops);
}

void Simulation::writeStepScheduleChartFiles(const std::tm& runStart) {
  Step* step = stepAt(*this, 0);
  auto* facility = dynamic_cast<Facility*>(getFacility(0));
  // The cast also yields null for a facility of another class; either way no file is opened or
  // staged.
  if (!step || !facility) return;
  writeChartFiles(getRunFileBaseName("step", step->getId()), *facility, {step}, runStart);
}

void Simulation::writePlanChartFiles(const std::string& kind, long id, const std::tm& runStart) {
  std::vector<Step*> steps;
  for (int i = 0; i < getStepCount(); ++i)
    if (Step* step = stepAt(*this, i)) steps.push_back(step);
  // A run without steps leaves no chart files, since nothing has been staged yet.
  if (steps.empty()) return;
  // The facility's id keeps the pairs apart: plan 7 with facility 3 gives VNPLAN_7_3.RES and
  // VNPLAN_7_3.OPS.
  for (int i = 0; i < getFacilityCount(); ++i)
    if (auto* facility = dynamic_cast<Facility*>(getFacility(i)))
      writeChartFiles(getRunFileBaseName(kind, id) + "_" + std::to_string(facility->getId()), *facility, steps,
                      runStart);
}

void Simulation::writePlanScheduleChartFiles(const std::tm& runStart, long planId) {
  writePlanChartFiles("plan", planId, runStart);
}

void Simulation::writeProcessScheduleChartFiles(const std::tm& runStart, long processId) {
  writePlanChartFiles("process", processId, runStart);
}

}  // namespace bw
