#pragma once
// One object of the spreadsheet program (the application, its workbooks, a workbook, its
// sheets, a sheet, a range) as its automation interface hands it out, and the value of a
// cell. The holder owns the object; releasing it releases the program's object.

#include <cstdint>
#include <string>
#include <variant>

namespace bw {

// A cell holds nothing, a text, an 8-byte real, or a 16- or 32-bit integer.
using SpreadsheetCell = std::variant<std::monostate, std::string, double, std::int16_t, std::int32_t>;

class SpreadsheetDispatch {
 public:
  virtual ~SpreadsheetDispatch() = default;
};

}  // namespace bw
