#pragma once
// SimulateFixture's step 7, plant, sequence file and results database with what the
// charging and transfer operations need:
//   Materials (read from the materials database): the demo materials and services
//     (cooling water 30001 at 303.15 K, brine 30002, steam 30003 at 423.15 K), UtilityFixture's
//     test medium 31001 with "Hot Oil" 31101, and the sibling media of HeatTestMedia.h (31002,
//     Test Liquid 18 31003 of 18.015 kg/kmol and 75300 J/(kmol K) that does not evaporate,
//     their services 31102 to 31104). The available utilities are every service row, in order.
//   Ambient temperature (operation default 42) 293.15 K: charged materials arrive at it.
//   Equipment beside OperationFixture's and SimulateFixture's: class 15 'Filter - Inline'
//     with 811 F-811, class 17 'Piping' with 812 PIPE-812 ("Diameter" 50 mm, "Length" 10 m).
// Operations of a test are added with their parameter groups, then built and read by
// `make`; its vessels start empty or with given contents at time 0.

#include <memory>
#include <string>

#include "database/OperationComponentSpec.h"
#include "equipment/BatchEquipmentUnit.h"
#include "foundation/Contents.h"
#include "operations/framework/Model.h"
#include "support/MaterialTestData.h"
#include "support/ProjectDefaults.h"
#include "support/SimulateFixture.h"

namespace bw::test {

inline constexpr long kFilterId = 811;
inline constexpr long kPipeId = 812;
inline constexpr double kFixtureAmbient = 293.15;  // K

class ChargeTransferFixture : public SimulateFixture {
 public:
  ChargeTransferFixture();
  ~ChargeTransferFixture();

  // A row of the step's [Operation] table.
  void addOperation(long id, long typeID, const std::string& label) const;
  // A parameter group of the operation; answers its id.
  long addGroup(long operationID, long groupTypeID, long groupIndex = -1, long sequence = 1);
  void addValue(long groupID, long fieldTypeID, double value, const std::string& unit = "", long subGroup = 1) const;
  void addId(long groupID, long fieldTypeID, long value, long subGroup = 1) const;
  void addText(long groupID, long fieldTypeID, const std::string& text) const;
  // A charge group (200004) of `amount` in `unit` of the material.
  long addCharge(long operationID, long materialID, double amount, const std::string& unit, long groupIndex);

  // The operation of that id, named "1.2. <label>" with the model name "<label> model",
  // its type and model variant set and its data read.
  template <class Op>
  std::unique_ptr<Op> make(long id, const std::string& label, long typeID, long modelTypeID = 0) {
    auto op = std::make_unique<Op>(id, label, &unitProcedure);
    op->setDisplayName(label, 1, 2);
    op->setOperationTypeId(typeID);
    op->setModelTypeId(modelTypeID);
    op->readCommonData();
    op->setModelName(label + " model");
    op->readData(nullptr);
    return op;
  }

  // The batch vessel (the facility's, read when it has none yet), reset for the run holding
  // `initial` (a copy held by the vessel at time 0) or nothing.
  BatchEquipmentUnit* vessel(long id);
  BatchEquipmentUnit* vessel(long id, const Contents& initial);

  // The list of available utilities afresh: the demo's services.
  void fillAvailableUtilities() const;
  std::string materialsPath() const;
  // An operation default in internal units.
  static double defaultValue(long id);

 private:
  FreshDefaults fresh_;
  std::unique_ptr<DatabaseComponents> materials_;
  long nextGroup_ = 1000;
};

// Every component is kept: what the model's before states hold and its streams bring in
// from outside their units equals what its after states hold and its streams take out
// (vent streams included), to `relative` of each component's amount (at least 1 kmol).
void expectMaterialBalance(const Model& model, double relative = 1e-9);

// kmol of Test Liquid 18 (31003) as liquid at t (K).
Contents testLiquidContents(double kmol, double t = kFixtureAmbient);
// Contents of one component in one phase at t (K).
Contents componentContents(long componentID, PHASE phase, double kmol, double t = kFixtureAmbient);

}  // namespace bw::test
