#pragma once
// The pure-component constants of materials, one record per material: molecular weight
// (kg/kmol), critical constants, boiling and freezing points, formation energies, acentric
// factor, dipole moment, gravities, heat of combustion, liquid volumes, Rackett parameter,
// heat of vaporization, the formula's elements (AtomNo: atomic number, NoAtom: count), the
// oxygen-demand and carbon figures and a phase name. Name and alias come from the master row.
//
// A material whose property row 469 names another material takes that material's constants:
// its record shows its own name and alias with the constants (and MaterialID) of the other.
// Update writes the name and alias to the master row they were read from and the constants
// under MaterialID, all in one transaction.
//
// ConvertUserToInternalUnits fills the constants that are not given with water's (MW 18.02,
// Tc 647.1 K, Pc 2.206e7 Pa, Vc 0.05595 m3/kmol scaled by MW / 18.02, Zc 0.229, Rackett
// 0.2432, Tb 373.15 K, "WATER", "Liquid1"), converts the constants with a unit to internal
// units (unit texts unchanged) and sets isWater when Tc, Pc and the Rackett parameter are each
// within 0.1 % of water's.

#include <cstdint>
#include <string>

#include "properties/PropertyFacade.h"

namespace bw {

struct PureCompValues {
  std::string MaterialName;
  std::string Alias;
  double MolecularWeight = kPropertyNotGiven;
  double TCrit = kPropertyNotGiven;
  std::string TCritUOM;
  double PCrit = kPropertyNotGiven;
  std::string PCritUOM;
  double VCrit = kPropertyNotGiven;
  std::string VCritUOM;
  double ZCrit = kPropertyNotGiven;
  double TFreeze = kPropertyNotGiven;
  std::string TFreezeUOM;
  double TBoil = kPropertyNotGiven;
  std::string TBoilUOM;
  double DHForm = kPropertyNotGiven;
  std::string DHFormUOM;
  double DGForm = kPropertyNotGiven;
  std::string DGFormUOM;
  double AcentricFact = kPropertyNotGiven;
  double Property373 = kPropertyNotGiven;
  std::string Property373UOM;
  double Property374 = kPropertyNotGiven;
  std::string Property374UOM;
  double DipoleMoment = kPropertyNotGiven;
  std::string DipoleMomentUOM;
  double SG = kPropertyNotGiven;
  double API = kPropertyNotGiven;
  double Property378 = kPropertyNotGiven;
  std::string Property378UOM;
  double Property379 = kPropertyNotGiven;
  std::string Property379UOM;
  double Property60 = kPropertyNotGiven;
  std::string Property60UOM;
  double Property62 = kPropertyNotGiven;
  std::string Property62UOM;
  double HCom = kPropertyNotGiven;
  std::string HComUOM;
  double Property380 = kPropertyNotGiven;
  double Property381 = kPropertyNotGiven;
  std::string Property381UOM;
  double Property382 = kPropertyNotGiven;
  double Property383 = kPropertyNotGiven;
  double Property384 = kPropertyNotGiven;
  std::string Property384UOM;
  double VLStd = kPropertyNotGiven;
  std::string VLStdUOM;
  double RKTZRA = kPropertyNotGiven;
  double Property386 = kPropertyNotGiven;
  double Property387 = kPropertyNotGiven;
  std::string Property387UOM;
  double Property388 = kPropertyNotGiven;
  std::string Property388UOM;
  double Property389 = kPropertyNotGiven;
  double Property390 = kPropertyNotGiven;
  double VLAtTB = kPropertyNotGiven;
  std::string VLAtTBUOM;
  double DHVLAtTB = kPropertyNotGiven;
  std::string DHVLAtTBUOM;
  double NoAtom1 = kPropertyNotGiven;
  double NoAtom2 = kPropertyNotGiven;
  double NoAtom3 = kPropertyNotGiven;
  double NoAtom4 = kPropertyNotGiven;
  double NoAtom5 = kPropertyNotGiven;
  double NoAtom6 = kPropertyNotGiven;
  double NoAtom7 = kPropertyNotGiven;
  double NoAtom8 = kPropertyNotGiven;
  double NoAtom9 = kPropertyNotGiven;
  double NoAtom10 = kPropertyNotGiven;
  double Property392 = kPropertyNotGiven;
  std::string Property392UOM;
  double Property393 = kPropertyNotGiven;
  double Property394 = kPropertyNotGiven;
  double Property395 = kPropertyNotGiven;
  double DHFormSolid = kPropertyNotGiven;
  std::string DHFormSolidUOM;
  double DGFormSolid = kPropertyNotGiven;
  std::string DGFormSolidUOM;
  double Property398 = kPropertyNotGiven;
  std::string Property398UOM;
  double BOD = kPropertyNotGiven;
  std::string BODUOM;
  double BTUContent = kPropertyNotGiven;
  std::string BTUContentUOM;
  double COD = kPropertyNotGiven;
  std::string CODUOM;
  double Nitrogen = kPropertyNotGiven;
  std::string NitrogenUOM;
  double ThOD = kPropertyNotGiven;
  std::string ThODUOM;
  double TOC = kPropertyNotGiven;
  std::string TOCUOM;
  short AtomNo1 = kShortNotGiven;
  short AtomNo10 = kShortNotGiven;
  short AtomNo2 = kShortNotGiven;
  short AtomNo3 = kShortNotGiven;
  short AtomNo4 = kShortNotGiven;
  short AtomNo5 = kShortNotGiven;
  short AtomNo6 = kShortNotGiven;
  short AtomNo7 = kShortNotGiven;
  short AtomNo8 = kShortNotGiven;
  short AtomNo9 = kShortNotGiven;
  std::string Phase;
};

class CVNPureCompSubClass : public PureCompValues {
 public:
  virtual ~CVNPureCompSubClass() = default;

