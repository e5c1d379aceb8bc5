#pragma once
// What the cake filtrations share: the split of a slurry (with what the filter held) into a
// cake that stays and a mother liquor that leaves, the time the slurry takes to move, and
// the slurry and mother liquor streams.
//
// The split is the phase distribution's: case 1006 (retention rows or a percent of the
// solids, the cake's liquid at a moisture w on a wet basis: liquid mass = w / (100 - w) x
// the mass of the retained solids and cells) or case 1010 (an amount of listed components
// that forms the cake, location "cake", or the mother liquor). Every cell stays in the cake
// under an amount; under the rows a cell phase keeps the percent of its cell row (the
// last row of that name, "CELL1" or "CELL2" compared without case) or all of it; a row
// of another name acts on no phase.

#include <string>

#include "foundation/Array.h"
#include "foundation/Contents.h"
#include "foundation/Stream.h"
#include "platform/material/PureComponent.h"
#include "platform/material/SizeDistributionElement.h"

namespace bw {

class BatchOperation;
class ChargeSpec;
class EquipmentUnit;
class Model;

// Phase codes of the retention rows.
inline constexpr int kCakeRowLiquid1 = 0;
inline constexpr int kCakeRowLiquid2 = 1;
inline constexpr int kCakeRowVapor = 2;
inline constexpr int kCakeRowSolid = 3;

struct CakeSplitRule {
  // "LIQUID1" or "LIQUID", "LIQUID2" (rows that keep liquid: no moisture is applied) and
  // "SOLID", any case; any other name, and a component beyond the names, is a SOLID row, so
  // that every later row keeps its component.
  void setComponentRows(const Array<PureComponent>& rowComponents, const Array<std::string>& phaseNames,
                        const Array<double>& rowPercents);
  // The unit always, the amount when above 0 and not 1e35.
  void setRemoval(double amount, const std::string& unit);
  // Shares of 1e35 count 0; a basis other than "mass" or "mole" (any case) is "Mole".
  void setRemovalComposition(const Array<PureComponent>& listed, const Array<double>& shares,
                             const std::string& basis);
  // "CELL1" and "CELL2" (any case) name their phase; any other name names none.
  void setCellRows(const Array<std::string>& names, const Array<double>& percents);

  // The amount rule applies when the amount is given (above 0 and not 1e35).
  double removalAmount = 1e35;
  std::string removalAmountUnit;
  std::string removalBasis;
  std::string removalLocation;
  Array<PureComponent> removalComponents;
  Array<double> removalShares;
  // The rows: percent of the solids retained (without rows), or per component a percent
  // and a phase code; the moisture (percent, wet basis) unless a row names a liquid.
  double percentSolids = 1e35;
  double percentMoisture = 1e35;
  bool liquidRows = false;
  Array<PureComponent> components;
  Array<int> phaseCodes;
  Array<double> percents;
  Array<std::string> cellNames;
  Array<double> cellPercents;
  // The message of a SOLID row whose component the material holds no solid of; 0 for none.
  long noSolidOfRowMessage = 10000301;
};

// Splits `material` (holding no vapour) into cake and mother liquor (cake + mother liquor =
// material); the distribution's rows and messages, and the rule's message for a SOLID row
// whose component the material holds no solid of, go to `model`. `receiver` supplies the density
// of a volume amount meant for the mother liquor.
void splitIntoCakeAndMotherLiquor(const Contents& material, const CakeSplitRule& rule, BatchOperation* operation,
                                  EquipmentUnit* receiver, Model& model, Contents& cake, Contents& motherLiquor);

// Gives the cake's SOLID phase the size classes (fractions scaled to sum to 1) and reports
// their median as "Average Particle Size (dp50 value)" (m), or 10000370 when the median is
// not above 0. Nothing without classes.
void applyCakeSizeDistribution(Contents& cake, const Array<SizeDistributionElement>& sizes, Model& model);

// s the slurry takes to move: the charge time alone, or the slurry's kmol / the flow rate
// alone (kmol/s), else, with both or neither, its volume / `defaultVolumeFlow` (m3/s, row
// "Volumetric Flowrate"); 0 when that flow is not above 0. Message 10000545 names the source
// when a volume flow meets a slurry of measured density.
double slurryTransferTime(const Contents& slurry, const ChargeSpec& charge, const std::string& sourceTag,
                          double defaultVolumeFlow, Model& model);

// "Slurry stream from <source>." carrying `slurry` from the source to the filter through
// the charge's pass-through unit over [start, start + time], with the charge's stream fields.
Stream makeSlurryStream(const Contents& slurry, IEquipmentUnit* source, IEquipmentUnit* filter,
                        const ChargeSpec& charge, double start, double time);

struct MotherLiquorFields {
  long categoryID = 0;
  std::string userLabel;
  std::string companyCode;
};

// "Mother Liquor stream from <filter> to <receiver>." over [start, start + time], through
// the pass-through unit, leaving at the bottom; the operation's measured properties of the
// receiver travel with it.
Stream makeMotherLiquorStream(const Contents& motherLiquor, IEquipmentUnit* filter, EquipmentUnit* receiver,
                              IEquipmentUnit* passThrough, const BatchOperation* operation,
                              const MotherLiquorFields& fields, double start, double time);

}  // namespace bw
