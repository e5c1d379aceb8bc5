// The workbook road of the custom operation's model: the spreadsheet program, the per-run
// copy of the workbook, and the exchange of the step's data with it.
#include "external/spreadsheet/BatchCustomModel.h"

#include "database/OperationDefaultsSet.h"
#include "foundation/SimStatus.h"
#include "foundation/TextHelpers.h"
#include "operations/framework/BatchOperation.h"
#include "platform/host/MessageSink.h"

namespace bw {

int BatchCustomModel::runExcel() {
  if (COperationDefaultsSet* defaults = COperationDefaultsSet::Instance()) {
    windowMode = defaults->getDefaultUOM(241);
    if (equalsIgnoreCase(defaults->getDefaultUOM(242), "No")) createVentStreams = 0;
  }
  if (ISimStatus* status = currentStatus) {
    status->setStatusText((operation_ ? operation_->getName() : std::string()) + ": Running Excel...");
  }
  const int code = startExcel();
  if (code != 0) return code;
  const int result = runWorkbook();
  quitExcel();
  return result;
}

int BatchCustomModel::startExcel() {
  // No automation server of the spreadsheet program is registered in this build.
  showMessage("Microsoft Excel is not found in the registry!");
  return -1;
}

int BatchCustomModel::runWorkbook() { return 2; }

void BatchCustomModel::quitExcel() {
  range.reset();
  worksheet.reset();
  worksheets.reset();
  workbook.reset();
  workbooks.reset();
  excelApplication.reset();
}

}  // namespace bw
