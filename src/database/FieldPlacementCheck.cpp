#include "database/FieldPlacementCheck.h"

#include <exception>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "database/CheckRows.h"
#include "database/OperationFields.h"
#include "database/TextOptions.h"
#include "foundation/TextHelpers.h"
#include "platform/dao/DaoException.h"
#include "platform/dao/Database.h"

namespace bw {

namespace {

bool whole(const dao::Value& cell) { return cell.type() == dao::Value::Type::Integer; }

long idOf(const dao::Value& cell) { return static_cast<long>(cell.asInteger()); }

std::string listed(const std::vector<long>& ids) {
  std::string text;
  for (std::size_t i = 0; i < ids.size(); ++i)
    text += (i == 0 ? "" : i + 1 == ids.size() ? " or " : ", ") + std::to_string(ids[i]);
  return text;
}

// A text the operation compares: one of its field's options, as its reader compares them. An
// empty or blank text is not given, the record of operation fields' to judge.
void judgeText(const dao::Statement& row, long operation, long field, std::vector<ReferenceFault>& faults) {
  const dao::Value text = row.column(6);
  if (text.type() != dao::Value::Type::Text) return;
  const TextOptions* options = fieldTextOptions(operation, field, row.column(3).asInteger());
  if (!options || options->holds(text.text()) || trim(text.text()).empty()) return;
  faults.push_back({"step",
                    "TblFieldData.StringValue of the row FieldID " + row.column(0).asText() + " (field " +
                        std::to_string(field) + " of group " + row.column(2).asText() + " of operation " +
                        row.column(5).asText() + ")",
                    "\"" + text.text() + "\"",
                    std::string("which is not one of the ") + options->noun() + " the operation takes: " +
                        options->shown(),
                    true, {}, {}, {}, {}});
}

// The field types whose text names a stream of the step by its label (a charge's reference, a
// still's or extractor's named stream), and the field type that gives a stream its label.
constexpr long kStreamLabel = 100033;
constexpr long kStreamLabelReferences[] = {100166, 100265};

bool namesStreamByLabel(long field) {
  for (long reference : kStreamLabelReferences)
    if (reference == field) return true;
  return false;
}

// A text that names a stream names one the step's data label, as its reader compares labels
// (in any case): a text that names none would be taken as no reference, in silence. Not judged
// where the operation uses the field nowhere.
void judgeStreamReference(const dao::Statement& row, long field, const OperationFieldEntry& entry,
                          const std::vector<std::string>& labels, std::vector<ReferenceFault>& faults) {
  const dao::Value text = row.column(6);
  if (!namesStreamByLabel(field) || entry.meaningValue == "any" || text.type() != dao::Value::Type::Text ||
      trim(text.text()).empty())
    return;
  for (const std::string& label : labels)
    if (equalsIgnoreCase(label, text.text())) return;
  faults.push_back({"step",
                    "TblFieldData.StringValue of the row FieldID " + row.column(0).asText() + " (field " +
                        std::to_string(field) + " of group " + row.column(2).asText() + " of operation " +
                        row.column(5).asText() + ")",
                    "\"" + text.text() + "\"",
                    "which names no stream of the step: no stream label (field " + std::to_string(kStreamLabel) +
                        ") of the step is that text",
                    true, {}, {}, {}, {}});
}

struct OperationRow {
  long id;
  long type;
  std::string label;
};

std::string named(const OperationRow& operation) {
  return operation.label + " (" + std::to_string(operation.id) + ", type " + std::to_string(operation.type) + ")";
}

// The group types an operation reads beside its record's: the map's group types of no
// operation type in particular (a time offset, auxiliary units, emission paths), and, of the
// operation's own type, a range ('a..b': a reader that takes whatever groups it is given).
// As (scope, low, high).
std::vector<std::tuple<std::string, long, long>> mapGroupTypes(dao::Database& step) {
  std::vector<std::tuple<std::string, long, long>> ranges;
  // A step without the map is the map check's to name.
  try {
    forEachCheckRow(step, "SELECT Members, Scope FROM ColumnDomain WHERE Domain = 'GroupType'", {},
                    [&](const dao::Statement& row) {
                      if (row.column(0).type() != dao::Value::Type::Text) return;
                      const std::string scope = row.column(1).isNull() ? std::string() : trim(row.column(1).asText());
                      const std::string members = row.column(0).text() + ",";
                      for (std::size_t at = 0, comma; (comma = members.find(',', at)) != std::string::npos;
                           at = comma + 1) {
                        const std::string member = trim(members.substr(at, comma - at));
                        const std::size_t dots = member.find("..");
                        if (!scope.empty() && dots == std::string::npos) continue;
                        try {
                          const long low = std::stol(member.substr(0, dots));
                          ranges.emplace_back(scope, low,
                                              dots == std::string::npos ? low : std::stol(member.substr(dots + 2)));
                        } catch (const std::exception&) {
                          // A member that is no number is the map check's to name.
                        }
                      }
                    });
  } catch (const dao::DaoException&) {
    return {};
  }
  return ranges;
}

// A group of a type its operation's type never reads (one moved to another operation) would
// go unread, and its first operation would run without it: an error naming the group, its
// type, the operation that holds it and the operations of the step that read the type.
void judgeGroupOwners(dao::Database& step, const OperationFields& record, std::vector<ReferenceFault>& faults) {
  const std::vector<std::tuple<std::string, long, long>> mapped = mapGroupTypes(step);
  const auto readByMap = [&](long operationType, long groupType) {
    for (const auto& [scope, low, high] : mapped)
      if ((scope.empty() || scope == std::to_string(operationType)) && groupType >= low && groupType <= high)
        return true;
    return false;
  };
  std::vector<OperationRow> operations;
  forEachCheckRow(step, "SELECT OperationID, OperationTypeID, VantrelLabel FROM Operation ORDER BY OperationID", {},
                  [&](const dao::Statement& row) {
                    if (!whole(row.column(0)) || !whole(row.column(1))) return;
                    operations.push_back({idOf(row.column(0)), idOf(row.column(1)),
                                          row.column(2).isNull() ? std::string() : row.column(2).asText()});
                  });
  forEachCheckRow(
      step,
      "SELECT g.GroupID, g.GroupTypeID, o.OperationID FROM TblGroupData AS g "
      "JOIN Operation AS o ON o.OperationID = g.OperationID ORDER BY g.GroupID",
      {}, [&](const dao::Statement& row) {
        if (!whole(row.column(1)) || !whole(row.column(2))) return;
        const long groupType = idOf(row.column(1)), operationID = idOf(row.column(2));
        const OperationRow* owner = nullptr;
        for (const OperationRow& operation : operations)
          if (operation.id == operationID) owner = &operation;
        // An operation type the record does not know is the record check's to name.
        if (!owner || !record.knowsOperationType(owner->type) || record.holdsGroupType(owner->type, groupType) ||
            readByMap(owner->type, groupType))
          return;
        std::string readers;
        for (const OperationRow& operation : operations)
          if (operation.id != owner->id && record.knowsOperationType(operation.type) &&
              record.holdsGroupType(operation.type, groupType))
            readers += (readers.empty() ? "" : ", ") + named(operation);
        faults.push_back({"step", "TblGroupData.OperationID of the row GroupID " + row.column(0).asText(),
                          std::to_string(operationID),
                          "which names the operation " + named(*owner) + ", whose type reads no group of type " +
                              std::to_string(groupType) + ": the group's rows would go unread" +
                              (readers.empty() ? std::string(", and no operation of the step reads the type")
                                               : "; the step's operations that read the type: " + readers),
                          true, {}, {}, {}, {}});
      });
}

}  // namespace

std::vector<ReferenceFault> checkFieldPlacement(dao::Database& step) {
  std::vector<ReferenceFault> faults;
  const OperationFields* record = OperationFields::of(&step);
  if (!record) return faults;
  try {
    // A group of no type is one no reader looks for: its rows would go unread.
    forEachCheckRow(step,
                    "SELECT g.GroupID, g.GroupTypeID FROM TblGroupData AS g "
                    "WHERE g.GroupTypeID IS NULL OR trim(g.GroupTypeID) = '' ORDER BY g.GroupID",
                    {}, [&](const dao::Statement& row) {
                      faults.push_back({"step", "TblGroupData.GroupTypeID of the row GroupID " + row.column(0).asText(),
                                        row.column(1).isNull() ? "NULL" : "'" + row.column(1).asText() + "'",
                                        "which names no group type: no reader reads the group's rows", true, {}, {}, {}, {}});
                    });
    judgeGroupOwners(step, *record, faults);
    std::vector<std::string> labels;
    forEachCheckRow(step, "SELECT StringValue FROM TblFieldData WHERE FieldTypeID = ? AND typeof(StringValue) = 'text'",
                    {dao::Value(kStreamLabel)}, [&](const dao::Statement& row) { labels.push_back(row.column(0).text()); });
    forEachCheckRow(step,
                    "SELECT f.FieldID, f.FieldTypeID FROM TblFieldData AS f "
                    "WHERE f.FieldTypeID IS NULL OR trim(f.FieldTypeID) = '' ORDER BY f.FieldID",
                    {}, [&](const dao::Statement& row) {
                      faults.push_back({"step", "TblFieldData.FieldTypeID of the row FieldID " + row.column(0).asText(),
                                        row.column(1).isNull() ? "NULL" : "'" + row.column(1).asText() + "'",
                                        "which names no field type: no reader reads the row", true, {}, {}, {}, {}});
                    });
    forEachCheckRow(
        step,
        "SELECT f.FieldID, f.FieldTypeID, g.GroupID, g.GroupTypeID, o.OperationTypeID, o.OperationID, f.StringValue "
        "FROM TblFieldData AS f JOIN TblGroupData AS g ON g.GroupID = f.GroupID "
        "JOIN Operation AS o ON o.OperationID = g.OperationID ORDER BY f.FieldID",
        {}, [&](const dao::Statement& row) {
          const dao::Value fieldType = row.column(1), groupType = row.column(3), operationType = row.column(4);
          // Types not given or outside their domains are the column checks' to name.
          if (!whole(fieldType) || !whole(groupType) || !whole(operationType)) return;
          const long field = idOf(fieldType), group = idOf(groupType), operation = idOf(operationType);
          if (!record->knowsOperationType(operation) || !record->holdsGroupType(operation, group)) return;
          if (const OperationFieldEntry* entry = record->find(operation, group, field)) {
            judgeText(row, operation, field, faults);
            judgeStreamReference(row, field, *entry, labels, faults);
            return;
          }
          const std::vector<long> holding = record->groupTypesHolding(operation, field);
          const std::string of = "group " + row.column(2).asText() + " (type " + std::to_string(group) +
                                 ") of operation " + row.column(5).asText() + " (type " + std::to_string(operation) + ")";
          faults.push_back({"step", "TblFieldData.FieldTypeID of the row FieldID " + row.column(0).asText(),
                            std::to_string(field),
                            holding.empty() ? "which the operation's type never reads, in " + of
                                            : "which " + of + " does not hold: the operation reads it in a group of type " +
                                                  listed(holding),
                            true, {}, {}, {}, {}});
        });
  } catch (const dao::DaoException& e) {
    faults.push_back({"step", "TblFieldData", "", e.what(), true, {}, {}, {}, {}});
  }
  return faults;
}

}  // namespace bw
