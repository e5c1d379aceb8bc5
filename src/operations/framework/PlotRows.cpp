/*
 * Stores plots, curves and points as database rows through shared record sets, parent row before
 * child row. Each insert goes through addRow, which guards the database calls and turns a failure
 * into false. A plot's or curve's key is read back from its new row and becomes the foreign key of
 * the rows below it. addTimeProfilePlot chains the plot and its curve after converting units, and
 * addUtilityFlowPlot feeds it with a utility's data. Writing stops at the first failed row, and
 * nothing here removes the rows stored before it.
 */
#include "operations/framework/PlotRows.h"

#include <algorithm>

#include "database/EngineRecordset.h"
#include "database/RCurveTableSet.h"
#include "database/RPlotTableSet.h"
#include "database/RxyTableSet.h"
#include "equipment/Utility.h"
#include "foundation/Stream.h"
#include "foundation/UnitsOfMeasure.h"
#include "foundation/neighbours.h"

namespace bw {

namespace {

// One new row through `fill`, read back after its Update by `readBack`; a failed row is
// shown once and cancelled.
template <class Set, class Fill, class ReadBack>
bool addRow(Set* set, Fill&& fill, ReadBack&& readBack) {
  // The read-back runs under the same guard as the insert, so a row whose key cannot be read
  // counts as failed too.
  const bool stored = guardDao([&] {
    set->AddNew();
    fill();
    set->Update();
    readBack();
  });
  // Cancelling ends the pending AddNew, so that the shared set is not left in the middle of an add
  // for its next user. It has its own guard because it can fail as well; the result is dropped
  // since `stored` already says false.
  if (!stored) guardDao([&] { set->CancelUpdate(); });
  return stored;
}

bool addCurveRows(long plotID, const std::string* name, const Array<double>& x, const Array<double>& y);

}  // namespace

bool addPlot(long plotTypeID, long stepID, long operationID, long equipmentID, const std::string& xUOM,
             const std::string& yUOM, long* plotID) {
  CRPlotTableSet* set = CRPlotTableSet::Instance();
  if (!set->OpenSet()) return false;
  return addRow(
      set,
      [&] {
        set->m_PlotTypeID = plotTypeID;
        set->m_StepID = stepID;
        set->m_OperationID = operationID;
        set->m_EquipmentID = equipmentID;
        set->m_xUOM = xUOM;
        set->m_yUOM = yUOM;
        set->SetFieldNull(&set->m_zUOM);
      },
      [&] {
        // The database numbered the row: its key is read from the row itself.
        set->SetBookmark(set->GetLastModifiedBookmark());
        *plotID = set->m_PlotID;
      });
}

bool addCurve(long plotID, const Array<double>& x, const Array<double>& y) {
  // The null pointer makes the name column null, which differs from storing an empty text.
  return addCurveRows(plotID, nullptr, x, y);
}

bool addNamedCurve(long plotID, const std::string& name, const Array<double>& x, const Array<double>& y) {
  return addCurveRows(plotID, &name, x, y);
}

bool addTimeProfilePlot(long plotTypeID, long stepID, long operationID, long equipmentID, const Array<double>& times,
                        const Array<double>& y, const std::string& yType, double molecularWeight,
                        double molarDensity) {
  const std::string xUnit = getDisplayUnit("Time");
  const std::string yUnit = getDisplayUnit(yType);
  long plotID = 0;
  // The plot row comes first because the curve needs its key. If the curve fails later, the plot
  // row is already stored.
  if (!addPlot(plotTypeID, stepID, operationID, equipmentID, xUnit, yUnit, &plotID)) return false;
  Array<double> x, shown;
  // A time unit needs neither molecular weight nor density, hence the zeros. With minutes as the
  // display unit, 120 s becomes 2.
  for (double t : times) x.add(convertInternalToUserUnits(xUnit, t, 0.0, 0.0));
  for (double v : y) shown.add(convertInternalToUserUnits(yUnit, v, molecularWeight, molarDensity));
  return addCurve(plotID, x, shown);
}

namespace {

bool addCurveRows(long plotID, const std::string* name, const Array<double>& x, const Array<double>& y) {
  CRCurveTableSet* curves = CRCurveTableSet::Instance();
  CRxyTableSet* points = CRxyTableSet::Instance();
  // Both tables are opened before anything is written, so an unavailable point table cannot leave
  // a curve row without its points.
  if (!curves->OpenSet() || !points->OpenSet()) return false;
  long curveID = 0;
  const bool curveStored = addRow(
      curves,
      [&] {
        curves->m_PlotID = plotID;
        if (name)
          curves->m_CurveName = *name;
        else
          curves->SetFieldNull(&curves->m_CurveName);
      },
      [&] {
        // After Update, DAO does not make the new row current, so the set has to move to the last
        // modified row before m_CurveID is the new key.
        curves->SetBookmark(curves->GetLastModifiedBookmark());
        curveID = curves->m_CurveID;
      });
  if (!curveStored) return false;
  // With 5 x values and 3 y values, 3 points are written. If either list is empty the curve row
  // stands alone and the result is still true.
  const int count = std::min(x.getCount(), y.getCount());
  for (int i = 0; i < count; ++i) {
    const bool stored = addRow(
        points,
        [&] {
          points->m_CurveID = curveID;
          points->m_xValue = x[i];
          points->m_yValue = y[i];
        },
        [] {});
    if (!stored) return false;
  }
  return true;
}

}  // namespace

bool addUtilityFlowPlot(long stepID, long operationID, long equipmentID, const Array<double>& times,
                        const Array<double>& flows, const Utility* utility) {
  const Stream* back = utility ? utility->getReturnStream() : nullptr;
  // The medium and the return stream are judged apart: a utility of service type 2 without a
  // return stream is still plotted as vapour, with 0 for both properties.
  const bool condensing = utility && utility->getServiceType() == 2;
  return addTimeProfilePlot(2, stepID, operationID, equipmentID, times, flows,
                            condensing ? "VaporUtilityFlowRate" : "LiquidUtilityFlowRate",
                            back ? back->getMolecularWeight() : 0.0, back ? back->getDensity() : 0.0);
}

}  // namespace bw
