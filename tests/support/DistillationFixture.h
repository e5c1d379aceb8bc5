#pragma once
// Distillation models on OperationFixture's plant: the pot R-101 (3 m3), the receiver V-901
// and the condenser CD-701, read from the equipment database; the vapour-liquid components
// of VleMaterials (benzene, toluene, water, acetonitrile, nitromethane, air); operation 50
// with the measured properties the test gives it. Display units are SI (s, J, K, Pa). The
// defaults in use: ambient 298.15 K and 101325 Pa (42, 43), distillation time 1800 s (47)
// and reflux ratio 1.5 (115); other ids answer 0.

#include <initializer_list>
#include <string>
#include <vector>

#include "foundation/Contents.h"
#include "operations/framework/Model.h"
#include "support/MeasuringOperation.h"
#include "support/NeighbourFakes.h"
#include "support/OperationFixture.h"
#include "support/VleMaterials.h"

namespace bw::test {

inline constexpr double kDefaultDistillationTime = 1800.0;  // s
inline constexpr double kDefaultRefluxRatio = 1.5;

class DistillationFixture : public OperationFixture {
 public:
  DistillationFixture();

  // kmol of each component in LIQUID1, in this order, at t (K), held by the unit (none for null).
  static Contents liquid(const std::vector<std::pair<long, double>>& kmol, double t, IEquipmentUnit* unit = nullptr);
  // Two liquid layers in the pot at 298.15 K: 6 kmol of water below (LIQUID1), 4 kmol of
  // toluene with 1 kmol of benzene on top (LIQUID2).
  Contents twoLiquidPot() const;

  VleMaterials materials;
  ScopedOperationDefaults defaults{{{42, 298.15}, {43, 101325.0}, {47, kDefaultDistillationTime},
                                    {115, kDefaultRefluxRatio}}};
  ScopedDisplayUnits units{{{"Time", "s"}, {"Energy", "J"}, {"Temperature", "K"}, {"Pressure", "Pa"}}};
  EquipmentUnit* pot = nullptr;
  EquipmentUnit* receiver = nullptr;
  EquipmentUnit* condenser = nullptr;
  MeasuringOperation operation{50, &unitProcedure};
};

// An Array of the values, and one of the components of these ids.
template <class T>
Array<T> arrayOf(std::initializer_list<T> values) {
  Array<T> a;
  for (const T& v : values) a.add(v);
  return a;
}
Array<PureComponent> componentsOf(std::initializer_list<long> ids);

// The model's message numbers in order.
std::vector<long> codesOf(const Model& model);
// The text of the model's first message of that number; "" when there is none.
std::string messageText(const Model& model, long code);
// The value of the model's first result row of that description; fails the test and
// answers 1e35 when there is none.
double resultOf(const Model& model, const std::string& description);
// Fails the running test unless, component by component, what the model's (before, after)
// states gained equals what its streams brought in from outside minus what they took out,
// within 1e-9 of the largest amount involved. A stream to no unit leaves (also one that
// names no unit at all: the distillate of a pot outside any unit); one from no unit to a
// unit comes in; one between two units moves material between states.
void expectModelBalance(const Model& model);

}  // namespace bw::test
