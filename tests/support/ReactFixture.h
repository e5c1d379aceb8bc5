#pragma once
// SimulateFixture's step 7, plant, sequence file and results database with what the
// reaction operations need:
//   Materials database: the demo materials and services (cooling water 30001 at 303.15 K,
//     brine 30002, steam 30003 at 423.15 K; the demo's amidation as data set 1), the
//     reaction sets 5 to 7 of ReactionDataFixtures.h, and
//     set 8 "Exotherm": reaction 80, X -> Y in "liquid1", key X, 10 % conversion,
//       -60000 kJ/kmol;
//     set 9 "Endotherm": reaction 90, the same at +60000 kJ/kmol;
//     set 10 "Gas evolution": reaction 100, A -> E ("gas"), key A, 50 %, no heat.
//   Components: those of the materials database, and in memory MaterialTestData's
//     constant-Cp liquid as X (11701: 100 kg/kmol, 8 kmol/m3, 150000 J/(kmol K), it does not
//     evaporate), a twin of it as Y (11702), and A, B, C, E, glucose and carbon dioxide of
//     the shortcut sets (ReactionDataFixtures.h). The available utilities are the demo's
//     services, in order.
// Operations of a test are given their parameter groups, then built and read by `make`;
// their vessels start empty or with given contents at time 0.

#include <memory>
#include <string>

#include "equipment/BatchEquipmentUnit.h"
#include "foundation/Contents.h"
#include "operations/framework/Model.h"
#include "platform/material/PureComponentDataSource.h"
#include "support/ProjectDefaults.h"
#include "support/SimulateFixture.h"

namespace bw::test {

inline constexpr long kExothermSet = 8;
inline constexpr long kEndothermSet = 9;
inline constexpr long kGasEvolutionSet = 10;
inline constexpr long kReactantX = 11701;
inline constexpr long kProductY = 11702;

class ReactFixture : public SimulateFixture {
 public:
  ReactFixture();
  ~ReactFixture();

  // A parameter group of the operation; answers its id.
  long addGroup(long operationID, long groupTypeID, long groupIndex = -1);
  void addValue(long groupID, long fieldTypeID, double value, const std::string& unit = "", long subGroup = 1) const;
  void addId(long groupID, long fieldTypeID, long value, long subGroup = 1) const;
  void addText(long groupID, long fieldTypeID, const std::string& text, long subGroup = 1) const;
  // A field row whose values are all null.
  void addNullRow(long groupID, long fieldTypeID) const;
  // A charge group (200004) of `amount` in `unit` of the material.
  long addCharge(long operationID, long materialID, double amount, const std::string& unit, long groupIndex);

  // The operation of that id, named "1.2. <label>" with the model name given, its type and
  // model variant set and its data read.
  template <class Op>
  std::unique_ptr<Op> make(long id, long typeID, long modelTypeID = 0, const std::string& modelName = "React model") {
    auto op = std::make_unique<Op>(id, "React", &unitProcedure);
    op->setDisplayName("React", 1, 2);
    op->setOperationTypeId(typeID);
    op->readCommonData();
    op->setModelTypeId(modelTypeID);
    op->setModelName(modelName);
    op->readData(nullptr);
    return op;
  }

  // The batch vessel (the facility's, read when it has none yet), reset for the run holding
  // `initial` (a copy held by the vessel at time 0), its default pressure on.
  BatchEquipmentUnit* vessel(long id, const Contents& initial = Contents());

  // An operation default in internal units.
  static double defaultValue(long id);

 private:
  FreshDefaults fresh_;
  std::unique_ptr<PureComponentDataSource> previousComponents_;
  long nextGroup_ = 2000;
};

// The model keeps mass: what its before states hold and its streams bring in from outside
// their units equals what its after states hold and its streams take out, to `relative`.
void expectReactMassBalance(const Model& model, double relative = 1e-9);

}  // namespace bw::test
