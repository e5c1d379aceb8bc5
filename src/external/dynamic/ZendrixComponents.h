#pragma once
// The dynamic simulator's component registry, kept by the modelling tool's driver that the
// host handed over (`zendrixApp`), and the suffix that names one operation's run files.
// Without a driver the registry is empty.

#include <string>

#include "foundation/Array.h"

namespace bw {

class IOperation;

// "_<StepID>-<UnitProcedureID>-<OperationID>"; a missing owner counts as the missing id.
std::string makeRunFileSuffix(const IOperation* operation);

// Registers a material; answers the name the dynamic model knows it by.
std::string addZendrixComponent(long componentID, std::string& name);
void clearZendrixComponents();
// The registered name of a material.
std::string getZendrixComponent(long componentID);
// The registered ids and names, parallel, in registration order.
void getZendrixComponentIDs(Array<long>& ids);
void getZendrixComponentNames(Array<std::string>& names);

}  // namespace bw
