// The step's design search: catalog sizes without a design facility, swaps for the
// facility's units of the same class with one, in the order of the heuristic.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "equipment/EquipmentUnit.h"
#include "foundation/RunFiles.h"
#include "recipe/Step.h"
#include "support/DbFiles.h"
#include "support/GoldenText.h"
#include "support/StepOutputFixture.h"

namespace bw {
namespace {

using test::StepOutputFixture;

constexpr long kStep = StepOutputFixture::kStepId;
constexpr long kA = 611, kB = 612, kLined = 613;

// Step 7 with the design facility of R-101's class; the units a case puts into the step need
// `volumePerBatchSize` m3 per kmol, and the search runs for 1 kmol: the volume is what each
// unit needs. SEQ and DES are written into memory.
class DesignSearch {
 public:
  explicit DesignSearch(long facility = 2, const std::string& heuristic = "Largest vessels first") {
    fixture.addDesignFacility();
    test::setDesignSpecifications(fixture.stepPath(kStep), kStep, facility, heuristic);
    fixture.buildStep();
    openRunFileInMemory(RunFile::SEQ);
    openRunFileInMemory(RunFile::DES);
  }
  ~DesignSearch() { closeRunFiles(); }

  EquipmentUnit* unit(long id, double volumePerBatchSize) {
    EquipmentUnit* taken = fixture.take(*fixture.charge, id);
    if (taken) taken->setVolumePerBatchSize(volumePerBatchSize);
    return taken;
  }
  Step& step() { return *fixture.step; }
  bool design(const Array<long>& fixed = {}) { return step().designEquipment(1.0, fixed); }
  bool isSizeLimiting(const EquipmentUnit* unit) {
    return step().getSizeLimitingUnits().contains(const_cast<EquipmentUnit*>(unit));
  }

