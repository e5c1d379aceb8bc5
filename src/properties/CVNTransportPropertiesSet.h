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

#include <string>

#include "properties/PropertyFacade.h"

namespace bw {

struct TransportValues {
  double Property166 = kPropertyNotGiven;
  std::string Property166UOM;
  double MuLDIP[7] = {kPropertyNotGiven, kPropertyNotGiven, kPropertyNotGiven, kPropertyNotGiven, kPropertyNotGiven, kPropertyNotGiven, kPropertyNotGiven};
  std::string MuLDIPUOM1;
  std::string MuLDIPUOM2;
  double MuVDIP[7] = {kPropertyNotGiven, kPropertyNotGiven, kPropertyNotGiven, kPropertyNotGiven, kPropertyNotGiven, kPropertyNotGiven, kPropertyNotGiven};
  std::string MuVDIPUOM1;
  std::string MuVDIPUOM2;
  double KLDIP[7] = {kPropertyNotGiven, kPropertyNotGiven, kPropertyNotGiven, kPropertyNotGiven, kPropertyNotGiven, kPropertyNotGiven, kPropertyNotGiven};
  std::string KLDIPUOM1;
  std::string KLDIPUOM2;
  double KVDIP[7] = {kPropertyNotGiven, kPropertyNotGiven, kPropertyNotGiven, kPropertyNotGiven, kPropertyNotGiven, kPropertyNotGiven, kPropertyNotGiven};
  std::string KVDIPUOM1;
  std::string KVDIPUOM2;
  double SigDIP[7] = {kPropertyNotGiven, kPropertyNotGiven, kPropertyNotGiven, kPropertyNotGiven, kPropertyNotGiven, kPropertyNotGiven, kPropertyNotGiven};
  std::string SigDIPUOM1;
  std::string SigDIPUOM2;
  double Property185 = kPropertyNotGiven;
  std::string Property185UOM;
};

class CVNTransportPropSubClass : public TransportValues {
 public:
  virtual ~CVNTransportPropSubClass() = default;

  long MaterialID = 0;
  std::string databank;
  std::string databasePath;

  bool readFromDatabase(long materialID, const std::string& databasePath, const std::string& databank);
  void writeToDatabase(const std::string& editMode);
  void deleteFromDatabase(long materialID);
  void applyDefaults();
};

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
