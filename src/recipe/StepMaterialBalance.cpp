// The step's material balance section of the MAT file: what its units held at the start,
// what entered, what they held at the end, what left (to no unit, a store or the stack of an
// emission-control path), and the discrepancy of the four (final + output - initial - input,
// display mass unit).

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "equipment/BatchEquipmentUnit.h"
#include "equipment/ContEquipmentUnit.h"
#include "equipment/ContentsHistoryEntry.h"
#include "equipment/ContinuousStorage.h"
#include "equipment/EquipmentUnit.h"
#include "foundation/Contents.h"
#include "foundation/EngineeringHelpers.h"
#include "foundation/RunFiles.h"
#include "foundation/RunMessages.h"
#include "foundation/Stream.h"
#include "foundation/TextDumpFields.h"
#include "foundation/TextHelpers.h"
#include "foundation/UnitsOfMeasure.h"
#include "operations/framework/ConservationCheck.h"
#include "operations/framework/Operation.h"
#include "platform/material/PureComponent.h"
#include "recipe/MaterialBalanceCheck.h"
#include "recipe/Step.h"
#include "recipe/StepMaterialTerms.h"

namespace bw {

namespace {

// The weighted figures are summed over these phases, so moles in a phase missing from this list
// would add to neither density nor heat capacity.
constexpr PHASE kPhaseOrder[] = {VAPOR, LIQUID1, LIQUID2, SOLID, CELL1, CELL2};
constexpr int kNameWidth = 35;
constexpr int kValueWidth = 8;

// A material's density (kmol/m3) and heat capacity (J/(kmol K)) of one component, the
// pure-component figures of the phases it is in weighted by its share in each:
// rho = 1 / sum(share_p / rho_p), cp = sum(share_p x cp_p). A component without moles gets
// 0 for both, as a phase without a positive pure density adds nothing.
struct ComponentFigures {
  double density = 0;
  double heatCapacity = 0;
};

template <class PhaseMoles>
ComponentFigures weightedFigures(const Material& material, const PureComponent& component, double moles,
                                 double pressure, PhaseMoles phaseMoles) {
  ComponentFigures figures;
  // This also catches an amount that is not a number, and it protects the division by moles below.
  if (!(moles > 0)) return figures;
  const double temperature = material.getTemperature();
  double s = 0;
  for (PHASE phase : kPhaseOrder) {
    if (!(material.getMoleFractionInPhase(phase, component) > 0)) continue;
    const double share = phaseMoles(phase) / moles;
    const double density = component.getDensityInPhase(phase, temperature, pressure);
    // A phase without a usable density is left out of the density sum, but the next line still
    // counts its share of the heat capacity.
    if (density > 0 && std::isfinite(density)) s += share / density;
    figures.heatCapacity += share * component.getHeatCapacityInPhase(phase, temperature);
  }
  // With half the moles at a density of 10 and half at 20, s = 0.05 + 0.025 = 0.075 and the
  // density is about 13.3. If no phase had a usable density, s is 0 and stays 0 instead of being
  // divided by.
  figures.density = s > 0 ? 1.0 / s : s;
  return figures;
}

// A stream gives fractions, so the component's moles in a phase are worked out: a mole fraction of
// 0.2 in a phase that makes up 0.5 of 50 moles gives 5.
ComponentFigures streamFigures(const Stream& stream, const PureComponent& component) {
  return weightedFigures(stream, component, stream.getComponentMoles(component), stream.getPressureOrAmbient(),
                         [&](PHASE phase) {
                           return stream.getMoleFractionInPhase(phase, component) * stream.getTotalMoles() *
                                  stream.getPhaseFraction(phase);
                         });
}

// Contents answer moles by phase directly, so nothing has to be derived from fractions here.
ComponentFigures contentsFigures(const Contents& contents, const PureComponent& component) {
  return weightedFigures(contents, component, contents.getComponentMoles(component), contents.getPressure(),
                         [&](PHASE phase) { return contents.getComponentMolesInPhase(phase, component); });
}

// False for a null unit, so leavesThePlant() has to test for a missing destination separately.
bool isInventory(const IEquipmentUnit* unit) {
  return unit && EquipmentUnit::isInventoryLocationClass(unit->getClassName());
}

// The kind of the device position where an emission-control path ends (its final vent).
constexpr int kFinalVentKind = 8;
constexpr long kMaterialBalanceFault = 10000990;
constexpr double kMaterialBalanceTolerance = 1e-6;  // of what was held and taken in; and absolute

// The units where an emission-control path of the step's operations ends: a vent stream
// that reaches one has left the plant by the stack, which keeps none of it.
void addStackUnitIds(const Step& step, std::set<long>& ids) {
  // IDs are added to what the set already holds, so the caller can gather the stacks of several
  // steps in one set. A vent shared by several paths is kept once.
  for (int i = 0; i < step.getOperationCount(); ++i) {
    const Operation* operation = step.getOperation(i);
    for (int p = 0; operation && p < operation->getEmissionPathCount(); ++p) {
      const IEmissionControlPath* path = operation->getEmissionPath(p);
      for (int j = 0; path && j < path->getDevicePositionCount(); ++j)
        if (path->getDevicePositionKind(j) == kFinalVentKind) ids.insert(path->getDevicePositionUnitId(j));
    }
  }
}

// Units are matched by ID and not by address, so the set works across steps. A null unit, or one
// that is not an EquipmentUnit, is no stack.
bool isStack(const IEquipmentUnit* unit, const std::set<long>& stacks) {
  const auto* own = dynamic_cast<const EquipmentUnit*>(unit);
  return own && stacks.count(own->getId()) > 0;
}

// A stream the output table lists: it carries mass to no unit, a store or a stack.
bool leavesThePlant(const Stream& stream, const std::set<long>& stacks) {
  const IEquipmentUnit* to = stream.getToUnit();
  return stream.getMassFlowRate() > 0 && (!to || isInventory(to) || isStack(to, stacks));
}

// One table of the section: its layout, rows and total.
class MaterialTable {
 public:
  explicit MaterialTable(Utf16TextStream& out)
      : out_(out),
        fields_(out),
        mass_(getDisplayUnit("Mass")),
        density_(getDisplayUnit("Density")),
        heatCapacity_(getDisplayUnit("HeatCapacity")),
        temperature_(getDisplayUnit("Temperature")),
        pressure_(getDisplayUnit("Pressure")) {}

