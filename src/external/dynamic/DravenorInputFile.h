#pragma once
// The dynamic simulator's flowsheet input file of the kinetic reactor: one stirred reactor
// R1 with its vent, optionally a vapour line, condenser and reflux splitters, a temperature
// controller with a split-range output, and a charge stream per feed; then the tasks, the
// kinetics, the specifications, the component list and the run options.
//
// Written in two steps: the header when the operation reads its data, the body at every run
// from the byte where the header ends. Text with CR LF line ends and one NUL after the last;
// numbers "%g" in the classic locale whatever the process's. The file is cut after the NUL,
// so a shorter body leaves nothing of a longer one behind it.
//
// Outside texts that stand between double quotes (valid phases, option set, concentration
// bases, component names) may hold no control character and no double quote: such a text
// refuses the body, which is then not written, and the message sink says why.

#include <string>

#include "foundation/Array.h"

namespace bw {

class Contents;
class IOperation;
class Model;
class Reaction;
struct KineticReactorInputs;

struct DravenorInputFile {
  std::string inputPath;  // directory + "Vnrd" + suffix + ".drvf"
  std::string logPath;    // the same with ".log"
  long long headerEnd = 0;
  bool written = false;
};

// Creates (or empties) the input file in the directory, which ends with its separator, and
// writes the header.
DravenorInputFile writeDravenorInputHeader(const std::string& directory, const std::string& runFileSuffix);

// The same for an operation, in the original project directory under its run file suffix:
// answers the input path, the log path in `logPath` and the header's length in `headerEnd`.
std::string openDravenorInputFile(const IOperation* operation, std::string& logPath, long long& headerEnd);

// What the body is written from besides the inputs: the reactor's contents before any feed,
// their temperature when the run began (K) and the reactions in the model's order.
struct DravenorFlowsheetSource {
  const Contents* vessel = nullptr;
  double initialTemperature = 1e35;
  const Array<Reaction>* reactions = nullptr;
};

// The body's text. The model takes the messages and reported parameters; the inputs take the
// defaults, the components of the feeds and contents and the active task names. `refusal`
// (when given) names an outside text the quotes cannot hold; the text is then incomplete.
std::string makeDravenorFlowsheetBody(KineticReactorInputs& inputs, const DravenorFlowsheetSource& source,
                                      Model& model, std::string* refusal);

// Writes the body into inputs.inputFile from inputs.headerEndPosition. False, and the file
// left with its header alone where it can be, when the body is refused or cannot be written.
bool writeDravenorFlowsheet(KineticReactorInputs& inputs, const DravenorFlowsheetSource& source, Model& model);

}  // namespace bw
