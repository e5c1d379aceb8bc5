#pragma once
// The drying steps of the dryer models: the material V held in the dryer is dried, without
// its vapour, to a cake at a moisture content w (percent, wet basis): the phase
// distribution's case 1006 keeps all solids and cells with liquid of mass w / (100 - w) x
// their mass; the removed liquid R is the rest. Heat duty (J):
//   Q = n cp (T_d - T_w) + n_R dHv(T_d)
// the sensible term (n kmol of V, heat capacity averaged from the wet material's T_w to the
// drying temperature T_d, K) only when the two differ; dHv in J/kmol. The heating utility
// is sized for Q over the drying time D (s).
//
// With a condenser unit R condenses there (SubModelCondenser at the condenser temperature,
// R's bubble point at the condenser pressure when not given) and leaves as condensate to
// the receiver; without one it all becomes vapour in the dryer. The dryer is then vented to
// the drying pressure (Pa) over D; without a condenser the vent goes to the receiver. An
// evaporated percent E bounds R to E % of the mass of V's liquid: the cake keeps the rest
// of it. A product recovery X (percent) keeps X % of the dried cake; the rest leaves as the
// product loss stream. A drying time of 0 dries nothing (message 10000912): no stream carries
// anything over no time.
//
// The models keep what the steps read and write in one DryingData; each model gives its own
// rows, defaults and state order in DryingOptions.

#include <memory>
#include <string>

#include "equipment/Utility.h"
#include "foundation/Contents.h"

namespace bw {

class EquipmentUnit;
class Model;

struct DryingData {
  double moisturePercent = 1e35;       // of the dried cake, wet basis
  double dryingRate = 1e35;            // kg of wet material per s
  double dryingTemperature = 1e35;     // K
  double dryingPressure = 1e35;        // Pa
  double condenserPressure = 1e35;     // Pa
  double condenserTemperature = 1e35;  // K; after the run, the condenser's
  EquipmentUnit* condenserUnit = nullptr;  // not owned
  std::unique_ptr<Utility> condenserUtility;
  std::unique_ptr<Utility> heatingUtility;
  std::unique_ptr<Utility> selectedHeatingUtility;    // chosen by the utility calculation
  std::unique_ptr<Utility> selectedCondenserUtility;  // the condenser's
  double evaporatedPercent = 1e35;     // of the wet material's liquid, at most; 100 when not given
  double productRecovery = 1e35;       // percent of the dried cake kept; 100 when not given
  Contents receiverContents;
  long categoryID = 0;
  std::string userLabel;
  std::string companyCode;
  double heatDuty = 0.0;  // J

  // A category of -999999999 is stored as 0.
  void setReceiverStreamFields(long category, const std::string& label, const std::string& code);
};

// Where the models differ.
struct DryingOptions {
  long defaultTimeId = 7;           // the drying time when neither time nor rate is given
  std::string timeRow;              // its row
  std::string pressureRow;          // the defaulted drying pressure's row
  // V is already the model's state 0; else the steps add it before the dried cake.
  bool inputIsFirstState = false;
  // The condensate fills the receiver only when the dryer's class is exactly a filter-dryer.
  bool receiverOnlyInFilterDryer = false;
  // The condensate and vapour streams are added also when they carry nothing, and without a
  // condenser the receiver's pair is recorded also without a receiving unit.
  bool keepEveryStream = true;
};

class DryingSteps {
 public:
  // D is the owner's duration: 0 until given or fixed.
  DryingSteps(Model& owner, double& duration, DryingData& data, const DryingOptions& options);

  // w not given: the default of that id, 49 unless the model has its own (message 10000075,
  // row "Moisture Content in Cake").
  void defaultMoisture(long defaultId = 49);
  // The wet material's mass (kg) over the drying rate when only a rate is given; neither:
  // the options' default (message 10000057, its row). A given time wins.
  void fixDryingTime(double wetMass);
  // The drying temperature (V's when not given, 10000279; raised to V's, 10000280), the
  // drying pressure (default 5, its row, 10000281) and the condenser pressure (the drying
  // pressure when not given).
  void fixConditions(const Contents& vessel);
  // Dries V as the header says and leaves the states, streams, utilities and rows.
  void dry(const Contents& vessel);

  // The cake of the wet material without its vapour: all solids and cells with liquid
  // making w of its mass; the distribution's rows and messages go to the owner.
  Contents formDriedCake(const Contents& wet);
  // R (`removed`, taken from the wet material `wet`) cut to the evaporated percent of the
  // wet material's liquid; the cake takes back what stays.
  void boundEvaporation(const Contents& wet, Contents& cake, Contents& removed) const;
  // "Product loss stream from <cake's unit>." carrying the loss over D from `start`.
  void addLossStream(const Contents& loss, const Contents& cake, double start);
  // The condenser unit condenses the liquid over D at the condenser pressure and
  // temperature; the condenser temperature and its utility become the condenser's.
  void runCondenser(Contents& liquid);
  // The receiver before and after it takes `added` over D.
  void fillReceiver(const Contents& added, double start);
  // The operation's measured density and heat capacity for the state's unit, where it has
  // them.
  void applyMeasuredProperties(Contents& state) const;

 private:
  void condense(Contents& removed, const Contents& vessel);
  void vent(Contents& cake, const Contents& vessel);

  Model& owner_;
  double& duration_;
  DryingData& data_;
  const DryingOptions& options_;
};

}  // namespace bw
