#pragma once
// The rows a step reader reads, for a step of unit procedures in series, each a chain of
// operations (two unit procedures by default):
//   [Step] row `stepId` `name` (version `version`) in plant `plantId`, activity model
//     `activityModel`; unit procedure 10 "START", then 11, 12, ... named "UP1", "UP2", ...;
//   operation 1 "START" (in unit procedure 10) and operation operationId(k, j) of unit
//     procedure k (1-based) at position j, each of type `operationType`, numbered k.j;
//   chart: START -> UP1 -> UP2 -> ... (end) with labels "U1", "U2", ...; in unit procedure
//     k: START -> first -> ... -> last (end) with labels "T<k>_1", "T<k>_2", ...;
//   text recipe: each unit procedure followed by its operations, all visible.
// Plus an operation whose reads are logged and a scope that makes the factory build it.
// Header-only, so benchmarks use it too.

#include <memory>
#include <map>
#include <string>
#include <vector>

#include "engine/OperationFactory.h"
#include "support/ScriptedOperation.h"

namespace bw::test {

struct RecipeStepRows {
  static constexpr long kStartUnitProcedureId = 10;
  static constexpr long kStartOperationId = 1;

  long stepId = 1;
  std::string name = "S1";
  std::string version = "V1";
  long plantId = 1;
  long operationType = 4;
  // The START operation's type; 0: operationType.
  long startOperationType = kStartElementType;
  long activityModel = 1;
  bool cleaning = false;  // the row's CleaningFlag
  // The labels of each unit procedure's operations.
  std::vector<std::vector<std::string>> unitProcedures{{"Charge", "Heat"}, {"Filter"}};
  // The operation type of an operation by its label; any other label: operationType.
  std::map<std::string, long> typeOfLabel{};

  static long unitProcedureId(int k) { return kStartUnitProcedureId + k; }
  static long operationId(int k, int j) { return 1000L * k + j; }

  // The step database's rows.
  std::string sql() const {
    const std::string step = std::to_string(stepId);
    std::string out =
        "INSERT INTO Step (StepID, StepName, StepVersionName, PlantID, KeyInputIntermediateID, "
        "KeyOutputIntermediateID, ActivityCoefficientModel, BatchSizeBase, ReadDataTime, SimulationTime, "
        "CleaningFlag) VALUES (" +
        step + ", '" + name + "', '" + version + "', " + std::to_string(plantId) + ", -1, -1, " +
        std::to_string(activityModel) + ", 'Mixture', 2, 3, " + (cleaning ? "1" : "0") + ");\n";
    out += "INSERT INTO UnitProcedure (UnitProcedureID, StepID, UnitProcedureName, UPSequenceNumber) VALUES (" +
           std::to_string(kStartUnitProcedureId) + ", " + step + ", 'START', 0);\n";
    out += "INSERT INTO Operation (OperationID, UnitProcedureID, OperationTypeID, ModelTypeID, VantrelLabel, "
           "UnitProcedureSequenceNumber, OperationSequenceNumber) VALUES (1, " +
           std::to_string(kStartUnitProcedureId) + ", " +
           std::to_string(startOperationType) + ", 0, 'START', 0, 0);\n";
    long recipeLine = 0;
    const int count = static_cast<int>(unitProcedures.size());
    for (int k = 1; k <= count; ++k) {
      const std::string up = std::to_string(unitProcedureId(k));
      const std::string number = std::to_string(k);
      out += "INSERT INTO UnitProcedure (UnitProcedureID, StepID, UnitProcedureName, UPSequenceNumber) VALUES (" +
             up + ", " + step + ", 'UP" + number + "', " + number + ");\n";
      out += textRecipeLine(++recipeLine, unitProcedureId(k), "Unit Procedure", "UP" + number, k, 0);
      out += unitProcedureTransition(k, k == 1 ? kStartUnitProcedureId : unitProcedureId(k - 1), unitProcedureId(k));
      const std::vector<std::string>& labels = unitProcedures[static_cast<std::size_t>(k - 1)];
      long previous = kStartOperationId;
      for (int j = 1; j <= static_cast<int>(labels.size()); ++j) {
        const long id = operationId(k, j);
        const std::string& label = labels[static_cast<std::size_t>(j - 1)];
        out += "INSERT INTO Operation (OperationID, UnitProcedureID, OperationTypeID, ModelTypeID, VantrelLabel, "
               "UnitProcedureSequenceNumber, OperationSequenceNumber) VALUES (" +
               std::to_string(id) + ", " + up + ", " +
               std::to_string(typeOfLabel.count(label) ? typeOfLabel.at(label) : operationType) + ", 0, '" + label + "', " +
               number + ", " + std::to_string(j) + ");\n";
        out += textRecipeLine(++recipeLine, id, "Operation", label, k, j);
        out += operationTransition(k, j, previous, std::to_string(id));
        previous = id;
      }
      out += operationTransition(k, static_cast<int>(labels.size()) + 1, previous, "NULL");
    }
    out += unitProcedureTransition(count + 1, count == 0 ? kStartUnitProcedureId : unitProcedureId(count), 0);
    return out;
  }

