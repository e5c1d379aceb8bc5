#pragma once
// One activity coefficient a flash device applied, kept for the control-device report.

#include <string>

namespace bw {

struct ActivityCoefficientNote {
  std::string componentName;  // the component's common name
  std::string unitTag;        // the tag of the device's current unit
  double value = 1e35;
  int componentPhase = 0;  // the component's own PHASE
  int phase = 0;           // the PHASE the coefficient was set in
  std::string source;      // the step that wrote it
};

}  // namespace bw
