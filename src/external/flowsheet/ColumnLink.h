#pragma once
// The link to the flowsheet simulator's batch-distillation block: the operation's block in
// the simulator's data tree, the components the simulator holds, and whether the simulator
// and its block are installed and enabled. The input-file pieces, the component
// registration and the texts further down are offered for driving the block by a file; no
// run calls them yet.

#include <ostream>
#include <string>

#include "foundation/Array.h"

namespace bw {

class Material;
class Operation;
class PureComponent;
class Step;

// The unit-procedure and operation numbers that start the display name ("3.4. Distil"),
// joined by "-" ("3-4"); "" when the name does not start that way.
std::string makeColumnBlockId(const Operation* operation);
// One component per id of the simulator's driver, in its order; none without a driver.
Array<PureComponent> getSimulatorComponents();
// 0 installed and enabled, 1 simulator missing, 2 block not installed, 3 block installed but
// not enabled; read from the registry view (local machine and current user,
// SOFTWARE\Quellmark\Tarnwell\38.0, the user's "mmgini" values "stellix" and "stellixenabled").
int checkStellixInstalled();
// "Stellix" in any case.
bool isStellixModelName(const std::string& name);

// --- Offered, not called by a run ---

// "_<StepID>-<UnitProcedureID>-<OperationID>".
std::string makeColumnFileSuffix(const Operation* operation);
// Writes the block's input file "vntw" + suffix + ".inp" beside the project database, dated
// by the local clock, and gives the driver (when there is one) its name. Answers the file's
// path; "" when it was not written. A project name that the title cannot quote writes no
// file, removes an earlier one and says so on the message sink.
std::string writeColumnInputFile(const Operation* operation);
// The sequence paragraph of the driver's name list; a line is continued before every fifth
// name. False, with nothing written, when a name is no bare word (said on the message sink)
// or the stream fails.
bool writeSequenceBlock(std::ostream& out);
// Registers with the driver the components of the material's vapour and liquid phases (each
// once, in that order of first appearance) whose critical temperature lies above the
// material's; answers their ids. Nothing is registered without a driver.
Array<long> registerMaterialComponents(const Material& material);
// Registers with the driver every pure component of the materials database.
void registerAllPureComponents();
// The last operation of the step whose model is the batch column has that display name (any
// case).
bool isLastStellixOperation(const Step* step, const std::string& name);
// The text of the first status bit set, in the order 1, 0x20, 4, 2, 0x10, 8.
std::string describeTarnwellRunStatus(int flags);
// The warning of codes 1 to 4 on the message sink; another code shows an empty text.
void showStellixNotInstalledWarning(int code);

}  // namespace bw
