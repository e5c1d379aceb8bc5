#pragma once
// Carries out a list of charges into one receiving vessel. Works on its own copy of the
// charges and rewrites their working values: amount (kmol), flow rate (kmol/s), portion
// spacing, source kind, draw (ChargeSpec::setTargetAmount, kmol from the source vessel) and
// make-up (ChargeSpec::setResolvedMoles, kmol from inventory).
//
// First every charge's amount is settled:
//   relative charge    amount = amount x basis / reference, the basis being what a step
//                      stream, another charge or a vessel holds (of a key component when
//                      one is given) and the reference the charge's reference quantity;
//   delivery material  a pure component y = x_K,p phi_p of the delivery mixture becomes
//                      amount / y of the mixture;
//   draw               by the draw mode ("As Much As Needed", "Vessel Amount",
//                      "Component"), never more than needed or than the source holds
//                      without its vapour, all or none under "All or Nothing";
//   make-up            what the draws leave short: amount - what all the run's draws bring
//                      of a pure component, else the shortfall in the amount's own unit;
//                      taken under "Inventory" and "All or Nothing" only;
//   vessel transfer    a charge without a material moves its amount (or its percentage)
//                      of the source's vapour-free contents, at most what is there.
// Then each charge becomes one stream per portion from inventory and from its source:
// portion k of n starts lead + delay + k (d + lead + interval) after the receiving
// contents' time and lasts d = m / flow rate, or (charge time - (n - 1) interval) / n, for
// m = moles / n. Where the portions' leads and intervals fill the charge time, they are
// dropped (10000224/10000538, or 10000421/10000539 for a flow rate). Without a charge time
// or flow rate (or with both) the flow is the default volumetric flow rate (operation
// default 36, m3/s) times the material's molar density (10000422); where that gives no
// time either, nothing of the charge moves (error 10000913).
//
// On their way a charge's streams may pass an in-line filter and then an in-line heat
// exchanger. The filter takes in the inventory and source streams, pairs them portion by
// portion, keeps the cake (phase distribution case 1006: the cake solids percentage of the
// solids, default 52, with liquid to the moisture percentage of the wet cake, default 12)
// and spreads the filtrate, with any vapour, evenly over the portions towards the receiving
// vessel. The exchanger brings each stream to its outlet temperature with a utility.
//
// After run: contents state 0 is the receiving vessel before the charges and state 1 after
// them, at its time plus the duration (s); the streams are the charge streams (with the
// streams into each in-line unit); the source and pass-through states are (before, after)
// pairs of the vessels drawn from and of the units the streams pass (one pair per
// pass-through unit, its latest); the filter states one pair per in-line filter holding
// every cake the run left there.

#include <memory>
#include <string>
#include <utility>

#include "foundation/Array.h"
#include "foundation/Contents.h"
#include "foundation/Stream.h"
#include "operations/framework/ChargeSpec.h"
#include "operations/framework/Model.h"
#include "platform/material/Phase.h"
#include "platform/material/PureComponent.h"

namespace bw {

class SubModelFeed : public Model {
 public:
  // Duration 0: a feed of no charges takes no time.
  SubModelFeed();

  void setContents(const Contents& contents) { receivingContents_ = contents; }
  // A deep copy of the charges.
  void setChargeSpecs(const Array<ChargeSpec>& charges) { chargeList_ = charges; }

  // The charges in list order; a second run appends to every list. Returns 0.
  int runCalculation() override;

  Array<Contents> getSourceStates() const { return sourceStates_; }
  Array<Contents> getPassThroughStates() const { return passThroughStates_; }
  Array<Contents> getFilterStates() const { return filterStates_; }

 protected:
  // --- Settling the amounts, in the order run calls them ---
  // Charges whose references lead round in a cycle lose their references (10000572).
  void breakReferenceCycles();
  // Sets the source kind (1, 2 a charge or stream reference without or with a key
  // component, 3, 4 a reference vessel, 5 a delivery material) and applies its rule.
  void classifyChargeSource(ChargeSpec& charge);
  void scaleByReferenceCharge(ChargeSpec& charge);
  void scaleByReferenceVessel(ChargeSpec& charge);
  virtual void applyDeliveryMaterial(ChargeSpec& charge);
  // The component of the largest share x_i,p phi_p over VAPOR, LIQUID1, LIQUID2 and SOLID
  // with its phase; the empty component and LIQUID1 for an empty material.
  static std::pair<PureComponent, PHASE> findKeyComponent(const Material& material);
  virtual void resolveDrawAmount(ChargeSpec& charge);
  // `drawn` is what all the run's draws take out of their sources, without vapour.
  virtual void computeInventoryMakeUp(ChargeSpec& charge, const Contents& drawn);
  virtual void resolveVesselTransferAmount(ChargeSpec& charge);
  // kmol a transfer of vessel contents moves when it asks `amount` of a source holding
  // `available` kmol without vapour (`source` its holding unit): at most what is there,
  // within 1e-9 kmol, with 10000597 to 10000600; an empty source that the charge's own
  // field names is 10001291, naming that field.
  virtual double limitVesselTransfer(double amount, double available, const IEquipmentUnit* source,
                                     const ChargeSpec& charge);
  // "100019 of group G" when `source` is the unit the charge's own field 100019 names (one
  // unit, or the member of a pool taken for the batch); empty otherwise.
  static std::string chargeSourceField(const ChargeSpec& charge, const IEquipmentUnit* source);
  // A pure component absent from the delivery material: 10000423 names the delivery
  // material, 10000430 stands in for one without a name.
  virtual void reportAbsentDeliveredComponent(const std::string& component, PHASE phase,
                                              const std::string& deliveryName);