  const std::string& massUnit() const { return mass_; }

  void head(int underscores, const std::string& title) {
    fields_(std::string(static_cast<std::size_t>(underscores), '_') + "\r\n")(title + "\r\n\r\n");
    line("Material Name", "Amount", "MW", "Density", "Cp", "Avail. T", "Avail. P", kValueWidth);
    line(" ", mass_, "kg/kmole", density_, heatCapacity_, temperature_, pressure_, kValueWidth);
    fields_("\r\n");
  }

  // A row of internal values; answers the amount in the display mass unit. An amount that is
  // not a number, or negative, is refused (TextDumpFields.h); it still goes into the total,
  // which is refused in turn.
  double row(const std::string& name, double kg, double mw, double density, double heatCapacity,
             double temperature, double pressure, int pressureWidth) {
    // Converted here once. The callers add up the returned amounts, so totals are already in the
    // display unit and must not be converted again in close().
    const double amount = convertInternalToUserUnits(mass_, kg, 1.0, 1.0);
    line(name, amountText(trim(name) + " Amount", amount), formatGeneral(mw),
         formatGeneral(shown(density_, density, mw)), formatGeneral(shown(heatCapacity_, heatCapacity, mw)),
         formatGeneral(shown(temperature_, temperature, 1.0)), formatGeneral(shown(pressure_, pressure, 1.0)),
         pressureWidth);
    return amount;
  }

