/*
 * Answers how many characters a results column takes by searching the same column descriptions
 * that bind the rows for writing, so the limit cannot drift from the binding. resultsTextLimit
 * strips brackets from both names and hands them to limitInAny, which tries limitIn on one row
 * type after another until one gives a limit. The lookup keeps no state and needs no open
 * database.
 */
#include "database/ResultsTextLimits.h"

#include "database/RAirEmissionSummarySet.h"
#include "database/RCellTypeSet.h"
#include "database/RCurveTableSet.h"
#include "database/RDesignAirEmissionSummarySet.h"
#include "database/RDesignEquipmentContentsSet.h"
#include "database/RDesignEquipmentHistorySet.h"
#include "database/RDesignExecutiveSummarySet.h"
#include "database/RDesignStreamSummarySet.h"
#include "database/RDesignUtilitySummarySet.h"
#include "database/REqContentsDetailSet.h"
#include "database/REquipmentContentsSet.h"
#include "database/REquipmentScheduleSet.h"
#include "database/REquipmentServiceSummarySet.h"
#include "database/REquipmentSummarySet.h"
#include "database/RLaborSummarySet.h"
#include "database/RMiscellaneousCostsSet.h"
#include "database/ROperationDetailSet.h"
#include "database/ROperationScheduleSet.h"
#include "database/RPackagingMaterialSummarySet.h"
#include "database/RPlotTableSet.h"
#include "database/RPlotTypeSet.h"
#include "database/RPowerSummarySet.h"
#include "database/RPureComponentsSet.h"
#include "database/RStepSummarySet.h"
#include "database/RStreamSummarySet.h"
#include "database/RTextRecipeSet.h"
#include "database/RUtilitySummarySet.h"
#include "database/RxyTableSet.h"
#include "foundation/TextHelpers.h"

namespace bw {

namespace {

// Turns "[xyTable]" into "xyTable" and leaves a name without both brackets as it is. The result is
// a view into the caller's text, so it must not outlive that text.
std::string_view unbracketedName(std::string_view name) {
  if (name.size() >= 2 && name.front() == '[' && name.back() == ']') name = name.substr(1, name.size() - 2);
  return name;
}

template <class Row>
std::optional<int> limitIn(std::string_view table, std::string_view column) {
  // A different table gives no limit, which lets the search go on to the next row type.
  if (!equalsIgnoreCase(unbracketedName(Row::kTable), table)) return std::nullopt;
  for (const ResultsColumn<Row>& entry : Row::columns()) {
    // The member's type decides, not only the name: CurveID of xyTable is bound as a long, so
    // asking for it yields no limit.
    if (!std::holds_alternative<std::string Row::*>(entry.member) ||
        !equalsIgnoreCase(unbracketedName(entry.name), column))
      continue;
    return entry.kind == ColumnKind::Memo ? kMemoTextLength : dao::kDefaultTextLength;
  }
  return std::nullopt;
}

template <class... Rows>
std::optional<int> limitInAny(std::string_view table, std::string_view column) {
  // The fold runs through the row types in the order listed; once a limit is found, the
  // conditional keeps it and limitIn is not called for the rest.
  std::optional<int> found;
  ((found = found ? found : limitIn<Rows>(table, column)), ...);
  return found;
}

}  // namespace

std::optional<int> resultsTextLimit(std::string_view table, std::string_view column) {
  table = unbracketedName(table);
  column = unbracketedName(column);
  // Only the row types listed here are searched. A results table added elsewhere needs its row
  // type here too, or its text columns report no limit.
  return limitInAny<AirEmissionSummaryRow, CellPhasesRow, CurveTableRow, DesignAirEmissionSummaryRow,
                    DesignEquipmentContentsRow, DesignEquipmentHistoryRow, DesignExecutiveSummaryRow,
                    DesignStreamSummaryRow, DesignUtilitySummaryRow, EquipmentContentsDetailRow, EquipmentContentsRow,
                    EquipmentScheduleRow, EquipmentServiceSummaryRow, EquipmentSummaryRow, LaborSummaryRow,
                    OperationDetailsRow, OperationScheduleRow, OtherCostsRow, PackagingMaterialSummaryRow, PlotTableRow,
                    PlotTypeRow, PowerSummaryRow, PureComponentsRow, StepSummaryRow, StreamSummaryRow, TextRecipeRow,
                    UtilitySummaryRow, XyTableRow>(table, column);
}

}  // namespace bw
