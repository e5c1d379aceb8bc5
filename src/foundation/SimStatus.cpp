/*
 * Asks the user to confirm a cancel after the running call's interface reports one.
 */
#include "foundation/SimStatus.h"

#include "platform/host/Prompt.h"

namespace bw {

ISimStatus* currentStatus = nullptr;

bool cancelConfirmed() {
  return currentStatus && currentStatus->checkCancel() != 0 && askYesNo("Are you sure you want to Cancel?");
}

}  // namespace bw