  long MaterialID = 0;  // the material whose rows hold the constants
  std::int32_t spareValue = 0;
  std::string databasePath;
  bool isWater = false;
  std::string databank;
  // The material whose master row the name and alias were read from (MaterialID unless row
  // 469 redirected it); 0: MaterialID.
  long masterRowID = 0;

  bool readFromDatabase(long materialID, const std::string& databasePath, const std::string& databank);
  // Only the name, the alias and the material whose rows hold the constants.
  bool readIdentityFromDatabase(long materialID, const std::string& databasePath, const std::string& databank);
  void writeToDatabase(const std::string& editMode);
  void deleteFromDatabase(long materialID);
  void applyDefaults();
  bool findPropertyRow(long propertyID);
};

class CVNPureCompPropertiesSet
    : public PropertyFacade<CVNPureCompPropertiesSet, CVNPureCompSubClass, PureCompValues> {
 public:
  using PropertyFacade::IsFieldNull;
  using PropertyFacade::SetFieldNull;

  long MaterialID = 0;
  std::int32_t spareValue = 0;
  std::string spareText;
  bool isWater = false;

  CVNPureCompPropertiesSet(const CVNPureCompPropertiesSet&) = default;
  CVNPureCompPropertiesSet& operator=(const CVNPureCompPropertiesSet&) = default;

  // OpenSet listing the materials as it would, each record with its MaterialID, name and
  // alias only (its values not given): for a caller that needs no more.
  bool OpenIdentities(long materialID, const std::string& databasePath, const std::string& databank) {
    return load(materialID, databasePath, databank, [&](CVNPureCompSubClass& record, long id) {
      return record.readIdentityFromDatabase(id, databasePath, databank);
    });
  }
  void ConvertUserToInternalUnits();
  bool IsFieldNull(const short* member) const { return !member || *member == kShortNotGiven; }
  void SetFieldNull(short* member, int propertyID, bool setNull);

 protected:
  explicit CVNPureCompPropertiesSet(dao::Database* = nullptr) {}
  ~CVNPureCompPropertiesSet() = default;

 private:
  friend class PropertyFacade<CVNPureCompPropertiesSet, CVNPureCompSubClass, PureCompValues>;
  friend struct std::default_delete<CVNPureCompPropertiesSet>;

  void copyExtrasFrom(const CVNPureCompSubClass& record);
  void copyExtrasTo(CVNPureCompSubClass& record) const;

  // The master row of the current record and the MaterialID it was shown with: Update keeps
  // writing the name and alias there while MaterialID is unchanged.
  long masterRowID_ = 0;
  long shownMaterialID_ = 0;
};

}  // namespace bw
