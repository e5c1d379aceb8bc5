// The step's product factors in the diagnostics file and the two warnings of its output
// calculation in the sequence file.

#include <string>

#include "foundation/RunFiles.h"
#include "foundation/TextHelpers.h"
#include "foundation/Utf16TextStream.h"
#include "recipe/Step.h"

namespace bw {

// Appends text blocks to two of the run's result files: the product factors go to the diagnostics
// file, the two warnings to the sequence file. The methods don't depend on one another and leave
// the step unchanged. Each asks for its file first and returns without writing when it gets null,
// so a caller need not test for the file.
void Step::writeProductFactors() const {
  Utf16TextStream* dbg = diagnosticsResultFile();
  if (!dbg) return;
  auto line = [&](const std::string& label, double factor) {
    *dbg << "\t" << label << "\t" << formatGeneral(factor) << "\r\n";
  };
  *dbg << "\r\n"
       << "Step Product Factors:\r\n"
       << "\tStep:" << StepName << " (version: " << StepVersionName << ")\r\n";
  line("Key Input Intermediate: ", ProductFactor);
  // A secondary intermediate gets a line only when the step holds that component; the key input
  // line above needs no such test.
  if (inputIntermediate2) line("Input Intermediate 2: ", II2ProductFactor);
  if (inputIntermediate3) line("Input Intermediate 3: ", II3Productfactor);
  if (outputIntermediate2) line("Output Intermediate 2: ", OI2ProductFactor);
  if (outputIntermediate3) line("Output Intermediate 3: ", OI3Productfactor);
  *dbg << "\r\n";
}

void Step::writeGasPhaseOptionWarning() const {
  Utf16TextStream* seq = sequenceResultFile();
  if (!seq) return;
  *seq << "\r\n\r\n"
       << "Warning:\r\n"
       << "Inconsistency between the following two options.\r\n"
       << "\r\n"
       << "\t- Exclude Gas Phase from Step Output Mixture\r\n"
       << "\t- Include Gas Phase in Batch Size Basis - Final Vessel Contents or Total Streams\r\n"
       << "\r\n"
       << "The first option (Exclude Gas Phase) has overriden the other.\r\n"
       << "\r\n\r\n";
}

// The count goes into the text and nothing else; the choice of Key Stream that the warning reports
// isn't made here.
void Step::writeKeyStreamWarning(int productStreamCount) const {
  Utf16TextStream* seq = sequenceResultFile();
  if (!seq) return;
  *seq << "\r\n\r\n"
       << "Warning:\r\n"
       << std::to_string(productStreamCount)
       << " Key Streams have been specified. The stream containing the most Key Output Intermediate \r\n"
       << "has been selected as the Key Stream of current Step.\r\n";
}

}  // namespace bw
