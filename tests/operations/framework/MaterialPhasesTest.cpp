// Operations whose models move a material in some phases only refuse, as they read their
// data, a material of a phase they cannot use: the column operations and the cleaning take
// no gas in their charges, the purge takes gas alone. The fault names the field, the group
// and the material, and keeps the operation from simulating.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "operations/columns/BatchEluteColumn.h"
#include "operations/columns/BatchPackColumn.h"
#include "operations/columns/ColumnPassOperations.h"
#include "operations/vessel/BatchClean.h"
#include "operations/vessel/BatchPurge.h"
#include "support/ColumnFixture.h"
#include "support/InvalidDataLine.h"
#include "support/MaterialTestData.h"

namespace bw::test {
namespace {

constexpr long kSteamID = 30003;

class MaterialPhasesTest : public ::testing::Test, public ColumnFixture {
 protected:
  // Each builder adds operation `op` with `material` where its rule applies, answers the
  // group that names it and makes the operation.
  using Builder = std::function<std::unique_ptr<Operation>(MaterialPhasesTest&, long op, long material, long* group)>;

  long chargeOf(long op, long material, long groupIndex = -1, long sequence = 1) {
    const long group = addGroup(op, 200004, groupIndex, sequence);
    addId(group, 100041, material);
    addValue(group, 100004, 1.0, "kg");
    return group;
  }
  void unitOf(long op, long groupType, long unit) { addId(addGroup(op, groupType), 100094, unit); }

  // The packing of C-1 with a resin charge (index 300073) and a buffer (300076); `*group` is
  // the charge of index `named`.
  std::unique_ptr<Operation> pack(long op, long resin, long buffer, long named, long* group) {
    addOperation(op, 88, "Pack");
    const long packing = addGroup(op, 200153);
    addId(packing, 100094, kColumnId);
    addId(packing, 100041, kResinID);
    const long resinGroup = chargeOf(op, resin, 300073);
    const long bufferGroup = chargeOf(op, buffer, 300076);
    *group = named == 300073 ? resinGroup : bufferGroup;
    return make<BatchPackColumn>(op, "Pack", 88);
  }
  static std::unique_ptr<Operation> packResin(MaterialPhasesTest& t, long op, long material, long* group) {
    return t.pack(op, material, kWaterID, 300073, group);
  }
  static std::unique_ptr<Operation> packBuffer(MaterialPhasesTest& t, long op, long material, long* group) {
    return t.pack(op, kResinID, material, 300076, group);
  }
  // Operation `op` on `unit`, named in its own group, with one charge of the material.
  template <class Op>
  std::unique_ptr<Operation> charged(long op, long type, const std::string& label, long groupType, long unit,
                                     long material, long* group) {
    addOperation(op, type, label);
    unitOf(op, groupType, unit);
    *group = chargeOf(op, material);
    return make<Op>(op, label, type);
  }
  static std::unique_ptr<Operation> wash(MaterialPhasesTest& t, long op, long material, long* group) {
    return t.charged<BatchWashColumn>(op, 44, "Wash", 200051, kColumnId, material, group);
  }
  static std::unique_ptr<Operation> clean(MaterialPhasesTest& t, long op, long material, long* group) {
    return t.charged<BatchClean>(op, 2, "Clean", 200028, kColumnVesselId, material, group);
  }
  // Buffer B is the material.
  static std::unique_ptr<Operation> elute(MaterialPhasesTest& t, long op, long material, long* group) {
    t.addOperation(op, 12, "Elute");
    const long elute = t.addGroup(op, 200035);
    t.addId(elute, 100094, kColumnId);
    t.addValue(elute, 100271, 10.0);
    t.chargeOf(op, kWaterID, -1, 1);
    *group = t.chargeOf(op, material, -1, 2);
    return t.make<BatchEluteColumn>(op, "Elute", 12);
  }
  static std::unique_ptr<Operation> purge(MaterialPhasesTest& t, long op, long material, long* group) {
    t.addOperation(op, 30, "Purge");
    *group = t.addGroup(op, 200044);
    t.addId(*group, 100094, kColumnVesselId);
    t.addId(*group, 100041, material);
    return t.make<BatchPurge>(op, "Purge", 30);
  }
};

TEST_F(MaterialPhasesTest, AMaterialOfAPhaseTheModelCannotUseIsRefusedNamingItsField) {
  struct Case {
    const char* name;
    Builder build;
    long material;
    const char* reason;  // empty: the material is taken
  };
  const std::vector<Case> cases{
      {"nitrogen as the packing's resin charge", packResin, kNitrogenID, "which is a gas, not a resin"},
      {"air as the packing's resin charge", packResin, kAirID, "which is a mixture, not a pure component"},
      {"nitrogen as the packing buffer", packBuffer, kNitrogenID, "which is Nitrogen, a gas: a column passes no gas"},
      {"water as the packing buffer", packBuffer, kWaterID, ""},
      {"nitrogen as a column wash", wash, kNitrogenID, "which is Nitrogen, a gas: a column passes no gas"},
      {"air as an eluent buffer", elute, kAirID, "which is Air, a gas: a column passes no gas"},
      {"salt as an eluent buffer", elute, kSodiumChlorideID, ""},
      {"nitrogen as a cleaning agent", clean, kNitrogenID,
       "which is Nitrogen, a gas: the cleaning drains only what is not gas"},
      {"salt as a cleaning agent", clean, kSodiumChlorideID, ""},
      {"salt as a purge gas", purge, kSodiumChlorideID,
       "which is Sodium Chloride, not a gas: a purge fills the gas space with gas alone"},
      {"steam as a purge gas", purge, kSteamID, "which is Steam, not a gas"},
      {"0 as a purge gas", purge, 0, "which names no material"},
      {"air as a purge gas", purge, kAirID, ""},
  };
  long op = 500;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    long group = 0;
    std::unique_ptr<Operation> operation = c.build(*this, ++op, c.material, &group);
    const std::string reason = c.reason;
    if (reason.empty()) {
      EXPECT_FALSE(operation->hasDataFaults());
      continue;
    }
    EXPECT_TRUE(operation->hasInvalidatingDataFault());
    EXPECT_EQ(operation->simulate(1), 0);
    const std::string sequence = sequenceText();
    EXPECT_TRUE(endsWithInvalidData(sequence)) << sequence;
    const std::string named = "material (field 100041) of group " + std::to_string(group) + " holds " +
                              std::to_string(c.material) + ", " + reason;
    EXPECT_NE(sequence.rfind(named), std::string::npos) << sequence;
  }
}

}  // namespace
}  // namespace bw::test
