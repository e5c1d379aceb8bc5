#pragma once
// What the two material recordsets share: their own connection to the materials database,
// the databank name of the last OpenSet, the "opened on its own" flag, and the null
// conventions of their accessors (a null double reads 1e35, a null long -999999999, a null
// text ""; writing one of those values stores a null).

#include <memory>
#include <string>

#include "database/EngineRecordset.h"
#include "properties/MaterialsConnection.h"

namespace bw {

class MaterialRecordset : public EngineRecordset {
 public:
  ~MaterialRecordset() override;

  // Closes the set when a singleton of the class exists or it was opened on its own; the
  // connection stays.
  void CloseSet() override;
  // The path the connection was last made for ("" before the first OpenSet).
  const std::string& getDatabasePath() const { return connection_.path(); }
  const std::string& getDatabank() const { return databank_; }
  // Closes the set and its connection.
  void closeConnection() { connection_.close(*this); }

 protected:
  MaterialRecordset() = default;
  // Whether a singleton of the derived class exists now.
  virtual bool singletonExists() const = 0;

  // Steps 1 to 3 of every OpenSet: keeps the databank, notes a set opened on its own, and
  // answers the path to use (the project's materials database for "").
  std::string beginOpen(const std::string& path, const std::string& databank);
  // Puts the set on `path` (a new connection unless the kept one is open on it).
  bool connect(const std::string& path) { return connection_.connect(*this, path); }
  MaterialDatabank databank() const { return materialDatabankOf(databank_); }

  double doubleOf(const double& member) const;
  long longOf(const long& member) const;
  std::string textOf(const std::string& member) const;
  void setDouble(double& member, double value);
  void setLong(long& member, long value);
  void setText(std::string& member, const std::string& value);

 private:
  MaterialsConnection connection_;
  std::string databank_;
  bool openedOnItsOwn_ = false;
};

// The process-wide set of a material recordset class: created by the first instance(),
// closed with its connection and deleted by destroy().
template <class Set>
class MaterialSingleton {
 public:
  static Set* instance() {
    if (!holder()) holder() = std::make_unique<Set>();
    return holder().get();
  }
  static void destroy() {
    if (!holder()) return;
    holder()->CloseSet();
    holder()->closeConnection();
    holder().reset();
  }
  static bool exists() { return holder() != nullptr; }

 private:
  static std::unique_ptr<Set>& holder() {
    static std::unique_ptr<Set> set;
    return set;
  }
};

}  // namespace bw
