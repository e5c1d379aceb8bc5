#pragma once
// CServiceSet: the heating and cooling media of the materials database
// ([QryServiceSet]), one row per utility material with its available temperature and
// pressure, its cost and [IntegerValue], the component its medium is made of. The set
// opens a database of its own on the path its caller passes (or takes a share of the
// connection its caller's `connect` gives); CloseSet lets go of it.

#include <string>

#include "database/EngineRecordset.h"

namespace bw {

class CServiceSet : public EngineRecordset {
 public:
  // The database argument is not used: the set opens its own in OpenSet.
  explicit CServiceSet(dao::Database* database = nullptr);

  long m_MaterialID = 0;
  std::string m_MaterialName;
  std::string m_Alias;
  double m_AvailableTemperature = 0.0;
  std::string m_AvailableTemperatureUOM;
  double m_AvailablePressure = 0.0;
  std::string m_AvailablePressureUOM;
  double m_Cost = 0.0;
  std::string m_CostUOM;
  long m_IntegerValue = 0;
  std::string m_CompanyCode;
  std::string m_Description;
  std::string m_WhoEntered;
  std::string m_SafetyNote;
  std::string m_Comments;

  long m_pMaterialID = 0;  // parameter: one material, or -1 for every service

  std::string GetDefaultSQL() const override { return "[QryServiceSet]"; }
  void DoFieldExchange(dao::FieldExchange& fx) override;

  // Opens the services of `materialID` (-1: all) on the database file `path` (through
  // `connect` when given, see openOnFile). An open set answers true at once and keeps its
  // earlier rows. A database or query that cannot be opened shows its error, leaves the set
  // closed and answers false.
  bool OpenSet(long materialID, const std::string& path, bool readOnly, const Connect& connect = {});

  // Converts the current row in place: a null available temperature or pressure becomes
  // 1e35, a given one goes to internal units by its own unit; a null cost becomes 1e35 (a
  // given cost stays in its cost unit). Answers whether the cost is null. Call it once per row.
  bool normalizeCurrent();
};

}  // namespace bw
