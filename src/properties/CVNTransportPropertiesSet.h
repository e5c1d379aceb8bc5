#pragma once
// The transport-property data of materials, one record per material: five temperature
// correlations of seven parameters each (MuLDIP and MuVDIP liquid and vapour viscosity, KLDIP
// and KVDIP liquid and vapour thermal conductivity, SigDIP surface tension: elements 1 to 5
// the coefficients, 6 and 7 the lower and upper temperature limit), each with its unit texts
// (UOM1 the property's, UOM2 the temperature's), and two single values with their units.
//
// ConvertUserToInternalUnits converts Property166 and Property185 to internal units (unit
// texts unchanged) and gives the viscosities and conductivities their defaults: elements 2 to
// 6 0, element 7 1000 K, units "N-s/sqm" or "watt/m-K" and "K". Elements 1 and SigDIP stay.

#include <array>
#include <string>
#include <vector>

#include "properties/PropertyFacade.h"
#include "properties/PropertyRecord.h"

namespace bw {

struct TransportValues {
  double Property166 = kPropertyNotGiven;
  std::string Property166UOM;
  std::array<double, 7> MuLDIP = notGivenNumbers<7>();
  std::string MuLDIPUOM1;
  std::string MuLDIPUOM2;
  std::array<double, 7> MuVDIP = notGivenNumbers<7>();
  std::string MuVDIPUOM1;
  std::string MuVDIPUOM2;
  std::array<double, 7> KLDIP = notGivenNumbers<7>();
  std::string KLDIPUOM1;
  std::string KLDIPUOM2;
  std::array<double, 7> KVDIP = notGivenNumbers<7>();
  std::string KVDIPUOM1;
  std::string KVDIPUOM2;
  std::array<double, 7> SigDIP = notGivenNumbers<7>();
  std::string SigDIPUOM1;
  std::string SigDIPUOM2;
  double Property185 = kPropertyNotGiven;
  std::string Property185UOM;
};

// The rows of the values, in the order they are read, written and deleted.
const std::vector<PropertyField<TransportValues>>& transportFields();

class CVNTransportPropSubClass : public PropertyRecord<TransportValues, transportFields> {};

class CVNTransportPropertiesSet
    : public PropertyFacade<CVNTransportPropertiesSet, CVNTransportPropSubClass, TransportValues> {
 public:
  long MaterialID = 0;

  CVNTransportPropertiesSet(const CVNTransportPropertiesSet&) = default;
  CVNTransportPropertiesSet& operator=(const CVNTransportPropertiesSet&) = default;

  void ConvertUserToInternalUnits();

 protected:
  explicit CVNTransportPropertiesSet(dao::Database* = nullptr) {}
  ~CVNTransportPropertiesSet() = default;

 private:
  friend class PropertyFacade<CVNTransportPropertiesSet, CVNTransportPropSubClass, TransportValues>;
  friend struct std::default_delete<CVNTransportPropertiesSet>;
};

}  // namespace bw
