#pragma once
// The base of every calculation model and sub-model. An owner builds a model on its stack,
// fills it through setters, calls run once and copies out what the model left in these
// members: its contents states, streams, utilities, equipment services, numbered messages
// (texts and codes kept in step), the result table and its duration. Concrete models
// implement run, whose result is the model's status (0 when it completed).
//
// Contents states come in pairs: index 2k holds the contents before a step of the model,
// 2k+1 the contents after it. The result table holds one row per reported parameter:
// (description, basis "Default"/"Calculated"/"Defined", value in the user unit, unit text).
//
// Every run ends with the mass balance of the run (ConservationCheck.h), whoever called it:
// the unit pairs merged once, as the frame then stores them (StatePairs.h), each unit's before
// state what the unit held when the model started where the operation's frame knows it, else
// the first state the model gave the unit. A fault is error 10000900 of the model, naming the
// operation whose model step runs it, and goes to the conservation observer.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "equipment/Utility.h"
#include "foundation/Array.h"
#include "foundation/Contents.h"
#include "foundation/Stream.h"
#include "foundation/neighbours.h"
#include "operations/framework/EquipmentServiceSpec.h"
#include "operations/framework/StatePairs.h"

namespace bw {

class BatchOperation;
class EquipmentUnit;
class Operation;

class Model {
 public:
  // Empty lists; the run's defaults set and display unit set; duration 1e35 (not
  // computed); batch 1; no operation; calculation case 0.
  Model();
  virtual ~Model() = default;

  // The model's calculation, then the check of its mass balance; the calculation's status.
  int run();
  // The balance of the run, once: run does it; an owner that never ran the model asks for it
  // and is named by its faults where the model has no operation.
  void checkConservation(const Operation* owner = nullptr);
  bool isConservationChecked() const { return conservationChecked_; }
  // The states the balance took, one (before, after) pair per unit: what the operation
  // stores. Empty until the balance is checked.
  const Array<Contents>& getBalancedStates() const { return balancedStates_; }

  // Tests only: called with each model's results just before their balance is checked, so
  // that a test can put a fault into them. No host sets one. Answers the probe it replaces.
  using ResultsProbe = std::function<void(Model&)>;
  static ResultsProbe setResultsProbe(ResultsProbe probe);

  void setOperation(BatchOperation* operation) { operation_ = operation; }
  BatchOperation* getOperation() const { return operation_; }
  void setBatchNumber(int batch) { batchNumber_ = batch; }
  // The variant a sub-model computes (20 short-cut, 33 and 36 jacket or coil, 35 external
  // exchanger, 6 in-line exchanger, ...).
  void setCalculationCase(int calculationCase) { calculationCase_ = calculationCase; }
  // s; 1e35 until the model computed it.
  double getDuration() const { return duration_; }

  // The member lists themselves, for the owner to read or fill.
  Array<Contents>* getContentsStates() { return &contentsStates_; }
  Array<Stream>* getStreams() { return &streams_; }
  Array<Utility>* getUtilities() { return &utilities_; }
  Array<EquipmentServiceSpec>* getEquipmentServices() { return &equipmentServices_; }
  Array<std::string>* getMessages() { return &messages_; }
  Array<long>* getMessageCodes() { return &messageCodes_; }
  Array<std::string>* getResultDescriptions() { return &resultDescriptions_; }
  Array<std::string>* getResultBases() { return &resultBases_; }
  Array<std::string>* getResultUnits() { return &resultUnits_; }
  Array<double>* getResultValues() { return &resultValues_; }
  Array<std::string>* getResultRemarks() { return &resultRemarks_; }
  const Array<Contents>* getContentsStates() const { return &contentsStates_; }
  const Array<Stream>* getStreams() const { return &streams_; }
  const Array<Utility>* getUtilities() const { return &utilities_; }
  const Array<EquipmentServiceSpec>* getEquipmentServices() const { return &equipmentServices_; }
  const Array<std::string>* getMessages() const { return &messages_; }
  const Array<long>* getMessageCodes() const { return &messageCodes_; }
  const Array<std::string>* getResultDescriptions() const { return &resultDescriptions_; }
  const Array<std::string>* getResultBases() const { return &resultBases_; }
  const Array<std::string>* getResultUnits() const { return &resultUnits_; }
  const Array<double>* getResultValues() const { return &resultValues_; }
  const Array<std::string>* getResultRemarks() const { return &resultRemarks_; }

