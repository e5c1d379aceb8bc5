#pragma once
// Moves material of one Contents between phases, or takes a part of it out, by the
// calculation case (Model::setCalculationCase). The input is never changed: run leaves the
// input as contents state 0 and the result as state 1, which takes the input's time,
// holding unit and temperature. Amounts in kmol, masses in kg, percentages 0 to 100.
//
// Distribution table: row i moves p_i % of component c_i's moles in source phase s_i into
// destination phase d_i; a component that no row names for a phase moves wholly by the
// first default row (s -> d) of that phase, and stays when there is none. Rows of one
// component and phase that add up to more than 100 % are scaled to 100 % (10000429).
//   1001  every phase by the table; what no row moves stays in its phase
//   1002  solids into LIQUID1: p % of SOLID, or per component by the table (10000329 for a
//         listed component with neither solid nor vapour; 10000474 for p without solid)
//   1003  vapour into LIQUID1, the same way
//   1004  per component from each liquid phase to VAPOR;  1005 the same to SOLID
//   1006  a filter cake: solids (p % of SOLID, or by the table), each listed cell phase at
//         its percentage, and moisture: liquid of the input's LIQUID1 : LIQUID2 make-up
//         whose mass is w / (100 - w) of the cake's solids and cells for a moisture of
//         w % of the wet cake (wet basis; all liquid when w is 100 or the input holds less,
//         10000428 then, none when the cake has no mass), or by the table
//   1007, 1008  1006 with all solids retained unless a percentage is given
//   1009  a portion: per component by the table from each phase, cells at their percentage
//   1010  an amount of listed components in given shares (see takeAmount)
//
// Amount case (1010). With shares w_j normalised to 100 % and the component's split over
// LIQUID1, LIQUID2 and SOLID as in the input (by mass on a "mass" basis, else by moles),
// the reference material U is 1 kg (mass) or 1 kmol (mole) of the listed components. The
// amount, in any mass, mole or volume unit, becomes A kmol of U through U's molecular
// weight and molar density; a volume uses the operation's measured density of the unit
// where the amount is measured (10000544), the receiver unit when the amount location is
// the receiver location name, else the input's unit. Phase X of component j gives
//   mass basis  q = A MW_U w_j f_X,j / (100 MW_j),   mole basis  q = A w_j f_X,j / 100,
// each at most what the phase holds (10000427); A at most the listed components' moles in
// LIQUID1, LIQUID2 and SOLID (10000426, also when no amount is given). A component absent
// from those phases takes share 0 (10000425); none present, or shares adding up to 0, take
// nothing (10000424). Vapour and cell phases are never taken.

#include <string>

#include "foundation/Array.h"
#include "foundation/Contents.h"
#include "operations/framework/Model.h"
#include "platform/material/Phase.h"
#include "platform/material/PureComponent.h"

namespace bw {

class EquipmentUnit;
class OperationComponentSpec;

class SubModelPhaseDistribution : public Model {
 public:
  SubModelPhaseDistribution() = default;

  void setContents(const Contents& contents) { contents_ = contents; }
  void setComponents(const Array<PureComponent>& components) { components_ = components; }
  void setDistributionPercents(const Array<double>& percents) { distributionPercents_ = percents; }
  // Append the code of each name ("LIQUID1", "LIQUID2", "VAPOR" or "GAS", "SOLID",
  // "CELL1", "CELL2", case ignored); other names are skipped.
  void setFromPhases(const Array<std::string>& names);
  void setToPhases(const Array<std::string>& names);
  void setDefaultFromPhases(const Array<std::string>& names);
  void setDefaultToPhases(const Array<std::string>& names);
  // Kept unless 1e35; the cases clamp them to 0..100 and keep the clamped value.
  void setPercentVaporCondensed(double percent);
  void setPercentSolidsDissolved(double percent);
  void setPercentSolidsRetained(double percent);
  void setPercentMoisture(double percent);
  double getPercentVaporCondensed() const { return percentVaporCondensed_; }
  double getPercentSolidsDissolved() const { return percentSolidsDissolved_; }
  double getPercentSolidsRetained() const { return percentSolidsRetained_; }
  double getPercentMoisture() const { return percentMoisture_; }
  // Appends "CELL1" or "CELL2" for each such name (case ignored); other names are skipped.
  void setCellPhases(const Array<std::string>& names);
  void setCellPercents(const Array<double>& percents) { cellPercents_ = percents; }

