// Which models the driver makes for an operation's type, and the per-type tables the
// worst-case estimate searches.

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <typeinfo>
#include <vector>

#include "emissions/AirEmission.h"
#include "emissions/AirEmissionModel.h"
#include "emissions/AirEmissionModelReact.h"
#include "emissions/AirEmissionPhaseModels.h"
#include "emissions/AirEmissionSingleEventModels.h"
#include "emissions/WorstCaseRangeTables.h"
#include "support/EmissionFixture.h"

namespace bw {
namespace {

// The phase a model was made for; -1 for a model of the whole event.
int phaseOf(const AirEmissionModel& model) {
  // A pointer dynamic_cast gives null instead of throwing when the model is of another class, so
  // the two casts can be tried in turn, and a model that is neither falls through to -1.
  if (const auto* phased = dynamic_cast<const AirEmissionPhaseModel*>(&model)) return phased->getPhase();
  if (const auto* cleaning = dynamic_cast<const AirEmissionModelCleanInPlace*>(&model)) return cleaning->getPhase();
  return -1;
}

TEST(AirEmissionModelTable, EachOperationTypeVentsThroughItsModelsInItsPhases) {
  test::EmissionFixture fixture;
  struct Case {
    long type;
    // Held by reference because a type_info cannot be copied; the object behind typeid lives until
    // the program ends.
    const std::type_info& kind;
    std::vector<int> phases;  // empty: one model of the whole event
  };
  // The order within phases counts too: type 47 must give six models, the third of them for phase
  // 3.
  const Case cases[] = {
      {2, typeid(AirEmissionModelClean), {}},
      {5, typeid(AirEmissionModelLineBlow), {}},
      {10, typeid(AirEmissionModelCentrifuge), {}},
      {18, typeid(AirEmissionModelDry), {}},
      {72, typeid(AirEmissionModelDry), {}},
      {20, typeid(AirEmissionModelFilter), {}},
      {30, typeid(AirEmissionModelPurge), {}},
      {32, typeid(AirEmissionModelReact), {}},
      {47, typeid(AirEmissionModelMultiDropCentrifuge), {0, 1, 3, 4, 9, 10}},
      {78, typeid(AirEmissionModelMultiDropFilter), {0, 1, 3, 4, 9, 10}},
      {81, typeid(AirEmissionModelFilterDry), {0, 2, 7, 8, 9}},
      {87, typeid(AirEmissionModelCleanInPlace), {1, 3, 4, 5, 6}},
      {76, typeid(AirEmissionModelPressureTransfer), {11, 12, 13}},
      // Types without a variant of their own, among them neighbours of the listed ones.
      {1, typeid(AirEmissionModel), {}},
      {4, typeid(AirEmissionModel), {}},
      {21, typeid(AirEmissionModel), {}},
      {77, typeid(AirEmissionModel), {}},
      {0, typeid(AirEmissionModel), {}},
  };
  // One driver serves every case, so each createModels call has to drop the models of the case
  // before. If they piled up, type 5 would already show two models instead of one.
  AirEmission driver;
  for (const Case& c : cases) {
    SCOPED_TRACE("operation type " + std::to_string(c.type));
    test::TestBatchOperation operation = fixture.makeOperation(61);
    operation.setOperationTypeId(c.type);
    driver.createModels(&operation);
    const auto& models = driver.getModels();
    // Stops the test on a wrong count, because the loop below reads c.phases[i] for each model and
    // would run past the end of the list.
    ASSERT_EQ(models.size(), c.phases.empty() ? 1u : c.phases.size());
    for (std::size_t i = 0; i < models.size(); ++i) {
      // Through a reference to a polymorphic class, typeid gives the class of the object itself.
      // The match is exact, so for type 1 a model of a derived class would fail against
      // AirEmissionModel.
      const AirEmissionModel& model = *models[i];
      EXPECT_EQ(typeid(model), c.kind);
      EXPECT_EQ(model.isPhaseModel(), !c.phases.empty());
      EXPECT_EQ(phaseOf(model), c.phases.empty() ? -1 : c.phases[i]);
    }
  }
  // Making the models afresh replaces those of the record before.
  test::TestBatchOperation purge = fixture.makeOperation(61);
  purge.setOperationTypeId(30);
  driver.createModels(&purge);
  EXPECT_EQ(driver.getModels().size(), 1u);
}

TEST(AirEmissionModelTable, TheWorstCaseSearchesEachTypesPairsInOrder) {
  const std::span<const RangeFieldPair> all = getRangeFieldPairs();
  // Pins the size of the whole table: adding or removing a pair means changing this number.
  EXPECT_EQ(all.size(), 137u);
  // Each type's pairs stand together, so that one search finds them all.
  std::set<long> types;
  std::size_t found = 0;
  // insert reports true only the first time a type is seen, so each type's search result is
  // counted once. If a search missed pairs standing apart from the rest of their type, the sum
  // would fall short of the table's size.
  for (const RangeFieldPair& pair : all)
    if (types.insert(pair.operationTypeID).second) found += getRangeFieldPairsOfType(pair.operationTypeID).size();
  EXPECT_EQ(found, all.size());

  using Pairs = std::vector<std::pair<long, long>>;
  // Reduces a type's range to plain pairs, so that comparing the vectors checks their number and
  // order as well as their values.
  const auto pairsOf = [](long type) {
    Pairs pairs;
    for (const RangeFieldPair& pair : getRangeFieldPairsOfType(type)) pairs.emplace_back(pair.groupTypeID, pair.fieldTypeID);
    return pairs;
  };
  const Pairs charge = {{200004, 100004}, {200004, 100046}, {200004, 100068}, {200004, 100018}};
  const Pairs transfer = {{200009, 100004}, {200009, 100046}, {200009, 100068}, {200009, 100018}};
  // Takes the first list by value, so appending to it leaves charge as it was for the expectations
  // that follow.
  const auto with = [](Pairs first, const Pairs& then) {
    first.insert(first.end(), then.begin(), then.end());
    return first;
  };
  EXPECT_EQ(pairsOf(1), (Pairs{{200018, 100068}, {200018, 100065}}));
  EXPECT_EQ(pairsOf(4), with({{200027, 100065}}, charge));
  EXPECT_EQ(pairsOf(81), with(charge, {{200158, 100048}}));
  // Takes the whole charge run but only the last two fields of the transfer run.
  EXPECT_EQ(pairsOf(47), with(charge, {{200009, 100068}, {200009, 100018}}));
  EXPECT_EQ(pairsOf(78), pairsOf(47));
  EXPECT_EQ(pairsOf(76), transfer);
  EXPECT_EQ(pairsOf(9), transfer);
  EXPECT_EQ(pairsOf(72), (Pairs{{200106, 100065}, {200106, 100068}, {200158, 100048}}));
  EXPECT_EQ(pairsOf(86), (Pairs{{200004, 100068}, {200004, 100018}}));
  EXPECT_TRUE(pairsOf(3).empty());
  // Having a model of its own does not give a type range pairs: type 30 makes a purge model and
  // still has none.
  EXPECT_TRUE(pairsOf(30).empty());

  // A group of 0 means the type has no source group. Type 47 shows that this is independent of the
  // range table, where it does have pairs.
  const std::pair<long, long> sources[] = {{7, 200024}, {45, 200024}, {9, 200049}, {10, 200008}, {76, 200110},
                                           {78, 200115}, {81, 200132}, {47, 0}, {2, 0}, {0, 0}};
  for (const auto& [type, group] : sources) EXPECT_EQ(getSourceGroupTypeOfType(type), group) << type;
}

}  // namespace
}  // namespace bw
