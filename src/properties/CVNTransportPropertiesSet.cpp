/*
 * Lists which property row holds each member of TransportValues and starts the conversion of the
 * records built on that table. The record class takes transportFields as a template argument, so
 * its rows, defaults and conversions come from these entries.
 */
#include "properties/CVNTransportPropertiesSet.h"

namespace bw {

// In the order the facade reads, writes and deletes the rows: each correlation's seven
// elements, then its two unit texts.
const std::vector<PropertyField<TransportValues>>& transportFields() {
  using V = TransportValues;
  // An array takes seven rows in a row from the number given: MuLDIP from 176 fills 176 to 182,
  // and its unit texts follow at 183 and 184. SigDIP has no defaults, so a conversion leaves it as
  // read.
  static const std::vector<PropertyField<V>> fields =
      PropertyFieldTable<V>()
          .numberWithUnit(166, &V::Property166, &V::Property166UOM, Conversion::Plain)
          .elements<&V::MuLDIP>(176, {kPropertyNotGiven, 0, 0, 0, 0, 0, 1000})
          .unit(183, &V::MuLDIPUOM1, "N-s/sqm")
          .unit(184, &V::MuLDIPUOM2, "K")
          .elements<&V::MuVDIP>(167, {kPropertyNotGiven, 0, 0, 0, 0, 0, 1000})
          .unit(174, &V::MuVDIPUOM1, "N-s/sqm")
          .unit(175, &V::MuVDIPUOM2, "K")
          .elements<&V::KLDIP>(195, {kPropertyNotGiven, 0, 0, 0, 0, 0, 1000})
          .unit(202, &V::KLDIPUOM1, "watt/m-K")
          .unit(203, &V::KLDIPUOM2, "K")
          .elements<&V::KVDIP>(186, {kPropertyNotGiven, 0, 0, 0, 0, 0, 1000})
          .unit(193, &V::KVDIPUOM1, "watt/m-K")
          .unit(194, &V::KVDIPUOM2, "K")
          .elements<&V::SigDIP>(399)
          .unit(406, &V::SigDIPUOM1)
          .unit(407, &V::SigDIPUOM2)
          .numberWithUnit(185, &V::Property185, &V::Property185UOM, Conversion::Plain)
          .fields();
  return fields;
}

// Needs no molecular weight, since both single values use the Plain conversion.
void CVNTransportPropertiesSet::ConvertUserToInternalUnits() {
  convertRecords([](CVNTransportPropSubClass& record) { record.applyDefaults(); });
}

}  // namespace bw
