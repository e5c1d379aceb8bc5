/*
 * Copies one parameter group of an operation into plain members, so that later readers need no
 * further lookups. Every read goes through the one shared CFieldDataSet: a lookup places it on a
 * row, and the value is copied out before the next lookup moves it. The constructor takes the
 * single fields and then calls readComponentLists for the lists that pair up by position;
 * readDefaultPhases is a separate call. Both list readers leave the shared set with an empty sort.
 */
#include "database/OperationComponentSpec.h"

#include <functional>

#include "database/FieldDataSet.h"
#include "database/MaterialReferences.h"
#include "database/ParallelLists.h"
#include "database/TextOptions.h"
#include "foundation/NumericHelpers.h"
#include "foundation/TextHelpers.h"
#include "foundation/neighbours.h"

namespace bw {

namespace {

// One lookup of a field type of the group. True when it could be made; the shared set is
// then on the first row (or at its end, with the missing values).
bool lookUp(CFieldDataSet* fields, long stepID, long groupID, long fieldTypeID) {
  return fields->OpenSet(static_cast<unsigned long>(stepID), groupID, fieldTypeID);
}

void readDouble(CFieldDataSet* fields, long stepID, long groupID, long fieldTypeID, double& member) {
  // A lookup that cannot be made leaves the member as it was; one that finds no row overwrites it
  // with the set's missing value.
  if (lookUp(fields, stepID, groupID, fieldTypeID)) member = fields->m_DoubleValue;
}

void readText(CFieldDataSet* fields, long stepID, long groupID, long fieldTypeID, std::string& member) {
  if (lookUp(fields, stepID, groupID, fieldTypeID)) member = fields->m_StringValue;
}

void readUnit(CFieldDataSet* fields, long stepID, long groupID, long fieldTypeID, std::string& member) {
  if (lookUp(fields, stepID, groupID, fieldTypeID)) member = fields->m_UOM;
}

// Calls `take` on each row of a list-valued field type, in the set's current order.
void forEachRow(CFieldDataSet* fields, long stepID, long groupID, long fieldTypeID, const std::function<void()>& take) {
  // The walk uses the shared set's own position, so `take` must not start another lookup on it.
  if (!lookUp(fields, stepID, groupID, fieldTypeID)) return;
  for (; !fields->IsEOF(); fields->MoveNext()) take();
}

}  // namespace

OperationComponentSpec::OperationComponentSpec(IOperation* operation, long stepID, long groupID) {
  CFieldDataSet* fields = CFieldDataSet::Instance();
  readText(fields, stepID, groupID, 100043, text100043_);
  readDouble(fields, stepID, groupID, 100049, value100049_);
  readDouble(fields, stepID, groupID, 100065, value100065_);
  readDouble(fields, stepID, groupID, 100048, moisturePercent_);
  readDouble(fields, stepID, groupID, 100228, value100228_);
  readDouble(fields, stepID, groupID, 100229, value100229_);
  readText(fields, stepID, groupID, 100231, text100231_);
  readText(fields, stepID, groupID, 100236, text100236_);
  readDouble(fields, stepID, groupID, 100007, value100007_);
  readDouble(fields, stepID, groupID, 100008, value100008_);
  readUnit(fields, stepID, groupID, 100182, unit100182_);
  readUnit(fields, stepID, groupID, 100178, unit100178_);
  readText(fields, stepID, groupID, 100265, text100265_);
  readText(fields, stepID, groupID, 100266, text100266_);
  // Value and unit come from a single lookup, so they belong to the same row.
  if (lookUp(fields, stepID, groupID, 100004)) {
    value100004_ = fields->m_DoubleValue;
    unit100004_ = fields->m_UOM;
  }
  readText(fields, stepID, groupID, 100234, text100234_);
  if (lookUp(fields, stepID, groupID, 100409)) flag100409_ = textoptions::flags().is(fields->m_StringValue, "Yes");
  readComponentLists(operation, stepID, groupID);
}

void OperationComponentSpec::readComponentLists(IOperation* operation, long stepID, long groupID) {
  CFieldDataSet* fields = CFieldDataSet::Instance();
  readText(fields, stepID, groupID, 100099, text100099_);

  // Starts as not given, so that a failed lookup counts like an absent field.
  double value100156 = kNotGiven;
  readDouble(fields, stepID, groupID, 100156, value100156);
  double value100407 = kNotGiven;
  readDouble(fields, stepID, groupID, 100407, value100407);
  // A stored 0 is no ratio to divide by: it counts as not given.
  const bool given100407 = value100407 != kNotGiven && value100407 != 0.0;
  // A 100407 of 4 gives 100 / 4 = 25. When it is 0 or not given, 100156 is taken unchanged, and
  // that may itself be not given.
  ratio100407_ = given100407 ? 100.0 / value100407 : value100156;

  // The components and their per-component lists line up by position.
  ParallelLists lists(fields, stepID, groupID);
  // The method may be called again for another group, so the components of the earlier read are
  // dropped first.
  components_.removeAll();
  // A faulty id is noted on the operation, if there is one, but its component is still added:
  // skipping it would shift every later component against the lists below.
  for (const long id : lists.ids(100041)) {
    // A row of the list that names no pure component would stand for none at all.
    if (const std::string fault = materialReferenceFault(id, MaterialKind::PureComponent, true);
        !fault.empty() && operation)
      operation->noteBadReference(100041, groupID, id, fault);
    components_.add(PureComponent(id));
  }
  valueList100047_ = lists.values(100047);
  valueList100235_ = lists.values(100235);
  valueList100085_ = lists.values(100085);
  valueList100154_ = lists.values(100154);
  textList100050_ = lists.texts(100050);
  textList100186_ = lists.texts(100186);
  textList100159_ = lists.texts(100159);
  // Comes after the last list is read, since the counts are compared with the components' own
  // list, 100041.
  lists.judge(100041);
  listGroupID_ = groupID;
  // The set is shared, so the sort must not carry over to its next reader.
  fields->setSort("");
}

void OperationComponentSpec::needListsOfComponents(std::initializer_list<long> fieldTypeIDs) const {
  // Pairs each list's field type with its present count. A field type that is not in this table is
  // passed over by the loop below.
  const struct {
    long fieldTypeID;
    int count;
  } counts[] = {{100047, valueList100047_.getCount()}, {100235, valueList100235_.getCount()},
                {100085, valueList100085_.getCount()}, {100154, valueList100154_.getCount()},
                {100050, textList100050_.getCount()},  {100186, textList100186_.getCount()},
                {100159, textList100159_.getCount()}};
  // Without components there is nothing to pair with, and group 0 means the lists were not read
  // from a group, as in a record filled through its setters.
  if (components_.isEmpty() || listGroupID_ == 0) return;
  for (const long fieldTypeID : fieldTypeIDs)
    for (const auto& [listed, count] : counts)
      if (listed == fieldTypeID) judgeListBeside(listGroupID_, fieldTypeID, count, 100041, components_.getCount(), true);
}

void OperationComponentSpec::readDefaultPhases(IOperation* /*operation*/, unsigned long stepID, long groupID) {
  CFieldDataSet* fields = CFieldDataSet::Instance();
  // Set before the lookups, so that the phases are added in the order of their index.
  fields->setSort("SubGroupIndex");
  const long step = static_cast<long>(stepID);
  textList100189_.removeAll();
  forEachRow(fields, step, groupID, 100189, [&] { textList100189_.add(fields->m_StringValue); });
  textList100188_.removeAll();
  forEachRow(fields, step, groupID, 100188, [&] { textList100188_.add(fields->m_StringValue); });
  fields->setSort("");
}

}  // namespace bw
