#pragma once
// The emission-control tables of the project database: the plant's paths (which devices a
// vent stream passes, in which order, to which final vent), and what each device removes,
// generates or condenses. One class per stored query.
//
// Twelve of them are process-wide sets (SharedEmissionControlSet): created and opened for
// every key by the first Instance, re-parameterized by each caller through OpenSet and never
// closed by them; Destroy (the run-end clean-up) deletes them. When the first open fails,
// Instance shows the set's message once and answers the unopened set, whose OpenSet tries
// again (and answers false while the table cannot be read). CEmissionCtrlDeviceSet lives for
// one getMultipleUse.
//
// Each set opens its database file itself (the project database for an empty path), by its
// path and without a password: the same path re-queries, another one closes the set and its
// database and opens both anew. A database failure is shown once and answers false.
//
// The sets that normalize replace what a null column or the end of the data leaves in their
// bound fields by the markers 1e35 (a number), -999999999 (an id) and "" (a text), after
// every successful open, re-query and (CEmissionControlPathName) move.

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "database/EngineRecordset.h"
#include "platform/host/MessageSink.h"

namespace bw {

template <class Set>
class SharedEmissionControlSet {
 public:
  static Set* Instance() {
    std::unique_ptr<Set>& set = object();
    if (!set) {
      set = std::make_unique<Set>();
      bool opened = false;
      if constexpr (std::is_same_v<typename Set::Key, std::string>)
        opened = set->OpenSet(std::string(), "");
      else
        opened = set->OpenSet(-1, "");
      if (!opened) showMessage(Set::kOpenFailure);
    }
    return set.get();
  }
  static void Destroy() { object().reset(); }
  // Whether the set exists now (the clean-up releases only those).
  static bool IsCreated() { return object() != nullptr; }

 private:
  static std::unique_ptr<Set>& object() {
    static std::unique_ptr<Set> set;
    return set;
  }
};

// OpenSet (key, dbPath) of the shared sets, other than the flash details.
template <class K>
class EmissionControlRecordset : public EngineRecordset {
 public:
  using Key = K;
  bool OpenSet(const Key& key, const std::string& dbPath);
  // The markers in place of nulls and of the end of the data (nothing for most sets).
  virtual void normalizeCurrent() {}

 protected:
  virtual void setParameter(const Key& key) = 0;
};

extern template class EmissionControlRecordset<long>;
extern template class EmissionControlRecordset<std::string>;

// The sixteen columns a condenser and a flash device share, in their order.
struct CondenserDetailColumns {
  long m_EquipmentID = 0;
  double m_OutletTemperature = 0.0;
  std::string m_OutletTemperatureUOM;
  std::string m_CondensateName;
  std::string m_CondensateCode;
  long m_CondensateCategoryID = 0;
  long m_CondensateDestinationID = 0;
  long m_UtilityID = 0;
  double m_AvaTemperature = 0.0;
  std::string m_AvaTemperatureUOM;
  std::string m_ApplyTo;
  double m_Flowrate = 0.0;
  std::string m_FlowrateUOM;
  double m_UtilityOutletTemperature = 0.0;
  std::string m_UtilityOutletTemperatureUOM;  // never replaced
  std::string m_ProcessCondenser;             // never replaced

