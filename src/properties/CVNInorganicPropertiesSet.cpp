/*
 * Defines the table that binds the 168 inorganic property rows to the parameter arrays and unit
 * texts of a record, along with the defaults for rows that are missing. The same table gives the
 * order of reading, writing and deleting, and the set's one method here applies the defaults to
 * its records.
 */
#include "properties/CVNInorganicPropertiesSet.h"

namespace bw {

// In the order the facade reads, writes and deletes the rows: each range's parameters and its
// first three unit texts, then the twelve fourth unit texts by number.
const std::vector<PropertyField<InorganicValues>>& inorganicFields() {
  using V = InorganicValues;
  // Standing in a default list, this leaves a missing parameter as not given. Parameters 1 to 3
  // have it, so a range without data can still be recognised after the defaults are applied, while
  // 4 to 10 turn into 0.
  constexpr double kNG = kPropertyNotGiven;
  // Solid1 is range 5 counted from 0, so its rows start at 204 + 14 * 5 = 274: parameters at 274
  // to 283, the first three units at 284 to 286, the fourth at 287 in the closing block. The
  // ranges join without a gap up to 371, so a wrong start number would reach into a neighbour's
  // rows.
  static const std::vector<PropertyField<V>> fields =
      PropertyFieldTable<V>()
          .elements<&V::Solid1Param>(274, {kNG, kNG, kNG, 0, 0, 0, 0, 0, 0, 0})
          .unit(284, &V::Solid1UOM1, "K")
          .unit(285, &V::Solid1UOM2, "J/kmole")
          .unit(286, &V::Solid1UOM3, "J/kmole-K")
          .elements<&V::Solid2Param>(288, {kNG, kNG, kNG, 0, 0, 0, 0, 0, 0, 0})
          .unit(298, &V::Solid2UOM1, "K")
          .unit(299, &V::Solid2UOM2, "J/kmole")
          .unit(300, &V::Solid2UOM3, "J/kmole-K")
          .elements<&V::Solid3Param>(302, {kNG, kNG, kNG, 0, 0, 0, 0, 0, 0, 0})
          .unit(312, &V::Solid3UOM1, "K")
          .unit(313, &V::Solid3UOM2, "J/kmole")
          .unit(314, &V::Solid3UOM3, "J/kmole-K")
          .elements<&V::Solid4Param>(316, {kNG, kNG, kNG, 0, 0, 0, 0, 0, 0, 0})
          .unit(326, &V::Solid4UOM1, "K")
          .unit(327, &V::Solid4UOM2, "J/kmole")
          .unit(328, &V::Solid4UOM3, "J/kmole-K")
          .elements<&V::Solid5Param>(330, {kNG, kNG, kNG, 0, 0, 0, 0, 0, 0, 0})
          .unit(340, &V::Solid5UOM1, "K")
          .unit(341, &V::Solid5UOM2, "J/kmole")
          .unit(342, &V::Solid5UOM3, "J/kmole-K")
          .elements<&V::Solid6Param>(344, {kNG, kNG, kNG, 0, 0, 0, 0, 0, 0, 0})
          .unit(354, &V::Solid6UOM1, "K")
          .unit(355, &V::Solid6UOM2, "J/kmole")
          .unit(356, &V::Solid6UOM3, "J/kmole-K")
          .elements<&V::Solid7Param>(358, {kNG, kNG, kNG, 0, 0, 0, 0, 0, 0, 0})
          .unit(368, &V::Solid7UOM1, "K")
          .unit(369, &V::Solid7UOM2, "J/kmole")
          .unit(370, &V::Solid7UOM3, "J/kmole-K")
          .elements<&V::Liquid1Param>(246, {kNG, kNG, kNG, 0, 0, 0, 0, 0, 0, 0})
          .unit(256, &V::Liquid1UOM1, "K")
          .unit(257, &V::Liquid1UOM2, "J/kmole")
          .unit(258, &V::Liquid1UOM3, "J/kmole-K")
          .elements<&V::Liquid2Param>(260, {kNG, kNG, kNG, 0, 0, 0, 0, 0, 0, 0})
          .unit(270, &V::Liquid2UOM1, "K")
          .unit(271, &V::Liquid2UOM2, "J/kmole")
          .unit(272, &V::Liquid2UOM3, "J/kmole-K")
          .elements<&V::IdealGas1Param>(204, {kNG, kNG, kNG, 0, 0, 0, 0, 0, 0, 0})
          .unit(214, &V::IdealGas1UOM1, "K")
          .unit(215, &V::IdealGas1UOM2, "J/kmole")
          .unit(216, &V::IdealGas1UOM3, "J/kmole-K")
          .elements<&V::IdealGas2Param>(218, {kNG, kNG, kNG, 0, 0, 0, 0, 0, 0, 0})
          .unit(228, &V::IdealGas2UOM1, "K")
          .unit(229, &V::IdealGas2UOM2, "J/kmole")
          .unit(230, &V::IdealGas2UOM3, "J/kmole-K")
          .elements<&V::IdealGas3Param>(232, {kNG, kNG, kNG, 0, 0, 0, 0, 0, 0, 0})
          .unit(242, &V::IdealGas3UOM1, "K")
          .unit(243, &V::IdealGas3UOM2, "J/kmole")
          .unit(244, &V::IdealGas3UOM3, "J/kmole-K")
          .unit(217, &V::IdealGas1UOM4, "J/kmole-K")
          .unit(231, &V::IdealGas2UOM4, "J/kmole-K")
          .unit(245, &V::IdealGas3UOM4, "J/kmole-K")
          .unit(259, &V::Liquid1UOM4, "J/kmole-K")
          .unit(273, &V::Liquid2UOM4, "J/kmole-K")
          .unit(287, &V::Solid1UOM4, "J/kmole-K")
          .unit(301, &V::Solid2UOM4, "J/kmole-K")
          .unit(315, &V::Solid3UOM4, "J/kmole-K")
          .unit(329, &V::Solid4UOM4, "J/kmole-K")
          .unit(343, &V::Solid5UOM4, "J/kmole-K")
          .unit(357, &V::Solid6UOM4, "J/kmole-K")
          .unit(371, &V::Solid7UOM4, "J/kmole-K")
          .fields();
  // The table is static, so the reference stays valid after the call and each caller gets the same
  // one.
  return fields;
}

// The work is done by applyDefaults, which the record class inherits.
void CVNInorganicPropertiesSet::ConvertUserToInternalUnits() {
  convertRecords([](CVNInorganicPropertiesSubClass& record) { record.applyDefaults(); });
}

}  // namespace bw
