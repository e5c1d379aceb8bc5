/*
 * Formats report lines and adds database rows for equipment units. The text functions leave the
 * alignment they set on the stream, so a caller that needs another one sets it again. Rows are
 * added through a callback that runs between AddNew and Update, and keepColumns is meant to be
 * called at the end of that callback.
 */
#include "equipment/ContinuousReports.h"

#include <cmath>
#include <iomanip>

#include "database/EngineRecordset.h"
#include "equipment/EquipmentUnit.h"
#include "foundation/TextDumpFields.h"
#include "foundation/TextHelpers.h"
#include "foundation/Utf16TextStream.h"
#include "platform/dao/Recordset.h"

namespace bw::continuous_reports {

void writeDescriptionHead(const EquipmentUnit& unit, Utf16TextStream& out, const std::string& uomType, double factor) {
  out << unit.getTag() << " (" << unit.getClassName() << ")"
      << "\r\n";
  if (unit.isReplaced()) {
    out << "\t" << unit.getCatalogEquipmentName() << "\r\n";
    out << "\t"
        << "Manufacturer: " << unit.getManufacturer() << "; "
        << "Serial Number: " << unit.getSerialNumber() << "; "
        << "Model Number: " << unit.getModelNumber() << "; "
        << "\r\n";
  }
  const std::string uom = getDisplayUnit(uomType);
  // The factor is applied to the converted capacity: 10 with a factor of 0.8 shows a maximum of 8
  // in the same unit.
  const double capacity = toDisplayUnits(uom, unit.getCapacity());
  out << "\t"
      << "Capacity: " << formatGeneral(capacity) << " " << uom << "; "
      << "Fill Factor: " << formatGeneral(factor) << "; "
      << "Maximum Capacity: " << formatGeneral(factor * capacity) << " " << uom << "\r\n";
  out << std::left;
}

void writeTableLine(Utf16TextStream& out, std::initializer_list<std::string> columns) {
  out << "\t" << std::left;
  int width = 18;
  for (const std::string& column : columns) {
    // A width holds for one output only, so it is set again before each column.
    out << std::setw(width) << column;
    width = 12;
  }
  out << "\r\n";
}

// A value of 3 with a capacity of 4 gives "75"; the test also keeps a zero capacity out of the
// division.
std::string percentText(double value, double capacity) {
  return capacity > 0.0 ? formatGeneral(value * 100.0 / capacity) : std::string("0");
}

void writeChartLine(Utf16TextStream& out, int row, double start, double end, const std::string& firstField,
                    const std::string& tag, const std::string& tail) {
  out << std::right << std::setw(4) << row << ", " << chartSeconds(start) << ",  " << chartSeconds(end) << ", "
      << "1"
      << ", " << chartQuoted(firstField) << ", " << chartQuoted(tag) << ", "
      << "\" \""
      << ", "
      << "\"Run\"" << tail << "\r\n";
}

bool addRow(dao::Recordset& set, const std::function<void()>& fill) {
  const bool written = guardDao([&] {
    set.AddNew();
    fill();
    set.Update();
  });
  // The cancel has its own guard, because it can fail as well, for example when AddNew was the
  // call that failed.
  if (!written) guardDao([&] { set.CancelUpdate(); });
  return written;
}

void keepColumns(dao::Recordset& set, std::initializer_list<void*> columns) {
  for (void* column : columns) set.SetFieldNull(column, false);
}

}  // namespace bw::continuous_reports
