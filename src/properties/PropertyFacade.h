#pragma once
// What every property facade does alike. A facade looks to its caller like a recordset over
// the materials database: OpenSet loads one record per listed material, the navigation calls
// move through them, the public value members show the current record, and AddNew, Edit,
// Update, Delete and SetFieldNull write back. Underneath, each value is one row of the
// property table (PropertyFields.h).
//
// A facade derives from PropertyFacade<Facade, Record, Values>, where Values holds its public
// value members (their defaults the not-given markers) and Record (a Values with MaterialID)
// has the record operations readFromDatabase, writeToDatabase, deleteFromDatabase and
// applyDefaults. The facade may shadow these hooks:
//   copyExtrasFrom(const Record&)  what setCurrent copies beyond the values and MaterialID
//   copyExtrasTo(Record&)          what Update copies beyond them
//   clearExtras()                  what ClearLocalValues clears beyond the values
//
// One process-wide instance per facade, from the first Instance to Destroy; no locks.

#include <memory>
#include <new>
#include <string>
#include <vector>

#include "foundation/Array.h"
#include "platform/dao/Database.h"
#include "properties/CMaterialCommonSet.h"
#include "properties/CMaterialPropertySet.h"
#include "properties/PropertyFields.h"

namespace bw {

template <class Facade, class Record, class Values>
class PropertyFacade : public Values {
 public:
  // The loaded records, the current one's index and the edit mode ("", "AddNew", "Edit").
  Array<Record> records;
  long currentIndex = 0;
  std::string editMode;

  // The one instance (created on the first call; the argument is not used). Null only when it
  // could not be allocated.
  static Facade* Instance(dao::Database* = nullptr) {
    if (!_instance) _instance.reset(new (std::nothrow) Facade());
    return _instance.get();
  }
  // Deletes the instance, then the two material recordsets.
  static void Destroy() {
    _instance.reset();
    CMaterialCommonSet::Destroy();
    CMaterialPropertySet::Destroy();
  }
  static inline std::unique_ptr<Facade> _instance;

  // Loads the materials that the databank's master query lists for `materialID` (-1: all) from
  // the database at `databasePath` ("" for the project's materials database): true when it
  // listed one or more and each was read.
  bool OpenSet(long materialID, const std::string& databasePath, const std::string& databank) {
    return load(materialID, databasePath, databank,
                [&](Record& record, long id) { return record.readFromDatabase(id, databasePath, databank); });
  }

  void MoveFirst() {
    currentIndex = 0;
    setCurrent();
  }
  // Past the last record the values are cleared and the index stays at the count.
  void MoveNext() {
    if (currentIndex < records.getCount()) ++currentIndex;
    if (currentIndex < records.getCount())
      setCurrent();
    else
      ClearLocalValues();
  }
  bool IsBOF() const { return currentIndex == 0; }
  bool IsEOF() const { return currentIndex >= records.getCount(); }

  // The current record's values into the public members; nothing without a current record.
  void setCurrent() {
    if (currentIndex < 0 || currentIndex >= records.getCount()) return;
    const Record& record = records[static_cast<int>(currentIndex)];
    values() = static_cast<const Values&>(record);
    self().MaterialID = record.MaterialID;
    self().copyExtrasFrom(record);
  }
  void ClearLocalValues() {
    values() = Values();
    self().clearExtras();
  }
  // Empties the list; the public values stay.
  void CloseSet() {
    records.removeAll();
    currentIndex = 0;
  }

  void AddNew() {
    editMode = "AddNew";
    ClearLocalValues();
  }
  void Edit() { editMode = "Edit"; }
  // Writes the public values as the record at the current index (appended at the end) in one
  // transaction. A failure rolls the transaction back and reaches the caller as DaoException.
  void Update() {
    Record record;
    static_cast<Values&>(record) = values();
    record.MaterialID = self().MaterialID;
    self().copyExtrasTo(record);
    if (currentIndex < 0 || currentIndex > records.getCount()) currentIndex = records.getCount();
    if (currentIndex < records.getCount())
      records[static_cast<int>(currentIndex)] = record;
    else
      records.add(record);
    records[static_cast<int>(currentIndex)].writeToDatabase(editMode);
  }
  // Deletes the rows of the facade's MaterialID in one transaction; the list and the public
  // values stay. A failure reaches the caller as DaoException.
  void Delete() {
    Record record;
    record.deleteFromDatabase(self().MaterialID);
  }

  bool IsFieldNull(const double* member) const { return !member || *member == kPropertyNotGiven; }
  bool IsFieldNull(const std::string* member) const { return !member || member->empty(); }
  // With setNull, the member becomes not given and the row (MaterialID, propertyID) is deleted
  // at once, whatever the edit mode; the loaded record keeps its value.
  void SetFieldNull(double* member, int propertyID, bool setNull) {
    if (!setNull || !member) return;
    *member = kPropertyNotGiven;
    deleteMaterialPropertyRow(self().MaterialID, propertyID);
  }
  void SetFieldNull(std::string* member, int propertyID, bool setNull) {
    if (!setNull || !member) return;
    member->clear();
    deleteMaterialPropertyRow(self().MaterialID, propertyID);
  }

 protected:
  PropertyFacade() = default;
  ~PropertyFacade() = default;
  PropertyFacade(const PropertyFacade&) = default;
  PropertyFacade& operator=(const PropertyFacade&) = default;

  // The hooks' defaults: nothing beyond the values and MaterialID.
  void copyExtrasFrom(const Record&) {}
  void copyExtrasTo(Record&) const {}
  void clearExtras() {}

  // Loads one record per material that the master query lists for `materialID` (-1: all),
  // each read by `read` (record, id). False, with an empty list, when the query lists none or
  // a read fails; the public values then stay.
  template <class Read>
  bool load(long materialID, const std::string& path, const std::string& databank, Read&& read) {
    records.removeAll();
    currentIndex = 0;
    CMaterialCommonSet* common = CMaterialCommonSet::Instance();
    if (!common->OpenSet(materialID, path, databank) || common->IsEOF()) return false;
    std::vector<long> ids;
    const bool listed = guardDao([&] {
      for (common->MoveFirst(); !common->IsEOF(); common->MoveNext()) ids.push_back(common->getMaterialID());
    });
    bool complete = listed;
    for (std::size_t i = 0; complete && i < ids.size(); ++i) {
      Record record;
      complete = read(record, ids[i]);
      if (complete) records.add(record);
    }
    common->CloseSet();
    if (!complete) {
      records.removeAll();
      return false;
    }
    setCurrent();
    return true;
  }

  // Runs `apply` on every record, then shows the current one.
  template <class Apply>
  void convertRecords(Apply&& apply) {
    for (Record& record : records) apply(record);
    setCurrent();
  }

 private:
  Facade& self() { return static_cast<Facade&>(*this); }
  const Facade& self() const { return static_cast<const Facade&>(*this); }
  Values& values() { return *this; }
  const Values& values() const { return *this; }
};

}  // namespace bw