  // The first row is the whole stream, and its amount is the one returned. The component rows
  // below it split up the same mass, so their amounts are dropped; adding them would count the
  // stream twice.
  double streamRows(const Stream& stream, const std::string& name, bool withComponents) {
    const double mw = stream.getMolecularWeight();
    const double pressure = stream.getPressureOrAmbient();
    const double temperature = stream.getTemperature();
    const double amount = row(name, streamMass(stream), mw,
                              stream.getDensity(), stream.getHeatCapacity(), temperature, pressure, kValueWidth);
    if (!withComponents) return amount;
    for (const PureComponent& component : stream.getPureComponentList()) {
      const double componentMw = component.getMolecularWeight();
      const ComponentFigures figures = streamFigures(stream, component);
      row("  " + component.getCommonName(), stream.getComponentMoles(component) * componentMw, componentMw,
          figures.density, figures.heatCapacity, temperature, pressure, kValueWidth);
    }
    return amount;
  }

  // Here the components come first and the unit's own total closes the block. That total is taken
  // from the contents' mass, not summed from the rows, and it alone is returned. The extra width
  // applies to the component rows.
  double contentsRows(const EquipmentUnit& unit, const Contents& contents, int componentPressureWidth) {
    fields_("Equipment Unit: " + unit.getTag() + "\r\n");
    const double temperature = contents.getTemperature();
    const double pressure = contents.getPressure();
    for (const PureComponent& component : contents.getPureComponentList()) {
      const double componentMw = component.getMolecularWeight();
      const ComponentFigures figures = contentsFigures(contents, component);
      row(component.getCommonName(), contents.getComponentMoles(component) * componentMw, componentMw,
          figures.density, figures.heatCapacity, temperature, pressure, componentPressureWidth);
    }
    const double mw = contents.getMolecularWeight();
    const double amount = row("Total", contents.getMass(), mw, contents.getDensity(), contents.getHeatCapacity(),
                              temperature, pressure, kValueWidth);
    fields_("\r\n");
    return amount;
  }

  // Expects a total that is already in the display mass unit, as the row methods return it.
  void close(const std::string& label, double total) {
    fields_.left(kNameWidth, label).left(kValueWidth, amountText(label, total)).left(4, mass_)("\r\n");
  }

 private:
  // A refused amount leaves its cell blank, so the columns after it stay in place.
  std::string amountText(const std::string& field, double amount) const {
    return printableReportValue(out_.reportName(), field, amount, ReportValue::Held) ? formatGeneral(amount)
                                                                                     : std::string();
  }

  static double shown(const std::string& unit, double value, double molecularWeight) {
    if (!std::isfinite(value)) value = EquipmentUnit::kNotGiven;
    return convertInternalToUserUnits(unit, value, molecularWeight, 1.0);
  }

  void line(const std::string& name, const std::string& amount, const std::string& mw, const std::string& density,
            const std::string& heatCapacity, const std::string& temperature, const std::string& pressure,
            int pressureWidth) {
    fields_.left(kNameWidth, name).left(kValueWidth, amount)("\t  ").left(kValueWidth, mw)("\t");
    fields_.left(kValueWidth, density)("\t").left(kValueWidth, heatCapacity)("\t");
    fields_.left(kValueWidth, temperature)("\t").left(pressureWidth, pressure)("\r\n");
  }

