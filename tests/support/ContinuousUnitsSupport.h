#pragma once
// Streams for tests and benchmarks of continuous units and buffer tanks: one component in
// one phase flowing at a constant mole rate over an interval between two units; and the
// text a run file took in memory. Header-only, so benchmarks use it too.

#include <string>

#include "foundation/EquipmentUnitList.h"
#include "foundation/Stream.h"
#include "foundation/Utf16TextStream.h"

namespace bw::test {

struct Flow {
  long componentId = 0;
  double start = 0.0;     // s
  double end = 0.0;       // s
  double moleRate = 0.0;  // kmol/s
  IEquipmentUnit* from = nullptr;
  IEquipmentUnit* to = nullptr;
  IOperation* operation = nullptr;
  int batch = 0;
  PHASE phase = LIQUID1;
};

inline Stream makeFlow(const Flow& f) {
  Material material;
  material.addPureComponentToPhaseInMaterial(f.phase, PureComponent(f.componentId), 1.0);
  material.setTemperature(298.15);
  material.setPressure(101325.0);
  Stream s(material);
  s.setStreamID();
  s.setStartTime(f.start);
  s.setEndTime(f.end);
  s.setMoleFlowRate(f.moleRate);
  s.setFromUnits(EquipmentUnitList(f.from));
  s.setToUnits(EquipmentUnitList(f.to));
  s.setOperation(f.operation);
  s.setBatchNumber(f.batch);
  return s;
}

// What the file took since it was opened in memory, without the byte-order mark.
inline std::string writtenText(const Utf16TextStream* out) {
  if (!out || out->memoryBytes().size() < 2) return {};
  return utf16leToUtf8(out->memoryBytes().substr(2));
}

}  // namespace bw::test
