/*
 * Collects a recordset's bindings: each DFX_ function pairs its member's address with the matching
 * column type, and bind files it under columns or parameters, whichever SetFieldType chose last.
 */
#include "platform/dao/FieldExchange.h"

#include "platform/dao/Statement.h"

namespace bw::dao {

void FieldExchange::bind(std::string_view name, ColumnType type, void* member, int maxLength) {
  // Only the member's address is kept, so the member must outlive the binding and stay in place.
  FieldBinding binding{stripBrackets(name), type, member, maxLength};
  (kind_ == param ? params_ : columns_).push_back(std::move(binding));
}

void DFX_Long(FieldExchange& fx, std::string_view name, long& value) { fx.bind(name, ColumnType::Long, &value); }
void DFX_Double(FieldExchange& fx, std::string_view name, double& value) { fx.bind(name, ColumnType::Double, &value); }
void DFX_Text(FieldExchange& fx, std::string_view name, std::string& value, int maxLength) {
  fx.bind(name, ColumnType::Text, &value, maxLength);
}
void DFX_Bool(FieldExchange& fx, std::string_view name, bool& value) { fx.bind(name, ColumnType::Bool, &value); }
void DFX_Short(FieldExchange& fx, std::string_view name, short& value) { fx.bind(name, ColumnType::Short, &value); }
void DFX_DateTime(FieldExchange& fx, std::string_view name, DateTime& value) {
  fx.bind(name, ColumnType::DateTime, &value);
}

}  // namespace bw::dao
