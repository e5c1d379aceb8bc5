/*
 * Builds the test data of a settler: the outlet group that takes its layer away, the heel it
 * starts from, and short component and value lists.
 */
#include "support/SettlerFixture.h"

#include <vector>

#include "support/ContentsTestSupport.h"
#include "support/HeatTestMedia.h"

namespace bw::test {

long SettlerFixture::addLayerTransfer(long operationID, bool throughFilter) {
  const long group = addOutletGroup(operationID, kLayerReceiverId);
  if (throughFilter) addId(group, 100134, kFilterId);
  return group;
}

Contents settlerHeel(double water, double toluene, double unlisted) {
  // A liquid given as 0 gets no entry, so settlerHeel(0, 5) has no LIQUID1 amount, while the salt
  // and the nitrogen are there whatever the arguments.
  std::vector<PhaseAmount> amounts{{VAPOR, kNitrogenID, kHeelNitrogen}, {SOLID, kSodiumChlorideID, kHeelSalt}};
  if (water > 0.0) amounts.push_back({LIQUID1, kWaterID, water});
  if (toluene > 0.0) amounts.push_back({LIQUID2, kTolueneID, toluene});
  if (unlisted > 0.0) amounts.push_back({LIQUID1, kTestLiquidID, unlisted});
  return makeContents(amounts, 298.15);
}

Array<PureComponent> waterAndToluene() {
  Array<PureComponent> components;
  components.add(PureComponent(kWaterID));
  components.add(PureComponent(kTolueneID));
  return components;
}

Array<double> valuesOf(std::initializer_list<double> values) {
  Array<double> list;
  for (double v : values) list.add(v);
  return list;
}

}  // namespace bw::test