  // Inputs of case 1010. The unit text is always kept, the value only when above 0 and
  // not 1e35; after run the amount holds the kmol taken as the basis.
  void setAmount(double value, const std::string& unitText);
  double getAmount() const { return amount_; }
  void setAmountBasis(const std::string& basis) { amountBasis_ = basis; }
  void setComponentShares(const Array<double>& shares) { componentShares_ = shares; }
  void setAmountLocation(const std::string& location) { amountLocation_ = location; }
  void setReceiverOptionName(const std::string& name) { receiverOptionName_ = name; }
  void setReceiverUnit(EquipmentUnit* unit) { receiverUnit_ = unit; }  // not owned

  // Appends the input and the case's result to the contents states; a case outside 1001
  // to 1010 appends only the input. Returns 0.
  int runCalculation() override;

  // The moved moles of the input's phase (named), each in its row's destination phase; an
  // empty Contents for a name that is no phase.
  Contents distributeComponents(const std::string& phaseName);

  Contents redistributePhases();  // 1001
  Contents dissolveSolids();      // 1002
  Contents condenseVapor();       // 1003
  Contents evaporateLiquids();    // 1004
  Contents solidifyLiquids();     // 1005
  Contents formCake();            // 1006 to 1008
  Contents takePortion();         // 1009
  Contents takeAmount();          // 1010
  // The input's cell phase (named) at the percentage of the last entry of that name.
  Contents takeCellPhasePortion(const std::string& name) const;

 private:
  // The table's moves of the phase added to `result`, and what stays of the phase too.
  void distributeWithRest(PHASE phase, Contents& result);
  // The input's phase added to `result` unchanged.
  void addPhaseUnchanged(PHASE phase, Contents& result) const;
  // Every component gets the row source -> destination, the only default row is
  // defaultSource -> defaultSource, and the percentages reach the component count.
  void setRowsForEveryComponent(PHASE source, PHASE destination);
  // Cases 1002 and 1003: `phase` into LIQUID1 by `percent`, or by the table.
  void movePhaseIntoLiquid(PHASE phase, double& percent, Contents& result);
  // Cases 1004 and 1005: each liquid phase per component to `destination`.
  Contents moveLiquidsTo(PHASE destination);
  void extendPercentsToComponents();

  Array<double> distributionPercents_;
  Array<double> componentShares_;
  Array<PureComponent> components_;
  Array<PHASE> fromPhases_;
  Array<PHASE> toPhases_;
  Array<PHASE> defaultFromPhases_;
  Array<PHASE> defaultToPhases_;
  Contents contents_;
  double percentVaporCondensed_ = 1e35;
  double percentSolidsDissolved_ = 1e35;
  double percentSolidsRetained_ = 1e35;
  double percentMoisture_ = 1e35;
  double amount_ = 1e35;
  std::string amountUnit_;
  std::string amountBasis_;
  std::string receiverOptionName_;
  std::string amountLocation_;
  EquipmentUnit* receiverUnit_ = nullptr;
  Array<std::string> cellPhaseNames_;
  Array<double> cellPercents_;
};

// One pass of the phase change a vessel model asks of its contents: case 1002 (solids into
// the liquid) with `percent` as the percentage of solids dissolved, or 1003 (vapour into
// the liquid) with it as the percentage of vapour condensed; the component table applies
// where it names components. The contents after the pass; its rows and messages join
// `owner`'s.
Contents dissolveIntoLiquid(Model& owner, const Contents& contents, int calculationCase,
                            const Array<PureComponent>& components, const Array<double>& percents, double percent);

// The phase rows of an operation's component record, case 1001: row i moves its percent
// (100047) of component i from its source phase (100186) to its destination phase (100050);
// what no row names moves by the default rows, source 100188 to destination 100189. The
// contents after the move; the rows and messages join `owner`'s.
Contents redistributeByRecord(Model& owner, const Contents& contents, const OperationComponentSpec& record);

// The phase change a heating model is asked for before it heats: solids, then vapour, into
// the liquid (cases 1002 and 1003), each by its percentage or the component table.
class PhaseChangeRequest {
 public:
  // Taken when either list has an element.
  void setComponentPercents(const Array<PureComponent>& components, const Array<double>& percents);
  // Only 0 < p <= 100.
  void setPercentSolidsDissolved(double percent);
  void setPercentVaporCondensed(double percent);
  bool isRequested() const { return requested_; }
  // Both passes on the contents when a change was asked for (their rows and messages join
  // `owner`'s, each remark column padded); the contents unchanged otherwise.
  Contents apply(Model& owner, const Contents& contents) const;

 private:
  bool requested_ = false;
  Array<PureComponent> components_;
  Array<double> percents_;
  double percentSolidsDissolved_ = 1e35;
  double percentVaporCondensed_ = 1e35;
};

}  // namespace bw
