#pragma once
// The base of every batch operation: start and end are the batch's times in s from the run
// start, the mode is "BATCH", and scaling does nothing until an operation overrides it. It
// also reads the parameter records that the batch operations share, each from one of the
// operation's parameter groups; the caller owns the record it gets, null when the group
// is missing.

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "operations/framework/MaterialPhases.h"
#include "operations/framework/Operation.h"

namespace bw {

class ChargeSpec;
class OperationComponentSpec;
class TransferSpec;
class Utility;

// "F", or "F (or G, H)": a field and the alternatives a default stands in for with it.
std::string fieldTypesText(const std::vector<long>& fieldTypeIDs);

class BatchOperation : public Operation {
 public:
  BatchOperation(long operationID, const std::string& label, IUnitProcedure* owner);
  BatchOperation() = default;
  BatchOperation(const BatchOperation& other);

  void setStartTime(double time) override { startTime_ = time; }
  // Concrete operations override these two; the base only reports that it was called.
  int simulate(int batch) override;
  void readData(dao::Database* database) override;
  double getSimulationTime() override;
  double getStartTime() const override { return startTime_; }
  double getEndTime() const override { return endTime_; }
  std::string getOperationMode() const override { return "BATCH"; }
  void scale(double) override {}

  // *amount x factor, unless the amount is not given (1e35).
  static void scaleAmount(double* amount, double factor);

  // The component record of the group; the `needed` lists are those the operation pairs with
  // its components (OperationComponentSpec::needListsOfComponents).
  std::unique_ptr<OperationComponentSpec> readComponentSpec(long stepID, long groupTypeID, long groupIndex,
                                                            std::initializer_list<long> needed = {});

  // The field a default stands in for, as a message names it: "Operation <name>: field F (or
  // G) of group N", or "... of group type T, which the operation does not hold" where the
  // group is missing. A group id other than the missing one is taken as the group; group type
  // 0 without one is the operation type's own group that reads the first field.
  std::string describeField(long groupTypeID, long groupIndex, const std::vector<long>& fieldTypeIDs,
                            long groupID = op::kMissingId) const;
  // The group type the record lists the field in for this operation type alone; 0 where none.
  long ownGroupTypeOf(long fieldTypeID) const;
  // The utility of the operation's utility group (type 200011) of that index.
  std::unique_ptr<Utility> readUtility(long stepID, long groupIndex);

  // --- Charges and transfers (OperationCharges.cpp) ---
  // scale(factor) on every record in order; null entries and records are passed over.
  static void scaleChargeList(Array<ChargeSpec>& charges, double factor);
  static void scaleChargePointerList(Array<ChargeSpec*>& charges, double factor);
  static void scaleTransferList(Array<TransferSpec>& transfers, double factor);
  static void scaleChargeSpec(ChargeSpec* charge, double factor);
  static void scaleTransferSpec(TransferSpec* transfer, double factor);
  // The charge (group type 200004) or transfer (200009) of that group index; null when
  // the operation has no such group.
  std::unique_ptr<ChargeSpec> readChargeSpec(long stepID, long groupIndex);
  std::unique_ptr<TransferSpec> readTransferSpec(long stepID, long groupIndex);
  // One charge per charge group, in the store's order; a charge whose group index matches
  // that of a utility group (200011) carries that group's utility.
  Array<ChargeSpec> readChargeList();
  // Each charge record whose material (field 100041) a model bound by `use` cannot take is a
  // fault naming the field, the group and the material, and keeps the operation from
  // simulating; `rule` says why ("a column passes no gas").
  void noteChargeMaterialsOfPhase(GasUse use, const std::string& rule);
  // For an operation whose charges take what they charge from their own source: a charge
  // that names no material, and no unit, stream or vessel to draw from, charges nothing. It
  // is a fault naming its field 100019 (one the read found already names it), and the
  // operation's data are invalid. Called after the operation set its data's validity.
  void requireChargeSources(const Array<ChargeSpec>& charges);

 protected:
  // The GroupID of the operation's group of that type and index; -999999999 when the group
  // is missing or the store cannot be read.
  long findGroup(long stepID, long groupTypeID, long groupIndex) const;

 public:
  // The same, but a store that cannot be read is a fault of the data that names the group
  // type and keeps the operation from simulating.
  long findGroupOrNoteFault(long stepID, long groupTypeID, long groupIndex);
  // Every group of the type whose group index is empty, in the store's order; a store that
  // cannot be read is such a fault, and none.
  Array<long> findGroupsWithoutIndexOrNoteFault(long stepID, long groupTypeID);
};

}  // namespace bw
