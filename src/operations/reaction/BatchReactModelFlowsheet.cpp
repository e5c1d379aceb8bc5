/*
 * Lends the vessel contents and the reactions by pointer to the free function that writes the
 * flowsheet, returning its result.
 */
#include "operations/reaction/BatchReactModel.h"

#include "external/dynamic/DravenorInputFile.h"

namespace bw {

bool BatchReactModel::writeDravenorFlowsheet() {
  DravenorFlowsheetSource source;
  source.vessel = &vesselContents_;
  source.initialTemperature = initialTemperature_;
  source.reactions = &reactions_;
  return bw::writeDravenorFlowsheet(kinetic_, source, *this);
}

}  // namespace bw