  // The equipment database's row of the plant.
  std::string plantSql(const std::string& plantName = "Main Plant") const {
    return "INSERT INTO Plant (PlantID, PlantName, CalendarID) VALUES (" + std::to_string(plantId) + ", '" +
           plantName + "', 0);\n";
  }

 private:
  std::string textRecipeLine(long line, long id, const std::string& type, const std::string& label, int k,
                             int j) const {
    return "INSERT INTO TextRecipeRow (StepID, RecipeSequenceNumber, ID, Type, Label, UPNumber, OPNumber) VALUES (" +
           std::to_string(stepId) + ", " + std::to_string(line) + ", " + std::to_string(id) + ", '" + type + "', '" +
           label + "', " + std::to_string(k) + ", " + std::to_string(j) + ");\n";
  }
  // to 0: the chart's end.
  std::string unitProcedureTransition(int n, long from, long to) const {
    return "INSERT INTO UnitProcedureTransition (UnitProcedureTransitionID, StepID, FromUnitProcedureID, "
           "ToUnitProcedureID, TransitionType) VALUES ('U" +
           std::to_string(n) + "', " + std::to_string(stepId) + ", " + std::to_string(from) + ", " +
           (to == 0 ? std::string("NULL") : std::to_string(to)) + ", 'Series');\n";
  }
  std::string operationTransition(int k, int n, long from, const std::string& to) const {
    return "INSERT INTO OperationTransition (OperationTransitionID, UnitProcedureID, FromOperationID, "
           "ToOperationID, TransitionType) VALUES ('T" +
           std::to_string(k) + "_" + std::to_string(n) + "', " + std::to_string(unitProcedureId(k)) + ", " +
           std::to_string(from) + ", " + to + ", 'Series');\n";
  }
};

// A scripted operation that logs each read of its data as "<display name>".
class ReadLoggingOperation : public ScriptedOperation {
 public:
  ReadLoggingOperation(long id, const std::string& label, IUnitProcedure* unitProcedure)
      : ScriptedOperation(id, label, unitProcedure) {}
  void readData(dao::Database*) override {
    readLog().push_back(getName());
    setDataValid(true);
  }
  static std::vector<std::string>& readLog() {
    static std::vector<std::string> log;
    return log;
  }
  static std::unique_ptr<Operation> create(long id, const std::string& label, IUnitProcedure* owner) {
    return std::make_unique<ReadLoggingOperation>(id, label, owner);
  }
};

// The factory builds `create` for the type number while the scope lives; the read log
// starts empty.
class ScopedOperationCreator {
 public:
  explicit ScopedOperationCreator(long typeNumber, OperationCreator create = &ReadLoggingOperation::create)
      : typeNumber_(typeNumber) {
    setOperationCreator(typeNumber_, create, &previous_);
    ReadLoggingOperation::readLog().clear();
  }
  ~ScopedOperationCreator() { setOperationCreator(typeNumber_, previous_); }
  ScopedOperationCreator(const ScopedOperationCreator&) = delete;
  ScopedOperationCreator& operator=(const ScopedOperationCreator&) = delete;

 private:
  long typeNumber_;
  OperationCreator previous_ = nullptr;
};

}  // namespace bw::test
