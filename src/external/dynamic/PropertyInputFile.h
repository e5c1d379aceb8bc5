#pragma once
// The property generator's input file of the kinetic reactor: databanks, the components
// (registered with the dynamic simulator's driver as they are written), the property option
// set, the equation switches, the pure-component constants and every correlation on the SI
// molar basis. Text with CR LF line ends; numbers in the classic locale whatever the
// process's. Outside texts that could change what the generator reads (a control character,
// a quote inside quotes, a blank or "/" in a bare word) refuse the file: none is left, and
// the message sink says why.

#include <array>
#include <iosfwd>
#include <map>
#include <string>

#include "foundation/Array.h"

namespace bw {

// The property system's five standard databanks (the first followed by its version) and the
// prefix of its own databanks' names in the materials database.
struct PropertyDatabanks {
  std::array<std::string, 5> names;
  long version = 0;
  std::string prefix;
};

// From the settings PropertyDatabank1 to PropertyDatabank5, PropertyDatabankVersion and
// PropertyDatabankPrefix, each with a default of our own.
PropertyDatabanks getPropertyDatabanks();

struct PropertyInputRequest {
  std::string directory;  // the original project directory, ending with its separator
  std::string runFileSuffix;
  std::string propertyOptionSet;
  PropertyDatabanks databanks;
};

struct PropertyInputResult {
  std::string runId;  // "Vnrd" + the run file suffix
  std::string path;   // directory + run id + ".inp"
  bool written = false;
};

PropertyInputResult writePropertyInputFile(const PropertyInputRequest& request);

// Component id -> molecular weight (-1 when not given).
using MolecularWeightByComponent = std::map<long, double>;

// "%g" in the classic locale.
std::string formatPropertyValue(double value);
// " 0" for a value not given (1e35), else " " and formatPropertyValue.
void writePropertyValue(std::ostream& out, double value);

// One PROP-DATA block, or nothing for a unit count other than 2 or 4, no values or none given.
// With 2 units the first quantity takes units[1]; with 4 it takes units[0]; the second the other.
void writePropertyDataBlock(std::ostream& out, const std::string& name, const std::string& quantity1,
                            const std::string& quantity2, const std::string* units, int unitCount,
                            const std::string& componentName, const double* values, int valueCount);

// The correlation blocks of the components (ids and names parallel), from the material
// library's data when its lookup flag is set, else from the property facades.
void writeThermoCorrelationBlocks(const Array<long>& ids, const Array<std::string>& names,
                                  const MolecularWeightByComponent& molecularWeights, std::ostream& out);
void writeTransportCorrelationBlocks(const Array<long>& ids, const Array<std::string>& names,
                                     const MolecularWeightByComponent& molecularWeights, std::ostream& out);
void writeInorganicHeatCapacityBlocks(const Array<long>& ids, const Array<std::string>& names,
                                      const MolecularWeightByComponent& molecularWeights, std::ostream& out);

}  // namespace bw
