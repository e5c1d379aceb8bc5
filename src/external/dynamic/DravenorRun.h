#pragma once
// The dynamic simulator's side of a kinetic-reactor run: whether it can run here at all,
// its warning, and one run of the flowsheet through the modelling tool's driver the host
// handed over (`zendrixApp`), bracketed by the driver's start and shut-down.

#include <functional>
#include <string>

namespace bw {

class CZendrixApp;

// 0 when the driver was handed over and the simulator's version key is registered (local
// machine, SOFTWARE\Quellmark\Dravenor\38.0); 2 when its key lacks that version; 1 otherwise,
// always without a driver, which is then never called.
int checkDravenorInstalled();
// The warning of reason 1 (not installed) or 2 (incompatible version) on the message sink;
// another reason shows an empty text.
void showDravenorNotInstalledWarning(int reason);

// Runs the files of the run file suffix: start, run, status; on a good status `readResults`,
// then the run is saved. The driver is shut down once whenever it was started. Answers 0
// when the results were read, else the error code: 1 the driver did not start, 2 the run
// failed, 3 the run gave no status.
int runDravenorDriver(CZendrixApp& driver, const std::string& runFileSuffix,
                      const std::function<void(CZendrixApp&)>& readResults);

}  // namespace bw
