#pragma once
// The rows that make a stored mixture in the materials database, on a connection the caller
// holds (a writer's transaction): its composition ([MaterialComposition], kg of a component
// per kg of the material, per phase) and the particle size classes of its phases
// ([MaterialSizeDistribution], sizes in the row's unit). Each set reads the rows of one
// material; rows are added and deleted by bound statements, as the tables have no key a
// recordset could update them by. createFromMaterialID reads both back.

#include <string>

#include "platform/dao/Recordset.h"

namespace bw {

namespace dao {
class Database;
}

class CMixtureSet : public dao::Recordset {
 public:
  explicit CMixtureSet(dao::Database* database) : dao::Recordset(database) {}

  long m_MaterialID = 0;
  long m_ComponentID = 0;
  std::string m_Phase;
  double m_MassParts = 0;
  long m_pMaterialID = 0;

  std::string GetDefaultSQL() const override;
  void DoFieldExchange(dao::FieldExchange& fx) override;
  // Opens on the material's rows; throws DaoException (as every member here).
  void OpenSet(long materialID);
  // Deletes every row of the material the set was opened for.
  void deleteRows();
  // Adds the row the members hold.
  void addRow();
};

class CSizeDistributionSet : public dao::Recordset {
 public:
  explicit CSizeDistributionSet(dao::Database* database) : dao::Recordset(database) {}

  long m_MaterialID = 0;
  std::string m_Phase;
  double m_LowerSize = 0;
  double m_UpperSize = 0;
  double m_Fraction = 0;
  std::string m_SizeUOM;
  long m_pMaterialID = 0;

  std::string GetDefaultSQL() const override;
  void DoFieldExchange(dao::FieldExchange& fx) override;
  void OpenSet(long materialID);
  void deleteRows();
  void addRow();
};

}  // namespace bw