  const Utf16TextStream& out_;
  Fields fields_;
  std::string mass_, density_, heatCapacity_, temperature_, pressure_;
};

// The contents a unit gives a contents table; null for a unit the tables leave out.
const Contents* tableContents(EquipmentUnit* unit, bool initial) {
  // Stores are left out because a stream into one is already listed as output; counting what the
  // store holds as well would count that mass twice.
  if (!unit || unit->isInventoryLocation()) return nullptr;
  const Contents* contents = nullptr;
  const std::string type = unit->getUnitType();
  if (type == "Batch") {
    if (auto* vessel = dynamic_cast<BatchEquipmentUnit*>(unit)) {
      if (!initial) {
        // The final side takes the contents at the end of the last use, the initial side those at
        // the start of the first history entry. A vessel without history gives no initial
        // contents.
        contents = vessel->getLastContentsAtEnd();
      } else if (const ContentsHistoryEntry* first = vessel->getContentsTableEntry(0)) {
        contents = first->getContentsAtStart();
      }
    }
  } else if (type == "ContinuousStorage") {
    if (auto* storage = dynamic_cast<ContinuousStorage*>(unit))
      contents = initial ? storage->getFirstContents() : storage->getLastContents();
  } else if (type == "Continuous" && !initial) {
    // What a refused operation's unit was sent stays in it.
    if (auto* continuous = dynamic_cast<ContEquipmentUnit*>(unit)) contents = &continuous->getKeptContents();
  }
  // Contents without positive mass are treated as none, so an empty unit gets no block in the
  // table. A mass that is not a number is dropped here too.
  return contents && contents->getMass() > 0 ? contents : nullptr;
}

double writeContentsTable(const Array<EquipmentUnit*>& units, bool initial, const char* title, const char* closing,
                          int componentPressureWidth) {
  Utf16TextStream* out = getRunFile(RunFile::MAT);
  if (!out) return 0;
  // The units are gathered before anything is written, so a step with nothing to list gets no
  // heading and no total line, and 0 is returned.
  std::vector<std::pair<EquipmentUnit*, const Contents*>> listed;
  for (EquipmentUnit* unit : units)
    if (const Contents* contents = tableContents(unit, initial)) listed.emplace_back(unit, contents);
  if (listed.empty()) return 0;
  MaterialTable table(*out);
  table.head(104, title);
  double total = 0;
  for (const auto& [unit, contents] : listed) total += table.contentsRows(*unit, *contents, componentPressureWidth);
  table.close(closing, total);
  return total;
}

}  // namespace

// Both contents tables write as they add up, and the returned total is what the balance uses.
// Without an open MAT file nothing is written and the total is 0.
double Step::writeInitialContents() const {
  return writeContentsTable(equipmentUnits, true, "Initial Contents of Equipment Units:", "Total Initial Contents:", 12);
}

double Step::writeFinalContents() const {
  return writeContentsTable(equipmentUnits, false, "Final Contents of Equipment Units:", "Total Final Contents", 8);
}

// The heading and the total line are written even when no stream enters, unlike the other tables,
// which leave themselves out when empty.
double Step::writeInputMaterials() const {
  Utf16TextStream* out = getRunFile(RunFile::MAT);
  if (!out) return 0;
  MaterialTable table(*out);
  table.head(104, "Input Materials for Batch 1:");
  double total = 0;
  for (const auto& stream : streams)
    if (isInputStream(*stream)) total += table.streamRows(*stream, stream->getName(), stream->getNumberOfComponents() > 1);
  *out << "\r\n";
  table.close("Total Input Materials", total);
  return total;
}

double Step::writeOutputMaterials() const {
  Utf16TextStream* out = getRunFile(RunFile::MAT);
  if (!out) return 0;
  // The stacks must be known before the streams are sorted out, or a vent stream that ends in a
  // stack unit would not count as having left.
  std::set<long> stacks;
  addStackUnitIds(*this, stacks);
  std::vector<const Stream*> leaving;
  for (const auto& stream : streams)
    if (leavesThePlant(*stream, stacks)) leaving.push_back(stream.get());
  // With nothing leaving, the table is left out and the output total is 0.
  if (leaving.empty()) return 0;
  MaterialTable table(*out);
  table.head(102, "Output Materials for Batch 1:");
  double total = 0;
  for (const Stream* stream : leaving) total += table.streamRows(*stream, stream->getDiagramLabel(), true);
  *out << "\r\n";
  table.close("Total Output Materials", total);
  return total;
}

// The four totals come from the methods that print the tables, so the order of the calls is the
// order of the report, and skipping one would leave its share out of the balance.
void Step::writeMaterialBalance() const {
  Utf16TextStream* out = getRunFile(RunFile::MAT);
  if (!out) return;
  Fields line(*out);
  line("Step: " + StepName + " (version: " + StepVersionName + ")\r\n\r\n");
  MaterialBalanceTotals totals;
  totals.initial = writeInitialContents();
  line("\r\n");
  totals.input = writeInputMaterials();
  line("\r\n");
  totals.final = writeFinalContents();
  line("\r\n");
  totals.output = writeOutputMaterials();
  line("\r\n");
  line(std::string(104, '_') + "\r\n\r\n");
  // Mass that is held or has left counts as positive, mass that was there or came in as negative.
  // An initial 100, input 50, final 120 and output 30 give 0; an output of 25 would give -5, which
  // is mass lost.
  double discrepancy = ((0 - totals.initial) - totals.input + totals.final) + totals.output;
  // Rounds residue down to a clean 0 for the printed line. The fault check below works from the
  // totals and not from this value.
  if (std::fabs(discrepancy) < 1e-6) discrepancy = 0;
  line.left(36, "Mass Balance Discrepancy:").left(12, reportNumber(*out, "Mass Balance Discrepancy", discrepancy));
  line.left(4, getDisplayUnit("Mass"))("\r\n");
  // Mass the report shows lost or found is an error of the run, not a line alone.
  recordMaterialBalanceFault("step " + StepName + " (version: " + StepVersionName + ")", totals,
                             const_cast<Step*>(this));
}

// The same balance over several steps, without writing anything. Its sums use the same tests for
// contents, input and output as the report does, and are in the display mass unit as well.
MaterialBalanceTotals materialBalanceOf(const std::vector<const Step*>& steps) {
  MaterialBalanceTotals totals;
  const std::string mass = getDisplayUnit("Mass");
  const auto shown = [&mass](double kg) { return convertInternalToUserUnits(mass, kg, 1.0, 1.0); };
  std::set<const EquipmentUnit*> counted;
  std::set<long> stacks;
  // The stacks of all the steps are gathered before the first stream is looked at, because a
  // stream of one step may end in a stack that a path of another step names.
  for (const Step* step : steps) addStackUnitIds(*step, stacks);
  for (const Step* step : steps) {
    for (int i = 0; i < step->getEquipmentUnitCount(); ++i) {
      EquipmentUnit* unit = step->getEquipmentUnit(i);
      // A unit used by several steps is counted the first time it is met. Counting it again would
      // add its contents once for each step.
      if (!unit || !counted.insert(unit).second) continue;
      if (const Contents* initial = tableContents(unit, true)) totals.initial += shown(initial->getMass());
      if (const Contents* final = tableContents(unit, false)) totals.final += shown(final->getMass());
    }
    for (int i = 0; i < step->getStreamCount(); ++i) {
      const Stream* stream = step->getStream(i);
      if (!stream) continue;
      // The two tests are independent. A stream that passes both adds to input and to output, and
      // so cancels out of the discrepancy.
      if (isInputStream(*stream)) totals.input += shown(streamMass(*stream));
      if (leavesThePlant(*stream, stacks)) totals.output += shown(streamMass(*stream));
    }
  }
  return totals;
}

// Answers true when a fault was reported. The step is passed on to the run message to be counted
// against, which is why it is not const and why writeMaterialBalance() casts its own constness
// away.
bool recordMaterialBalanceFault(const std::string& subject, const MaterialBalanceTotals& totals, Step* countedIn) {
  const double discrepancy = totals.discrepancy();
  // What was held at the start plus what came in sets the scale of the tolerance. With 5000
  // carried it is 0.005; with 0.2 carried the relative figure would be 2e-7, so the absolute floor
  // of 1e-6 applies.
  const double carried = std::fabs(totals.initial) + std::fabs(totals.input);
  // The report's rounding and the property sums stay far below a millionth; lost mass does not.
  if (!exceedsBalanceTolerance(discrepancy, carried,
                               std::max(kMaterialBalanceTolerance, kMaterialBalanceTolerance * carried)))
    return false;
  // A discrepancy that is infinite or not a number has no printable figure, so the message gets
  // words in its place.
  const std::string amount = std::isfinite(discrepancy) ? formatGeneral(discrepancy) : std::string("an undefined amount of");
  const std::string text = formatErrorMessage(kMaterialBalanceFault, subject, amount, getDisplayUnit("Mass"));
  tellRunMessage(countedIn, StepMessageCounter::Error, text);
  return true;
}

}  // namespace bw