  // Appends the text of message `code` with its arguments (formatErrorMessage) and the code;
  // pass empty texts for the arguments the message does not take.
  void addMessage(long code, const std::string& a1 = {}, const std::string& a2 = {}, const std::string& a3 = {},
                  const std::string& a4 = {});
  // A 'Default' message for a value not given: its text names the field it stands in for
  // (BatchOperation::describeField) through the model's operation, else the operation whose
  // model step runs it; group index -1 where the operation holds one group of the type. A
  // default for a unit's own data (its geometry) names the unit and the property instead.
  struct DefaultField {
    long groupTypeID = 0;
    std::vector<long> fieldTypeIDs;
    long groupIndex = -1;
    long groupID = -999999999;  // the group itself, where the model was told it
    const IEquipmentUnit* unit = nullptr;
    std::string property;
  };
  static DefaultField unitField(const IEquipmentUnit* unit, const std::string& property) {
    DefaultField field;
    field.unit = unit;
    field.property = property;
    return field;
  }
  void addDefaultMessage(const DefaultField& field, long code, const std::string& a1 = {},
                         const std::string& a2 = {}, const std::string& a3 = {}, const std::string& a4 = {});
  // A unit's own figure (internal units): the unit's property, else operation default
  // `defaultID` standing in, shown with `unitText` as a Default naming the unit and the property,
  // recorded by message `code` among the model's messages (with 0, by the read itself). With
  // no unit, the default without a word (the caller tells what it assumed).
  double readUnitFigure(const EquipmentUnit* unit, std::string_view property, long defaultID,
                        std::string_view unitText, long code);
  // Its text, for a model that keeps its messages elsewhere first.
  std::string defaultMessageText(const DefaultField& field, long code, const std::string& a1 = {},
                                 const std::string& a2 = {}, const std::string& a3 = {},
                                 const std::string& a4 = {}) const;
  void clearMessages();

  // A row in the display unit of the quantity type ("Time", "Temperature", ...), converted
  // from internal units; the molecular weight (kg/kmol) and molar density (kmol/m3) serve
  // mole and volume bases (0 where none applies). 1e35 is stored as 0; a type the unit set
  // lacks keeps the internal value with an empty unit text.
  void addResult(const std::string& description, const std::string& basis, const std::string& quantityType,
                 double value, double molecularWeight, double molarDensity);
  // A row as given, without conversion (percentages).
  void addResultRow(const std::string& description, const std::string& basis, double value,
                    const std::string& unitText);
  void appendResultRows(const Array<std::string>& descriptions, const Array<std::string>& bases,
                        const Array<double>& values, const Array<std::string>& unitTexts);
  // The sub-model's result rows, then its messages (remarks stay behind).
  void appendResults(const Model& sub);

  // A unit in which the run let reactions turn components into others: its mass balance
  // holds in total mass only.
  void markReacting(const IEquipmentUnit* unit);
  const std::vector<const IEquipmentUnit*>& getReactingUnits() const { return reactingUnits_; }

