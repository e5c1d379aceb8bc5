#pragma once
// One emission event for tests of the estimation methods: a vessel of EmissionFixture's
// plant whose last use by operation 61 ("Charge") went from a start state to an end state,
// and models of the event set up from records and calculated as the driver does.
// Units: K, Pa, kmol, s, m3.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "emissions/AirEmissionModel.h"
#include "support/ContentsTestSupport.h"
#include "support/EmissionFixture.h"
#include "support/ProjectDefaults.h"
#include "support/ScriptedModelOperation.h"

namespace bw::test {

// A model that lets tests read the working state the methods keep.
class OpenEmissionModel : public AirEmissionModel {
 public:
  Contents getGasEvolutionContents() const { return gasEvolutionContents_; }
  Contents getSweepWorkContents() const { return sweepWorkContents_; }
  Array<PureComponent> getSweepWorkComponents() const { return sweepWorkComponents_; }
};

class EmissionEventFixture : public EmissionFixture {
 public:
  // Contents of these amounts at temperature T and pressure P, at time t.
  static Contents state(const std::vector<PhaseAmount>& amounts, double temperature, double pressure,
                        double time = 0.0);
  // The unit's last use by the operation from `start` to `end`, each keeping its own
  // temperature, pressure and time.
  BatchEquipmentUnit* event(long unitID, const Contents& start, const Contents& end);
  // A record of the code for the unit of the last event.
  AirEmissionRecord record(int code) const;
  // The model of the record, set up on the unit of the last event (batch 1) and calculated;
  // a displaced volume (m3) replaces what the operation's streams give.
  std::unique_ptr<OpenEmissionModel> calculate(const AirEmissionRecord& record,
                                               std::optional<double> displacedVolume = std::nullopt);
  // Operation defaults of the next models (defaultsSql or switchSql text).
  void setDefaults(const std::string& sql);
  // Whether the diagnostics file holds a line that starts with `heading` after its tabs.
  bool reportHas(const std::string& heading) const;

  ScriptedModelOperation operation{61, "Charge", &unitProcedure};
  BatchEquipmentUnit* unit = nullptr;

 private:
  std::optional<FreshDefaults> fresh_{std::in_place};
};

// The event's amount of a component in the VAPOR phase of an emission (kmol).
double vaporMoles(const Contents& emission, long componentID);

}  // namespace bw::test
