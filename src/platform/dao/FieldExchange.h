#pragma once
// Binding of a recordset's members to its columns and parameters. A recordset's
// DoFieldExchange calls one DFX_ function per member: first the columns, by their
// bracketed names ("[OperationID]"), then, after SetFieldType(FieldExchange::param), the
// parameters by their names as the SQL writes them after the colon ("OPID" for :OPID).
//
// Column types: DFX_Long (long), DFX_Double (double), DFX_Text (std::string, UTF-8, at most
// maxLength characters when written), DFX_Bool (bool), DFX_Short (short, 16 bits),
// DFX_DateTime (DateTime). A null column reads as 0, 0.0, "", false or a Null DateTime.

#include <string>
#include <string_view>
#include <vector>

#include "platform/dao/DateTime.h"

namespace bw::dao {

enum class ColumnType { Long, Double, Text, Bool, Short, DateTime };

struct FieldBinding {
  std::string name;  // without brackets
  ColumnType type;
  void* member;
  int maxLength;     // texts only
  int column = -1;   // index in the result, set when the recordset opens
};

class FieldExchange {
 public:
  enum FieldType { outputColumn, param };

  void SetFieldType(FieldType type) { kind_ = type; }
  // Records one binding; the DFX_ functions call it.
  void bind(std::string_view name, ColumnType type, void* member, int maxLength = 0);

  const std::vector<FieldBinding>& columns() const { return columns_; }
  const std::vector<FieldBinding>& params() const { return params_; }
  // Moves the bindings out (the recordset takes them when it opens).
  void takeBindings(std::vector<FieldBinding>& columns, std::vector<FieldBinding>& params) {
    columns = std::move(columns_);
    params = std::move(params_);
  }

 private:
  FieldType kind_ = outputColumn;
  std::vector<FieldBinding> columns_;
  std::vector<FieldBinding> params_;
};

inline constexpr int kDefaultTextLength = 255;

void DFX_Long(FieldExchange& fx, std::string_view name, long& value);
void DFX_Double(FieldExchange& fx, std::string_view name, double& value);
void DFX_Text(FieldExchange& fx, std::string_view name, std::string& value, int maxLength = kDefaultTextLength);
void DFX_Bool(FieldExchange& fx, std::string_view name, bool& value);
void DFX_Short(FieldExchange& fx, std::string_view name, short& value);
void DFX_DateTime(FieldExchange& fx, std::string_view name, DateTime& value);

}  // namespace bw::dao