  // --- Pieces of the amount rules that the charge-to-level twin shares ---
  // kmol of the vapour-free source contents `available` that "Vessel Amount" or
  // "Component" draws.
  static double drawByVesselAmount(const ChargeSpec& charge, const Contents& available);
  static double drawByComponent(const ChargeSpec& charge, const Contents& available);
  // "All or Nothing" and never more than the source holds without its vapour.
  static double limitDrawToSource(const ChargeSpec& charge, double draw);
  // The phase a pure-component charge is wholly in and its component there; false when it
  // is in no one phase or the phase lacks it.
  static bool findChargedComponent(const ChargeSpec& charge, PHASE& phase, PureComponent& component);
  // The charge's cake percentages, operation defaults 52 and 12 where not given.
  std::pair<double, double> cakePercents(const ChargeSpec& charge) const;

  // --- Carrying out one charge ---
  void processCharge(ChargeSpec& charge);
  // Drops the portions' spacing where it fills the time the amount (kmol) takes, and gives
  // a charge without a time or flow rate the default flow; `name` names the part in
  // messages.
  void computeChargeTiming(ChargeSpec& charge, double amount, const std::string& name);
  // s: (n - 1) interval + n lead time, the least time n portions take.
  static double minimumPortionTime(int portions, double interval, double leadTime);
  // One stream of `material` per portion, from `fromUnit` to the receiving unit, labelled
  // after the charge when `labelOn`.
  Array<Stream> createFeedStreams(const ChargeSpec& charge, const Contents& material, IEquipmentUnit* fromUnit,
                                  bool labelOn) const;

  // What the charge-to-level twin does otherwise while carrying a charge out: whether the
  // vapour components charged are recorded in the receiving unit, whether every source
  // stream times the source state (else only those that carry material, and never to 0),
  // and how the filtrate streams are described.
  virtual bool recordsVaporComponents() const { return true; }
  virtual bool timesSourceByEveryStream() const { return false; }
  virtual std::string describeFiltrate(const IEquipmentUnit* from, const IEquipmentUnit* to) const;

  // --- In-line units ---
  // The inventory streams `a` and the source streams `b` enter the filter, leave it paired
  // into `outlet` less the cake, which is returned.
  Contents applyInlineFilter(const ChargeSpec& charge, Array<Stream>& a, Array<Stream>& b, Array<Stream>& outlet);
  // Stream i carries a[i] and b[i] together, vapour included, with a[i]'s units and times;
  // the longer list's streams beyond the shorter one's pass as they are.
  static Array<Stream> mergeStreamPairs(const Array<Stream>& a, const Array<Stream>& b);
  // The streams' material less the filter cake (which keeps no vapour), spread evenly over
  // them; returns the cake.
  Contents separateInFilter(Array<Stream>& streams);
  // The streams through the charge's heat exchanger; a copy without one.
  Array<Stream> applyInlineHeatExchanger(const ChargeSpec& charge, const Array<Stream>& streams);
  // One outlet per inlet, each with its own inlet's material at the exchanger's outlet
  // state and times; the utility's use per inlet goes to `records`.
  Array<Stream> runHeatExchanger(const ChargeSpec& charge, const Array<Stream>& inlets, Array<Utility>& records);
  // Later pairs of a filter fold into its first pair, which takes the later time.
  void mergeFilterStates();

  Array<ChargeSpec> chargeList_;
  Contents receivingContents_;
  Array<Contents> passThroughStates_;
  Array<Contents> sourceStates_;
  bool deliveryFlag_ = false;
  double basisAmount_ = 0.0;      // kmol
  double referenceAmount_ = 0.0;  // kmol
  double cakeSolidsPercent_ = 1e35;
  double cakeMoisturePercent_ = 1e35;
  Array<Contents> filterStates_;

 private:
  IStep* owningStep() const;
  // The charge's reference quantity in kmol, converted with these material values; 0 when
  // not given.
  double convertReference(const ChargeSpec& charge, double molecularWeight, double molarDensity) const;
  // Basis and reference taken from a charge of the list or of the step.
  void takeBasisFromCharge(const ChargeSpec& charge, const ChargeSpec& referenced);
  // The step's charge labelled `label`, read from the parameter store; null when none.
  std::unique_ptr<ChargeSpec> readStepCharge(IStep* step, const std::string& label) const;
  // What the reference vessel holds, as the run has left it; null when it cannot be used.
  const Contents* findReferenceVesselContents(const ChargeSpec& charge) const;
  // The portion count as a whole number, at least 1.
  static int portionsOf(const ChargeSpec& charge);
  // The streams of the charge through its filter and heat exchanger (inventory first,
  // then source, where there is no filter), with the filter's (before, after) pair.
  Array<Stream> routeThroughInlineUnits(const ChargeSpec& charge, Array<Stream>& inventoryStreams,
                                        Array<Stream>& sourceStreams);
};

}  // namespace bw
