/*
 * Runs a sub-model for one in-line unit, a filter or a heat exchanger, and hands back only what
 * the caller needs from it. Each sub-model is a local object that is set up, run and dropped
 * within the call, so results are copied out before it goes. Messages reach the owning model only
 * through the report argument.
 */
#include "submodels/material/InlineUnits.h"

#include "equipment/EquipmentUnit.h"
#include "foundation/NumericHelpers.h"
#include "operations/framework/Model.h"
#include "submodels/heat/SubModelHeatExchanger.h"
#include "submodels/material/SubModelPhaseDistribution.h"

namespace bw {

namespace {

constexpr int kFilterCakeCase = 1006;

}  // namespace

Contents takeFilterCake(const Contents& material, double solidsPercent, double moisturePercent, Model* report) {
  SubModelPhaseDistribution distribution;
  distribution.setCalculationCase(kFilterCakeCase);
  distribution.setContents(material);
  distribution.setPercentSolidsRetained(solidsPercent);
  distribution.setPercentMoisture(moisturePercent);
  distribution.run();
  if (report) report->appendResults(distribution);
  const Array<Contents>& states = *distribution.getContentsStates();
  // The second state is the cake; with fewer than two states the result is an empty Contents, so a
  // caller sees zero moles instead of an index error.
  return states.getCount() > 1 ? states[1] : Contents();
}

void completeCakePercents(Model& model, double defaultSolids, double defaultMoisture, double& solidsPercent,
                          double& moisturePercent) {
  // The two percentages are tested separately, so one may be given while the other takes its
  // default; a given 0 is kept.
  if (solidsPercent == kNotGiven) {
    solidsPercent = defaultSolids;
    model.addResultRow("Percent Solids Separated in Cake", "Default", solidsPercent, "Percent");
  }
  if (moisturePercent == kNotGiven) {
    moisturePercent = defaultMoisture;
    model.addResultRow("Percent Moisture in Cake", "Default", moisturePercent, "Percent");
  }
}

InlineExchange exchangeHeatInline(const Stream& inlet, const Utility* utility, double outletTemperature,
                                  IEquipmentUnit* exchanger, const std::string& flowArrangement, Model& report) {
  SubModelHeatExchanger heatExchanger(inlet);
  if (utility) heatExchanger.setUtility(*utility);
  heatExchanger.setOutletTemperature(outletTemperature);
  heatExchanger.setHeatExchangerUnit(dynamic_cast<EquipmentUnit*>(exchanger));
  heatExchanger.setFlowArrangement(flowArrangement);
  heatExchanger.run();
  report.getMessages()->append(*heatExchanger.getMessages());
  report.getMessageCodes()->append(*heatExchanger.getMessageCodes());

  const Array<Stream>& streams = *heatExchanger.getStreams();
  // The second stream is the outlet; without one the inlet passes on unchanged.
  InlineExchange result{streams.getCount() > 1 ? streams[1] : inlet, nullptr};
  const Array<Utility>& utilities = *heatExchanger.getUtilities();
  if (!utilities.isEmpty()) result.utility = std::make_unique<Utility>(utilities[0]);
  return result;
}

}  // namespace bw