  // The first and last state index of the pairs to work on; false when there are none.
  // Mode 1: the first pair; 2: the pairs after the first (none with fewer than four
  // states); 3: the pair whose before state the unit holds; any other: every pair.
  bool selectStatePairs(int* first, int* last, int mode, EquipmentUnit* unit) const;
  // The index of the first before state (0, 2, 4, ...) held by the unit; -1 when none.
  int findStateOfUnit(EquipmentUnit* unit) const;
  // With the flash switch on: flashes each selected after state over the time since its
  // before state at the pressure (Pa), keeping vent streams above 1e-9 kmol; a flash that
  // did not converge adds 10000194, one that found no pressure 10000195.
  void equilibrateStates(int mode, double pressure, EquipmentUnit* unit);
  // Equilibrates (every pair of the mode, no unit), then vents each selected after state
  // to the pressure (0: the unit's own) over the time since its before state, with the
  // measured properties applied first; keeps streams above 1e-9 kmol. Answers the last
  // before-state index walked, -1 when none. With every pair selected, a unit's pairs are
  // first merged into one (StatePairs.h), so that its gas vents once.
  int createVentStreams(int mode, double pressure, EquipmentUnit* unit);
  // The operation's measured density, viscosity and heat capacity of the holding unit,
  // each 0 replaced by the contents' own measured value; nothing without an operation or
  // a holding unit.
  void applyMeasuredProperties(Contents& contents) const;
  // The same for every after state.
  void applyMeasuredPropertiesToStates();

 protected:
  // The model's own calculation; its result is the model's status (0 when it completed).
  virtual int runCalculation() = 0;
  // An entry of a model other than run (a variant by model type) runs its calculation
  // through this: the balance is checked where the outermost entry ends.
  int runChecked(const std::function<int()>& calculation);
  // The model's pairs are (whole, part taken from it: a cake, a layer, a portion), not what
  // a unit held before and after: no part may hold more of a component than its whole.
  void markStatesAsPortions() { statesArePortions_ = true; }
  // States that only the balance takes, beside the model's own, and that are never stored: the
  // before and after of a unit whose results keep no states. None here.
  virtual Array<Contents> getBalanceOnlyStates() const { return {}; }

  // The before and after states of a batch unit (not an inventory location) that receives
  // (sign +1) or gives (-1) the stream: what it holds now, over the stream's interval. Nothing
  // for another unit; answers whether it recorded them.
  bool recordStreamAtUnit(IEquipmentUnit* unit, const Stream& stream, int sign);
  // A batch unit that the run's streams reach and none leaves (a vessel named to take an
  // exhaust) holds what they brought: its states over each. Nothing for a unit a stream
  // leaves, whose contents the run does not track (a gas supply), or one with states.
  void keepWhatUnitReceives(IEquipmentUnit* unit);

  // The value of an operation default in internal units; 0 without a defaults set.
  double getDefault(long defaultID) const;
  // The run's display unit of a UOM type; empty without a unit set.
  std::string getUnitString(const std::string& uomType) const;

  ICOperationDefaultsSet* defaults_;  // not owned
  ICUOMDefaultsSet* unitSet_;         // not owned
  Array<Contents> contentsStates_;
  Array<Stream> streams_;
  Array<Utility> utilities_;
  Array<EquipmentServiceSpec> equipmentServices_;
  double duration_ = 1e35;
  int batchNumber_ = 1;
  BatchOperation* operation_ = nullptr;  // not owned
  int calculationCase_ = 0;
  Array<std::string> messages_;
  Array<long> messageCodes_;
  Array<std::string> resultDescriptions_;
  Array<std::string> resultBases_;
  Array<std::string> resultUnits_;
  Array<double> resultValues_;
  Array<std::string> resultRemarks_;
  std::vector<const IEquipmentUnit*> reactingUnits_;

 private:
  int runDepth_ = 0;
  bool statesArePortions_ = false;
  bool conservationChecked_ = false;
  Array<Contents> balancedStates_;
  // Whether the operation's frame gives this run its units' starting contents.
  bool framed_ = false;
  // Whether the operation stores this run's states: the frame's model, or one its owner
  // checks before storing. Only then must a unit its streams reach hold them itself; a
  // sub-model's owner records them.
  bool storesItsStates(const Operation* owner) const;
  // Keeps a vent stream above 1e-9 kmol; a smaller one is not kept and its gas goes back
  // into `after`, so that no gas leaves without a stream.
  void keepVent(const Stream& vent, Contents& after);
  // Calls visit(before, after) for each selected pair (i - 1, i) with a partner; the last
  // before index walked, -1 when none.
  template <class Visit>
  int forEachPair(int first, int last, Visit&& visit);
};

}  // namespace bw
