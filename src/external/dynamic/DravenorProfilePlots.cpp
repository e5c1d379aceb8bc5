/*
 * Writes a run's profiles to the results database as plots with their curves, converting each from
 * internal to display units on the way. The curves share one time axis, converted once. A plot is
 * opened first, and its ID then ties the curves to it. A failure does not stop the later plots; it
 * only turns the final answer to false.
 */
#include "external/dynamic/DravenorProfilePlots.h"

#include "foundation/UnitsOfMeasure.h"
#include "foundation/neighbours.h"
#include "operations/framework/PlotRows.h"

namespace bw {

namespace {

constexpr long kTemperaturePlot = 1;
constexpr long kMassPlot = 13;
constexpr long kCompositionPlot = 14;
constexpr long kDutyPlot = 15;

Array<double> inDisplayUnit(const std::string& unit, const Array<double>& values) {
  Array<double> shown;
  for (double v : values) shown.add(convertInternalToUserUnits(unit, v, 1.0, 1.0));
  return shown;
}

}  // namespace

bool writeDravenorProfilePlots(const DravenorProfilePlots& plots, const DravenorProfiles& profiles) {
  if (profiles.time.isEmpty()) return true;
  const std::string timeUnit = getDisplayUnit("Time");
  const std::string temperatureUnit = getDisplayUnit("Temperature");
  const std::string massUnit = getDisplayUnit("Mass");
  const std::string dutyUnit = getDisplayUnit("EnergyRate");
  const Array<double> x = inDisplayUnit(timeUnit, profiles.time);
  bool written = true;
  long plotID = 0;
  // Each call overwrites `plotID`, so a plot's curves must be added before the next plot is
  // opened. When opening fails, the false answer makes the caller skip the curves.
  const auto plot = [&](long type, long equipmentID, const std::string& yUnit) {
    const bool added = addPlot(type, plots.stepID, plots.operationID, equipmentID, timeUnit, yUnit, &plotID);
    written = added && written;
    return added;
  };

  // The call stands left of `&& written` so that it still runs after an earlier failure; the other
  // way round it would be skipped.
  if (plot(kTemperaturePlot, plots.reactorID, temperatureUnit))
    written = addCurve(plotID, x, inDisplayUnit(temperatureUnit, profiles.temperature)) && written;
  if (plot(kMassPlot, plots.reactorID, massUnit))
    written = addCurve(plotID, x, inDisplayUnit(massUnit, profiles.mass)) && written;

  if (plot(kCompositionPlot, plots.reactorID, "")) {
    // Each component takes the next block of the profile, one value per time.
    int next = 0;
    // `next` runs on across the components: with 21 times, the first takes values 0 to 20 and the
    // second 21 to 41. If the values run out, the remaining curves are short or empty.
    for (const PureComponent& component : plots.components) {
      Array<double> y;
      for (int i = 0; i < x.getCount() && next < profiles.composition.getCount(); ++i)
        y.add(profiles.composition[next++]);
      written = addNamedCurve(plotID, component.getCommonName(), x, y) && written;
    }
  }

  // The profiles are tested before plot() is called, so no plot is opened without a curve to put
  // in it.
  if ((!profiles.heatingDuty.isEmpty() || !profiles.coolingDuty.isEmpty()) && plot(kDutyPlot, plots.reactorID, dutyUnit)) {
    if (!profiles.heatingDuty.isEmpty())
      written = addNamedCurve(plotID, plots.heatingName, x, inDisplayUnit(dutyUnit, profiles.heatingDuty)) && written;
    if (!profiles.coolingDuty.isEmpty())
      written = addNamedCurve(plotID, plots.coolingName, x, inDisplayUnit(dutyUnit, profiles.coolingDuty)) && written;
  }
  if (!profiles.condenserDuty.isEmpty() && plot(kDutyPlot, plots.condenserID, dutyUnit))
    written = addNamedCurve(plotID, plots.condenserName, x, inDisplayUnit(dutyUnit, profiles.condenserDuty)) && written;
  return written;
}

}  // namespace bw
