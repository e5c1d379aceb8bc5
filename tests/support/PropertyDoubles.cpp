/*
 * Stands in for two global services during a test: each double swaps itself into a global slot on
 * construction and puts the former occupant back on destruction, so nested doubles must end in
 * reverse order. The property system answers calculate from its public fields, and release turns
 * the finished request into a recorded copy. The materials set serves CAS codes from a map.
 */
#include "support/PropertyDoubles.h"

#include <utility>

namespace bw::test {

namespace {

Array<double> toArray(const std::vector<double>& values) {
  Array<double> array;
  for (double v : values) array.add(v);
  return array;
}

}  // namespace

// The swap happens even when installed is false; only the answer of isInstalled differs.
RecordingPropertySystem::RecordingPropertySystem(bool installed)
    : installed_(installed), previous_(VelloricComputationInterf::setPropertySystem(this)) {}

RecordingPropertySystem::~RecordingPropertySystem() { VelloricComputationInterf::setPropertySystem(previous_); }

bool RecordingPropertySystem::calculate(VelloricComputationInterf& request, int phaseCount) {
  lastPhaseCount_ = phaseCount;
  request.setResults(vaporFraction, l2Fraction, toArray(vapor), toArray(liquid1), toArray(liquid2));
  return true;
}

void RecordingPropertySystem::release(const VelloricComputationInterf& request) {
  Request r;
  r.first = request.getFirstSetting();
  r.last = request.getLastSetting();
  r.basis = request.getBasis();
  r.phase = request.getReferencePhase();
  r.temperature = request.getTemperature();
  r.pressure = request.getPressure();
  for (const std::string& name : request.getNames()) r.names.push_back(name);
  for (double amount : request.getAmounts()) r.amounts.push_back(amount);
  r.henryConstantID = request.getHenryConstantID();
  r.chemistryID = request.getChemistryID();
  // Zeroing the count as it is taken keeps it out of the next request released without a
  // calculate.
  r.phaseCount = std::exchange(lastPhaseCount_, 0);
  requests.push_back(r);
}

FakeMaterialCommonSet::FakeMaterialCommonSet(std::map<long, std::string> casCodes)
    : casCodes_(std::move(casCodes)),
      current_(casCodes_.end()),
      previous_(setMaterialCommonSetProvider([this] { return this; })) {}

FakeMaterialCommonSet::~FakeMaterialCommonSet() { setMaterialCommonSetProvider(previous_); }

bool FakeMaterialCommonSet::OpenSet(long materialID, const std::string&, const std::string&) {
  openedIds.push_back(materialID);
  if (failOpen) return false;
  open = true;
  // An unknown id leaves the iterator at the end, which IsEOF reports; the open itself still
  // succeeds.
  current_ = casCodes_.find(materialID);
  return true;
}

}  // namespace bw::test
