#pragma once
// Recordsets and a step database shared by the data-access tests.

#include <string>

#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "support/DbFiles.h"

namespace bw::test {

// Operations 7, 8 and 9; 9's label is an injection attempt, 8 has nulls. The tables and the
// query are the test's own, in place of the step schema's.
inline const char* const kOperationSql = R"sql(
DROP TABLE IF EXISTS Operation;
DROP TABLE IF EXISTS UnitProcedure;
DELETE FROM QueryDefs WHERE Name = 'QryOperationForOperationID';
CREATE TABLE UnitProcedure (UnitProcedureID INTEGER PRIMARY KEY, Name TEXT);
CREATE TABLE Operation (
  OperationID INTEGER PRIMARY KEY, UnitProcedureID INTEGER, VantrelLabel TEXT, Duration REAL,
  IsActive INTEGER, Priority INTEGER, StartDateTime TEXT);
INSERT INTO UnitProcedure VALUES (1, 'Reactor'), (2, 'Filter');
INSERT INTO Operation VALUES
  (7, 1, 'Charge water', 1800.0, 1, 3, '2024-03-01 08:30:00'),
  (8, 1, 'Heat', NULL, 0, NULL, NULL),
  (9, 2, 'x'' OR ''1''=''1', 60.5, 1, -2, NULL);
INSERT INTO QueryDefs VALUES
  ('QryOperationForOperationID', 'SELECT * FROM Operation WHERE OperationID = :OPID'),
  ('QryOperationsOfUnitProcedure',
   'SELECT OperationID, VantrelLabel FROM Operation WHERE UnitProcedureID = :pUnitProcedureID ORDER BY OperationID'),
  ('QryOperationByLabel', 'SELECT * FROM Operation WHERE VantrelLabel = :Label'),
  ('QryOperationWithUnitProcedure',
   'SELECT o.OperationID, u.Name AS VantrelLabel FROM Operation o JOIN UnitProcedure u USING (UnitProcedureID)');
)sql";

// Every column type, over the table (or another source given at Open).
class OperationSet : public dao::Recordset {
 public:
  long m_OperationID = 0;
  long m_UnitProcedureID = 0;
  std::string m_VantrelLabel;
  double m_Duration = 0;
  bool m_IsActive = false;
  short m_Priority = 0;
  dao::DateTime m_StartDateTime;

  std::string GetDefaultSQL() const override { return "[Operation]"; }
  void DoFieldExchange(dao::FieldExchange& fx) override {
    DFX_Long(fx, "[OperationID]", m_OperationID);
    DFX_Long(fx, "[UnitProcedureID]", m_UnitProcedureID);
    DFX_Text(fx, "[VantrelLabel]", m_VantrelLabel);
    DFX_Double(fx, "[Duration]", m_Duration);
    DFX_Bool(fx, "[IsActive]", m_IsActive);
    DFX_Short(fx, "[Priority]", m_Priority);
    DFX_DateTime(fx, "[StartDateTime]", m_StartDateTime);
  }
};

// The stored query with its parameter bound from a member.
class OperationByIdSet : public OperationSet {
 public:
  long m_OPID = 0;
  std::string GetDefaultSQL() const override { return "[QryOperationForOperationID]"; }
  void DoFieldExchange(dao::FieldExchange& fx) override {
    OperationSet::DoFieldExchange(fx);
    fx.SetFieldType(dao::FieldExchange::param);
    DFX_Long(fx, "OPID", m_OPID);
  }
};

// Two columns, for queries that select only those.
class OperationLabelSet : public dao::Recordset {
 public:
  long m_OperationID = 0;
  std::string m_VantrelLabel;
  void DoFieldExchange(dao::FieldExchange& fx) override {
    DFX_Long(fx, "[OperationID]", m_OperationID);
    DFX_Text(fx, "[VantrelLabel]", m_VantrelLabel);
  }
};

// A step database file built from the step schema and kOperationSql.
struct StepFile {
  TempDir dir;
  std::string path = makeDatabase(dir.file("step_1.db"), "step", kOperationSql);
};

}  // namespace bw::test
