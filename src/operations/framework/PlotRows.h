#pragma once
// The plots an operation writes into the run's results database: one [PlotTable] row per
// plot, and per curve one [CurveTable] row with one [xyTable] row per point. The tables'
// sets are the run's shared ones and stay open for the next writer. Each answers false when
// its table could not be opened or a row failed, so that the run's results are not taken
// as complete.

#include <string>

#include "foundation/Array.h"

namespace bw {

class Utility;

// A plot of the type (1 temperature against time, 2 utility flow, 6 utility outlet
// temperature, ...) with its axes' unit texts and no z axis; *plotID receives the PlotID
// the database gave it.
bool addPlot(long plotTypeID, long stepID, long operationID, long equipmentID, const std::string& xUOM,
             const std::string& yUOM, long* plotID);

// A curve of the plot, without a name, with the points (x[i], y[i]) as given: in the units
// of the plot's axes. The shorter list sets the number of points.
bool addCurve(long plotID, const Array<double>& x, const Array<double>& y);
// The same with the curve's name.
bool addNamedCurve(long plotID, const std::string& name, const Array<double>& x, const Array<double>& y);

// A plot of one curve: the profile y against the times (s) in the display unit of "Time", y
// in that of `yType`, converted with the molecular weight (kg/kmol) and molar density
// (kmol/m3) given.
bool addTimeProfilePlot(long plotTypeID, long stepID, long operationID, long equipmentID, const Array<double>& times,
                        const Array<double>& y, const std::string& yType, double molecularWeight, double molarDensity);

// Plot 2: the utility's flow (kmol/s) against the times, as a vapour flow for a condensing
// medium (service type 2), else as a liquid one, converted with its return stream's
// molecular weight and density (0 without a utility or return stream).
bool addUtilityFlowPlot(long stepID, long operationID, long equipmentID, const Array<double>& times,
                        const Array<double>& flows, const Utility* utility);

}  // namespace bw