  void bindCondenserColumns(dao::FieldExchange& fx);
  // A null column takes its marker, except [OutletTemperatureUOM], which only the end of
  // the data empties.
  void normalizeCondenserColumns(const dao::Recordset& set);
};

// [QryPREFER-DefaultECPforECPID] is in DefaultECPForEquipment.h.

// [QryTblECDCategoryEfficiencyForEquipmentID]: percent removed per regulatory category.
class CECPDeviceCategoryEfficiency : public EmissionControlRecordset<long>,
                                     public SharedEmissionControlSet<CECPDeviceCategoryEfficiency> {
 public:
  static constexpr char kOpenFailure[] = "Could not open ECPDeviceCategoryEfficiency Table";
  long m_EquipmentID = 0;
  std::string m_CategoryName;
  double m_ControlEfficiency = 0.0;
  long m_pEquipmentID = -1;

  std::string GetDefaultSQL() const override { return "[QryTblECDCategoryEfficiencyForEquipmentID]"; }
  void DoFieldExchange(dao::FieldExchange& fx) override;

 protected:
  void setParameter(const long& id) override { m_pEquipmentID = id; }
};

// [QryTblECDComponentEfficiencyForEquipmentID]: percent removed per component.
class CECPDeviceComponentEfficiency : public EmissionControlRecordset<long>,
                                      public SharedEmissionControlSet<CECPDeviceComponentEfficiency> {
 public:
  static constexpr char kOpenFailure[] = "Could not open ECPDeviceComponentEfficiency table";
  long m_EquipmentID = 0;
  long m_ComponentID = 0;
  double m_ControlEfficiency = 0.0;
  long m_pEquipmentID = -1;

  std::string GetDefaultSQL() const override { return "[QryTblECDComponentEfficiencyForEquipmentID]"; }
  void DoFieldExchange(dao::FieldExchange& fx) override;

 protected:
  void setParameter(const long& id) override { m_pEquipmentID = id; }
};

// [QryTblECDCondenserDetailForEquipmentID]: a vent condenser's outlet, condensate and utility.
class CECPDeviceCondenserDetails : public EmissionControlRecordset<long>,
                                   public CondenserDetailColumns,
                                   public SharedEmissionControlSet<CECPDeviceCondenserDetails> {
 public:
  static constexpr char kOpenFailure[] = "Could not open TblECDCondenserDetails Table in Vantrel";
  long m_pEquipmentID = -1;

  std::string GetDefaultSQL() const override { return "[QryTblECDCondenserDetailForEquipmentID]"; }
  void DoFieldExchange(dao::FieldExchange& fx) override;
  void normalizeCurrent() override { normalizeCondenserColumns(*this); }

 protected:
  void setParameter(const long& id) override { m_pEquipmentID = id; }
};

// [QryTblECDFlashDetailForEquipmentID]: a flash device's outlet, condensate, utility and
// pressure (-1: every device). OpenSet always reopens on a new database object; a filter
// set on the set (SetFilter) stays in force for every later open until it is cleared.
class CECPDeviceFlashDetail : public CVNDaoRecordset,
                              public CondenserDetailColumns,
                              public SharedEmissionControlSet<CECPDeviceFlashDetail> {
 public:
  using Key = long;
  static constexpr char kOpenFailure[] = "Could not open TblECDFlashDetails Table in Vantrel";
  double m_OutletPressure = 0.0;
  std::string m_OutletPressureUOM;
  long m_UtilityContactID = 0;
  long m_pEquipmentID = -1;

  // The set closes before its database.
  ~CECPDeviceFlashDetail() override;
  using CVNDaoRecordset::OpenSet;
  bool OpenSet(long equipmentID, const std::string& dbPath);
  // Only rows whose condensate goes to that unit; -999999999 clears the filter.
  void setCondensateDestinationFilter(long unitID);

  std::string GetDefaultSQL() const override { return "[QryTblECDFlashDetailForEquipmentID]"; }
  void DoFieldExchange(dao::FieldExchange& fx) override;
  void normalizeCurrent();

 private:
  std::shared_ptr<dao::Database> database_;  // the run's kept read connection
};

// [QryTblECDGeneratedComponentForEquipmentID]: what a device adds to the vent stream.
class CECPDeviceGeneratedComponent : public EmissionControlRecordset<long>,
                                     public SharedEmissionControlSet<CECPDeviceGeneratedComponent> {
 public:
  static constexpr char kOpenFailure[] = "Could not open TblECDGeneratedComponent Table";
  long m_EquipmentID = 0;
  long m_ComponentID = 0;
  double m_Amount = 0.0;
  std::string m_AmountUOM;
  double m_FlowRate = 0.0;
  std::string m_FlowRateUOM;
  long m_pEquipmentID = -1;

  std::string GetDefaultSQL() const override { return "[QryTblECDGeneratedComponentForEquipmentID]"; }
  void DoFieldExchange(dao::FieldExchange& fx) override;
  void normalizeCurrent() override;

 protected:
  void setParameter(const long& id) override { m_pEquipmentID = id; }
};

// [QryTblECDLiquidRingVacuumPumpForEquipmentID]: a liquid-ring pump's seal fluid.
class CECPDeviceLiquidRingPump : public EmissionControlRecordset<long>,
                                 public SharedEmissionControlSet<CECPDeviceLiquidRingPump> {
 public:
  static constexpr char kOpenFailure[] = "Could not open TblECDLiquidRingPump Table in Vantrel";
  long m_EquipmentID = 0;
  double m_SealFluidTemperature = 0.0;
  std::string m_SealFluidTemperatureUOM;
  long m_pEquipmentID = -1;

  std::string GetDefaultSQL() const override { return "[QryTblECDLiquidRingVacuumPumpForEquipmentID]"; }
  void DoFieldExchange(dao::FieldExchange& fx) override;
  void normalizeCurrent() override;

 protected:
  void setParameter(const long& id) override { m_pEquipmentID = id; }
};

// [QryECPEquipmentSequenceForEqID]: the path positions a unit takes (-1: every position).
class CECPEquipment : public EmissionControlRecordset<long>, public SharedEmissionControlSet<CECPEquipment> {
 public:
  static constexpr char kOpenFailure[] = "Could not open CECPEquipment table";
  long m_EquipmentID = 0;
  long m_pEquipmentID = -1;

