#pragma once
// The final vent of an emission-control path: it passes the VAPOR phase of its inlet
// unchanged, at the temperature and pressure handed to it.

#include <string>

#include "emissions/control/EmissionControlDevice.h"

namespace bw {

class VaporEmissionVent : public EmissionControlDevice {
 public:
  // `name`: the path's final vapour stream name.
  explicit VaporEmissionVent(const std::string& name);
  VaporEmissionVent(const VaporEmissionVent& other) = default;
  ~VaporEmissionVent() override;

  void calculateOutletStreams(EmissionControlPath& path) override;
};

}  // namespace bw