  StepOutputFixture fixture;
};

// U1 needs 5 m3 and U2 3 m3; the facility offers A (6 m3) and B (2 m3), both of their
// material, and a lined unit that matches neither.
TEST(StepDesignSearchTest, TheWorkedCaseUnderEachHeuristic) {
  struct Case {
    const char* heuristic;
    long u1;
    long u2;
  };
  const Case cases[] = {
      {"Largest vessels first", kA, kB},
      {"Smallest vessels first", kB, kA},
      {"sMALLEST vessels FIRST", kB, kA},
      {"Closest vessels first", kA, kB},
  };
  for (const Case& c : cases) {
    DesignSearch search(2, c.heuristic);
    EquipmentUnit* u1 = search.unit(101, 5.0);
    EquipmentUnit* u2 = search.unit(111, 3.0);
    ASSERT_TRUE(u1 && u2);
    EXPECT_TRUE(search.design()) << c.heuristic;
    EXPECT_EQ(u1->getId(), c.u1) << c.heuristic;
    EXPECT_EQ(u2->getId(), c.u2) << c.heuristic;
    for (EquipmentUnit* unit : {u1, u2}) {
      EXPECT_TRUE(unit->isReplaced()) << c.heuristic;
      EXPECT_FALSE(search.isSizeLimiting(unit)) << c.heuristic << " " << unit->getTag();
    }
    EXPECT_EQ(u1->getTag(), "R-101") << "a replaced unit keeps its tag";
    EXPECT_EQ(u1->getCatalogEquipmentName(), c.u1 == kA ? "A" : "B");
  }
}

TEST(StepDesignSearchTest, AnUnknownHeuristicChangesNothing) {
  DesignSearch search(2, "Biggest vessels first");
  EquipmentUnit* u1 = search.unit(101, 5.0);
  EXPECT_FALSE(search.design());
  EXPECT_EQ(u1->getId(), 101);
  EXPECT_FALSE(u1->isReplaced());
  EXPECT_EQ(search.step().getDesignHeuristic(), "Biggest vessels first");
}

TEST(StepDesignSearchTest, TheUnitOrderedPassesWriteTheirCandidatesTwiceIntoSeq) {
  DesignSearch search;
  search.unit(101, 5.0);
  search.unit(111, 3.0);
  ASSERT_TRUE(search.design());
  const std::string header =
      "\r\nEquipment Unit\tDesired capacity\tAvailable capacity\tAailable equipment\tCapacity difference\r\n";
  // By difference, then stably by the volume needed, largest first. B, without a fill factor
  // of its own, holds 1.6 m3 of its 2 at the default 0.8 it has once a unit is it.
  const std::string expected = header +
                               "R-101\t5\t1.6\t612\t-3.4\r\nR-111\t3\t1.6\t612\t-1.4\r\n"
                               "R-101\t5\t6\t611\t1\r\nR-111\t3\t6\t611\t3\r\n\r\n" +
                               header +
                               "R-101\t5\t1.6\t612\t-3.4\r\nR-101\t5\t6\t611\t1\r\n"
                               "R-111\t3\t1.6\t612\t-1.4\r\nR-111\t3\t6\t611\t3\r\n\r\n";
  EXPECT_TRUE(test::sameText(expected, test::memoryText(RunFile::SEQ)));
}

TEST(StepDesignSearchTest, FixedUnitsAreLeftAloneAndExplainTheImpasse) {
  DesignSearch search;
  EquipmentUnit* u1 = search.unit(101, 5.0);
  EquipmentUnit* u2 = search.unit(111, 0.1);
  const Array<long> fixed = [] {
    Array<long> ids;
    ids.add(101);
    ids.add(111);
    return ids;
  }();
  EXPECT_FALSE(search.design(fixed));
  EXPECT_TRUE(search.step().getSizeLimitingUnits().isEmpty());
  EXPECT_EQ(u1->getId(), 101);
  EXPECT_FALSE(search.step().reportDesignImpasse(1.0, fixed));
  const std::string text = test::memoryText(RunFile::DES);
  EXPECT_NE(text.find("The design is constrained by the fixed equipment. The design algorithm is looking for "
                      "equipment units with the following sizes:\r\n\r\n"),
            std::string::npos)
      << text;
  // R-101 holds 2.4 m3 and needs 5; R-111 needs less than it holds and gives no row.
  EXPECT_NE(text.find("\tR-101             Vessel - Reactor  2.4               5                 \r\n"),
            std::string::npos)
      << text;
  EXPECT_EQ(text.find("R-111"), std::string::npos) << text;
  (void)u2;

  // Without fixed units nothing is written.
  closeRunFiles();
  openRunFileInMemory(RunFile::DES);
  EXPECT_FALSE(search.step().reportDesignImpasse(1.0, {}));
  EXPECT_EQ(test::memoryText(RunFile::DES), "");
}

TEST(StepDesignSearchTest, LiningAndMaterialDecideWhichCandidatesMatch) {
  DesignSearch search;
  EquipmentUnit* lined = search.unit(kLined, 1.0);  // "Glass", 3 mm
  EquipmentUnit* bare = search.unit(201, 1.0);      // no material of construction
  EquipmentUnit* steel = search.unit(101, 1.0);     // "SS316"
  ASSERT_TRUE(lined && bare && steel);
  Array<long> ids;
  Array<double> capacities, thicknesses;
  Array<std::string> linings, materials;
  auto offer = [&](long id, double thickness, const std::string& lining, const std::string& material) {
    ids.add(id);
    capacities.add(4.0);
    thicknesses.add(thickness);
    linings.add(lining);
    materials.add(material);
  };
  offer(1, 1e35, "", "SS316");
  offer(2, 0.003, "Glass", "Carbon Steel");
  offer(3, 0.003, "Enamel", "SS316");
  offer(4, 1e35, "", "ss316");
  struct Case {
    EquipmentUnit* unit;
    std::vector<long> matched;
  };
  const Case cases[] = {{lined, {2}}, {bare, {1, 2, 3, 4}}, {steel, {1, 3}}};
  for (const Case& c : cases) {
    Array<EquipmentUnit*> units;
    units.add(c.unit);
    Array<CandidateRecord> out;
    search.step().matchCandidates(2.0, units, ids, capacities, thicknesses, linings, materials, out);
    std::vector<long> matched;
    for (const CandidateRecord& record : out) {
      matched.push_back(record.candidateId);
      EXPECT_DOUBLE_EQ(record.requiredVolume, 2.0);
      EXPECT_DOUBLE_EQ(record.difference, 2.0);
      EXPECT_FALSE(record.used);
    }
    EXPECT_EQ(matched, c.matched) << c.unit->getTag();
  }
}

// The edge cases of one unit: what it holds now, a candidate of exactly the volume needed,
// and a unit that needs nothing.
TEST(StepDesignSearchTest, OneUnitAgainstItsCandidates) {
  struct Case {
    const char* name;
    long unit;
    double needed;  // m3
    long after;
    bool changed;
    bool sizeLimiting;
  };
  const Case cases[] = {
      {"its own equipment is the closest smaller one", kA, 7.0, kA, false, true},
      {"its own equipment is the smallest adequate one", kB, 1.5, kB, false, false},
      {"a candidate of exactly the volume needed is not taken", 101, 2.0 * 0.8, kA, true, false},
      {"a unit that held nothing takes the smallest free one", 101, 0.0, kB, true, false},
  };
  for (const Case& c : cases) {
    DesignSearch search;
    EquipmentUnit* unit = search.unit(c.unit, c.needed);
    ASSERT_TRUE(unit) << c.name;
    EXPECT_EQ(search.design(), c.changed) << c.name;
    EXPECT_EQ(unit->getId(), c.after) << c.name;
    EXPECT_EQ(search.isSizeLimiting(unit), c.sizeLimiting) << c.name;
  }
}

// The facility's columns are offered by their whole volume, as a column's own volume is
// measured: A's 7.5 m3 holds the 7 m3 COL-401 needs (its voids, 6 m3, would not), and it is
// taken before the 10 m3 C-GL.
TEST(StepDesignSearchTest, AColumnTakesAFacilityColumnByItsWholeVolume) {
  DesignSearch search;
  test::runSql(search.fixture.equipmentPath(),
               "UPDATE ActualEquipment SET EquipmentClassID = 6 WHERE ActualEquipmentID IN (611, 612, 613);");
  EquipmentUnit* column = search.unit(401, 7.0);
  ASSERT_TRUE(column);
  EXPECT_TRUE(search.design());
  EXPECT_EQ(column->getId(), kA);
  EXPECT_FALSE(search.isSizeLimiting(column));
  EXPECT_NE(test::memoryText(RunFile::SEQ).find("COL-401\t7\t7.5\t611\t0.5\r\n"), std::string::npos)
      << test::memoryText(RunFile::SEQ);
}

TEST(StepDesignSearchTest, AClassWithoutCandidatesKeepsAnEarlierReplacement) {
  DesignSearch search;
  EquipmentUnit* reactor = search.unit(101, 5.0);
  EquipmentUnit* dryer = search.unit(301, 3.0);  // holds 1 m3; the facility has no filter-dryer
  ASSERT_TRUE(reactor && dryer);
  EXPECT_TRUE(search.design());
  EXPECT_EQ(reactor->getId(), kA);
  EXPECT_TRUE(search.isSizeLimiting(dryer));
  EXPECT_FALSE(search.isSizeLimiting(reactor));
}

TEST(StepDesignSearchTest, WithoutAFacilityEveryUnitAsksTheCatalog) {
  DesignSearch search(0);
  EquipmentUnit* reactor = search.unit(101, 10.0);  // more than the catalog's 8 m3
  EquipmentUnit* dryer = search.unit(301, 3.0);     // no catalog item of its class
  EquipmentUnit* column = search.unit(401, 1.0);    // holds 2 m3
  ASSERT_TRUE(reactor && dryer && column);
  EXPECT_FALSE(search.design());
  ASSERT_EQ(search.step().getSizeLimitingUnits().getCount(), 2);
  EXPECT_EQ(search.step().getSizeLimitingUnits()[0], reactor);
  EXPECT_EQ(search.step().getSizeLimitingUnits()[1], dryer);

  // The impasse gives the reactor the catalog's largest item of its material.
  EXPECT_TRUE(search.step().reportDesignImpasse(1.0, {}));
  EXPECT_EQ(reactor->getCatalogEquipmentName(), "Reactor 8000 L");
  const std::string text = test::memoryText(RunFile::DES);
  EXPECT_EQ(text.find("The design algorithm could not improve upon the current design:\r\n\r\n"
                      "The design algorithm is looking for equipment units with the following sizes:\r\n\r\n"),
            0u)
      << text;
  EXPECT_NE(text.find("\tFD-301            Filter - Dryer    "), std::string::npos) << text;

  // A catalog size that fits changes the unit at once.
  DesignSearch fits(0);
  EquipmentUnit* small = fits.unit(101, 5.0);
  EXPECT_TRUE(fits.design());
  EXPECT_EQ(small->getCatalogEquipmentName(), "Reactor 8000 L");
  EXPECT_TRUE(fits.step().getSizeLimitingUnits().isEmpty());
}

TEST(StepDesignSearchTest, EqualDifferencesKeepTheirOrderAndAResetForgetsTheSearch) {
  Array<CandidateRecord> records;
  for (auto [id, difference] : {std::pair{1L, 1.0}, {2L, 0.5}, {3L, 1.0}, {4L, 0.5}, {5L, -2.0}}) {
    CandidateRecord record;
    record.candidateId = id;
    record.difference = difference;
    records.add(record);
  }
  Step::sortCandidatesByDifference(records);
  std::vector<long> order;
  for (const CandidateRecord& record : records) order.push_back(record.candidateId);
  EXPECT_EQ(order, (std::vector<long>{5, 2, 4, 1, 3}));

  DesignSearch search;
  search.unit(301, 3.0);
  search.design();
  ASSERT_EQ(search.step().getSizeLimitingUnits().getCount(), 1);
  search.step().resetResults();
  EXPECT_TRUE(search.step().getSizeLimitingUnits().isEmpty());
  EXPECT_EQ(search.step().getDesignFacilityId(), 0);
}

}  // namespace
}  // namespace bw
