#pragma once
// Report pieces that the continuous unit and the buffer tank write alike: the head of the
// equipment description, its three-line table header, a schedule chart line and a
// percent of a capacity. Values are shown in the run's display units.

#include <functional>
#include <initializer_list>
#include <string>

namespace bw {

class EquipmentUnit;
class Utf16TextStream;
namespace dao {
class Recordset;
}

namespace continuous_reports {

// Tag and class, the replacement texts of a replaced unit, and the capacity line: the unit's
// capacity in the display unit of `uomType`, the factor, and factor x capacity. Leaves the
// stream left-aligned.
void writeDescriptionHead(const EquipmentUnit& unit, Utf16TextStream& out, const std::string& uomType, double factor);
// One line of the description table: a first column of 18 characters, the others of 12.
void writeTableLine(Utf16TextStream& out, std::initializer_list<std::string> columns);
// value x 100 / capacity as "%g"; "0" for a capacity that is not positive.
std::string percentText(double value, double capacity);
// A line of the schedule chart: row, interval start and end truncated to whole seconds,
// the four quoted fields and the tail, which ends the line.
void writeChartLine(Utf16TextStream& out, int row, double start, double end, const std::string& firstField,
                    const std::string& tag, const std::string& tail);

// AddNew, `fill`, Update: true; on a failure, shown once, the new row is dropped: false.
bool addRow(dao::Recordset& set, const std::function<void()>& fill);
// Inside AddNew, after SetFieldNull(nullptr) and the assignments: these columns are written
// from their members even where a member holds its empty value (0 or ""); the others stay
// NULL.
void keepColumns(dao::Recordset& set, std::initializer_list<void*> columns);

}  // namespace continuous_reports
}  // namespace bw
