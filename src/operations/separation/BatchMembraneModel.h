#pragma once
// One batch of membrane filtration: the feed vessel's material F (vapour set aside, plus any
// diafiltration buffer charged meanwhile, after an optional change of composition by
// yields) passes a membrane unit and splits per component, phase and cell phase into a
// permeate, which goes to its destination, and a retentate, which returns to the feed
// vessel (batch concentration) or divides into a recycle back to the feed vessel and a
// bleed to the retentate destination (feed and bleed, recycle percentage r clamped to
// 0..100: recycle = r/100 of the retentate).
//
// The split is a portion (phase distribution case 1009): each row sends its percent of its
// component in its phase to the permeate ("Permeate") or keeps it ("Retentate", any other
// text). A concentration factor c (volume of feed over volume of retentate, at least 1)
// adds a row of 100/c % to the other-components destination for every unlisted component
// the feed vessel holds, so that a freely permeating solute keeps 1/c of its amount in the
// retentate (batch concentration); c = 1 with "Permeate" passes every unlisted component.
//
// Time and flux, with Vp the permeate's condensed volume (m3) and A the membrane area (m2,
// the unit's "Membrane Area", else the kind's default):
//   t = Vp / (J A)    J the permeate flux (m3/(m2 s)), the kind's default when neither t
//                     nor J is given; a given t wins over J;
//   t = t_charge, J = Vp / (t A) when the buffer takes longer to charge than t.
// An area or flux not above 0 leaves t as it was; over t = 0 nothing passes the membrane.
// All values in internal units (kmol, m3, s).

#include <string>

#include "foundation/Array.h"
#include "foundation/Contents.h"
#include "operations/framework/BatchModel.h"
#include "operations/framework/ChargeSpec.h"
#include "operations/framework/ComponentYieldSpec.h"
#include "platform/material/PureComponent.h"

namespace bw {

class BatchMembraneModel : public BatchModel {
 public:
  // Duration 0: the time is worked out by the run.
  BatchMembraneModel();

  void setFeedVesselContents(const Contents& contents) { feedVesselContents_ = contents; }
  void setMembraneUnitContents(const Contents& contents) { membraneUnitContents_ = contents; }
  void setPermeateDestinationContents(const Contents& contents) { permeateDestinationContents_ = contents; }
  void setRetentateDestinationContents(const Contents& contents) { retentateDestinationContents_ = contents; }
  void setFeedStreamSpec(const ChargeSpec& spec) { feedStreamSpec_ = spec; }
  void setDiafiltrationCharges(const Array<ChargeSpec>& charges) { bufferCharges_ = charges; }
  // Phase names become "VAPOR", "GAS", "LIQUID2", "SOLID" (case ignored) or "LIQUID1";
  // destinations "Permeate" (case ignored) or "Retentate". Rows pair up to the shortest list.
  void setComponentSplit(const Array<PureComponent>& components, const Array<std::string>& phaseNames,
                         const Array<double>& percents, const Array<std::string>& destinations);
  void setOtherComponentsDestination(const std::string& destination) { otherComponentsDestination_ = destination; }
  // Taken when given and at least 1; within 1e-9 of 1 it is exactly 1.
  void setConcentrationFactor(double factor);
  // Names become "CELL2" (case ignored) or "CELL1"; destinations as for the components.
  void setCellSplit(const Array<std::string>& names, const Array<double>& percents,
                    const Array<std::string>& destinations);
  void setOtherCellsDestination(const std::string& destination) { otherCellsDestination_ = destination; }
  void setComponentYields(const ComponentYieldSpec& yields) { yields_ = yields; }
  // s; above 0 and not 1e35.
  void setFiltrationTime(double time);
  // m3/(m2 s); above 0 and not 1e35.
  void setPermeateFlux(double flux);
  void setMode(const std::string& mode) { mode_ = mode; }
  // "Microfilter", "Ultrafilter" or "Diafilter": the defaults it takes.
  void setFilterKind(const std::string& kind) { filterKind_ = kind; }
  // Percent, stored unchanged (1e35: not given).
  void setRecyclePercentage(double percent) { recyclePercentage_ = percent; }
  // A category of -999999999 becomes 0.
  void setPermeateStreamFields(long categoryID, const std::string& label, const std::string& companyCode);
  void setRetentateStreamFields(long categoryID, const std::string& label, const std::string& companyCode);

  // calculate, then the vents of the states. Returns 0.
  int runCalculation() override;
  void calculate();

  // The working values of the last run.
  const Contents& getPermeate() const { return permeate_; }
  const Contents& getRetentate() const { return retentate_; }
  const Contents& getRecycle() const { return recycle_; }
  const Contents& getBleed() const { return bleed_; }
  double getChargingTime() const { return chargingTime_; }
  double getPermeateFlux() const { return permeateFlux_; }

 private:
  struct StreamFields {
    long categoryID = 0;
    std::string label;
    std::string companyCode;
  };
  // The buffer charges carried out into the feed vessel: their streams, states, utilities,
  // rows and messages join the model's; answers what reached the feed vessel.
  Contents chargeBuffer();
  // Permeate and retentate of F.
  void split(const Contents& feed);
  double membraneArea();
  void workOutTimeAndFlux(double permeateVolume, double area);
  bool isFeedAndBleed();
  void divideRetentate();
  void addStreams(const Contents& feed, double start);

  Contents feedVesselContents_;
  Contents membraneUnitContents_;
  Contents permeateDestinationContents_;
  Contents retentateDestinationContents_;
  ChargeSpec feedStreamSpec_;
  Array<ChargeSpec> bufferCharges_;
  Array<PureComponent> components_;
  Array<std::string> phaseNames_;
  Array<double> percents_;
  Array<std::string> destinations_;
  std::string otherComponentsDestination_;
  double concentrationFactor_ = 1e35;
  Array<std::string> cellNames_;
  Array<double> cellPercents_;
  Array<std::string> cellDestinations_;
  std::string otherCellsDestination_ = "Retentate";
  ComponentYieldSpec yields_;
  double permeateFlux_ = 0.0;
  std::string mode_;
  std::string filterKind_;
  double recyclePercentage_ = 1e35;
  StreamFields permeateFields_;
  StreamFields retentateFields_;

  Contents permeate_;
  Contents retentate_;
  Contents recycle_;
  Contents bleed_;
  Array<Contents> sourceStates_;
  double chargingTime_ = 0.0;
};

}  // namespace bw
