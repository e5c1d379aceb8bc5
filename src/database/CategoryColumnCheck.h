#pragma once
// The regulatory categories the emission-control tables name (ColumnClass domains
// 'RegulatoryCategory', matched ignoring case as a device matches its efficiencies, and
// 'RegulatoryCategoryExact', matched exactly as the plant's defaults are): each must be one a
// material of the materials database carries (its properties 4 to 13), else no component
// ever takes the efficiency, and the run names the row and the category.

#include <string>
#include <vector>

#include "database/ReferenceCheck.h"

namespace bw {

class ColumnClassMap;

namespace dao {
class Database;
}

// Whether a domain is one of the regulatory categories, judged by checkCategoryColumns.
bool isCategoryDomain(const std::string& domain);

// Adds the faults of the database's category columns (the schema file's name: "project", ...).
// Throws DaoException when a table cannot be read.
void checkCategoryColumns(const ColumnClassMap& classes, dao::Database& database, const std::string& name,
                          dao::Database* materials, std::vector<ReferenceFault>& faults);

}  // namespace bw