  std::string GetDefaultSQL() const override { return "[QryECPEquipmentSequenceForEqID]"; }
  void DoFieldExchange(dao::FieldExchange& fx) override;

 protected:
  void setParameter(const long& id) override { m_pEquipmentID = id; }
};

// [QryECPSequenceByECPID]: a path's devices in [SequenceNumber] order.
class CECPEquipmentSequence : public EmissionControlRecordset<long>,
                              public SharedEmissionControlSet<CECPEquipmentSequence> {
 public:
  static constexpr char kOpenFailure[] = "Could not open ECPEquipment Sequence table";
  long m_EmissionControlPathID = 0;
  long m_EquipmentID = 0;
  long m_SequenceNumber = 0;
  long m_pECPID = -1;

  std::string GetDefaultSQL() const override { return "[QryECPSequenceByECPID]"; }
  void DoFieldExchange(dao::FieldExchange& fx) override;
  // The shared set stays open for the next caller.
  void CloseSet() override {}

 protected:
  void setParameter(const long& id) override { m_pECPID = id; }
};

// [QryPreferComponentCategory]: the default percent removed per component category.
class CEmissionControlEfficiencyDefaultsSet : public EmissionControlRecordset<std::string>,
                                              public SharedEmissionControlSet<CEmissionControlEfficiencyDefaultsSet> {
 public:
  static constexpr char kOpenFailure[] = "Could not open PREFER-ComponentCategory Table";
  std::string m_ComponentCategory;
  double m_ControlEfficiency = 0.0;
  std::string m_pCategory;

  std::string GetDefaultSQL() const override { return "[QryPreferComponentCategory]"; }
  void DoFieldExchange(dao::FieldExchange& fx) override;

 protected:
  void setParameter(const std::string& category) override { m_pCategory = category; }
};

// The five columns of a path, read by name or by id.
struct EmissionControlPathColumns {
  long m_EmissionControlPathID = 0;
  long m_PlantID = 0;
  std::string m_EmissionControlPathName;
  long m_FinalDestinationEquipmentID = 0;
  std::string m_FinalVaporStreamName;

  void bindPathColumns(dao::FieldExchange& fx);
};

// [QryEmissionControlPathByName].
class CEmissionControlPathID : public EmissionControlRecordset<std::string>,
                               public EmissionControlPathColumns,
                               public SharedEmissionControlSet<CEmissionControlPathID> {
 public:
  static constexpr char kOpenFailure[] = "Could not open EmissionControlPath Table";
  std::string m_pECPName;

  std::string GetDefaultSQL() const override { return "[QryEmissionControlPathByName]"; }
  void DoFieldExchange(dao::FieldExchange& fx) override;

 protected:
  void setParameter(const std::string& name) override { m_pECPName = name; }
};

// [QryEmissionControlPathByID].
class CEmissionControlPathName : public EmissionControlRecordset<long>,
                                 public EmissionControlPathColumns,
                                 public SharedEmissionControlSet<CEmissionControlPathName> {
 public:
  static constexpr char kOpenFailure[] = "Could not open EmissionControlPath Table";
  long m_pECPID = -1;

  std::string GetDefaultSQL() const override { return "[QryEmissionControlPathByID]"; }
  void DoFieldExchange(dao::FieldExchange& fx) override;
  void normalizeCurrent() override;
  // Moves on, then normalizes.
  void MoveNext();
  // The shared set stays open for the next caller.
  void CloseSet() override {}

 protected:
  void setParameter(const long& id) override { m_pECPID = id; }
};

// [QryTblECDforPlantIDandEquipmentID]: whether a device serves several paths at once.
class CEmissionCtrlDeviceSet : public EngineRecordset {
 public:
  long m_PlantID = 0;
  long m_EquipmentID = 0;
  bool m_MultipleUse = false;
  long m_pPlantID = -1;
  long m_pEquipmentID = -1;

  // An open set answers true at once, keeping its parameters; otherwise it opens on the
  // project database. On failure the set and its database are closed.
  bool OpenSet(long plantID, long equipmentID);
  // The [MultipleUse] of the first row of the device; `multipleUse` stays as the caller
  // set it when there is none. "Can't open the Emission Control Device table in the
  // database!" when the set cannot be opened.
  static void getMultipleUse(long plantID, long equipmentID, bool& multipleUse);

  std::string GetDefaultSQL() const override { return "[QryTblECDforPlantIDandEquipmentID]"; }
  void DoFieldExchange(dao::FieldExchange& fx) override;
};

// The run-end clean-up: deletes the shared sets that exist, in the order the clean-up
// releases them (a set never created is not created for it); answers their class names.
std::vector<std::string> releaseEmissionControlSets();

}  // namespace bw
