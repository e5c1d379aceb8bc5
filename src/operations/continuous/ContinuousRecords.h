#pragma once
// The parameter records the continuous operations with products read beside their units:
// outlet records (group type 200009), component tables (200001, 200158) and utilities
// (200011).

#include <initializer_list>
#include <memory>

#include "operations/continuous/ContinuousModel.h"

namespace bw {

class ContOperation;
class IEquipmentUnit;
class Operation;
class OperationComponentSpec;
class TransferSpec;
class Utility;

// The record of that group; null for a missing group (-999999999). An outlet into the unit
// the operation runs in is refused (see ContOperation::refuseOutletIntoProcessUnit).
std::unique_ptr<TransferSpec> readOutletRecord(ContOperation& operation, long stepID, long groupID);
// The component record of the group; the `needed` lists are those the operation pairs with its
// components (OperationComponentSpec::needListsOfComponents).
std::unique_ptr<OperationComponentSpec> readComponentRecord(Operation& operation, long stepID, long groupID,
                                                            std::initializer_list<long> needed = {});
std::unique_ptr<Utility> readUtilityRecord(long stepID, long groupID);
// The record of a cake's settings (`tableGroupID`) whose components and their percents
// (100047) the component table (`componentGroupID`) replaces; the table alone stands for a
// missing record. Null when both are missing.
std::unique_ptr<OperationComponentSpec> readCakeTableRecord(Operation& operation, long stepID, long tableGroupID,
                                                            long componentGroupID);

// The outlet's destination (the first unit of its list 100069) and its stream data; no
// destination and the empty data without an outlet.
IEquipmentUnit* outletDestinationOf(const TransferSpec* outlet);
OutletStreamData outletStreamDataOf(const TransferSpec* outlet);

}  // namespace bw
