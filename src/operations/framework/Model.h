#pragma once
// The base of every calculation model and sub-model. An owner builds a model on its stack,
// fills it through setters, calls run once and copies out what the model left in these
// members: the utilities it used, its duration and its numbered messages (texts and
// codes kept in step). Concrete models implement run, whose result is the model's status
// (0 when it completed).

#include <string>

#include "equipment/Utility.h"
#include "foundation/Array.h"
#include "foundation/neighbours.h"

namespace bw {

class Model {
 public:
  // Empty lists; the run's defaults set and display unit set; duration 1e35 (not
  // computed); calculation case 0.
  Model();
  virtual ~Model() = default;

  virtual int run() = 0;

  // The variant a sub-model computes (20 short-cut, 33 and 36 jacket or coil, 35 external
  // exchanger, 6 in-line exchanger, ...).
  void setCalculationCase(int calculationCase) { calculationCase_ = calculationCase; }
  // s; 1e35 until the model computed it.
  double getDuration() const { return duration_; }

  // The member lists themselves, for the owner to read or fill.
  Array<Utility>* getUtilities() { return &utilities_; }
  Array<std::string>* getMessages() { return &messages_; }
  Array<long>* getMessageCodes() { return &messageCodes_; }
  const Array<Utility>* getUtilities() const { return &utilities_; }
  const Array<std::string>* getMessages() const { return &messages_; }
  const Array<long>* getMessageCodes() const { return &messageCodes_; }

  // Appends the text of message `code` with its arguments (formatErrorMessage) and the code;
  // pass empty texts for the arguments the message does not take.
  void addMessage(long code, const std::string& a1 = {}, const std::string& a2 = {}, const std::string& a3 = {},
                  const std::string& a4 = {});
  void clearMessages();

 protected:
  // The value of an operation default in internal units; 0 without a defaults set.
  double getDefault(long defaultID) const;
  // The run's display unit of a UOM type; empty without a unit set.
  std::string getUnitString(const std::string& uomType) const;

  ICOperationDefaultsSet* defaults_;  // not owned
  ICUOMDefaultsSet* unitSet_;         // not owned
  Array<Utility> utilities_;
  double duration_ = 1e35;
  int calculationCase_ = 0;
  Array<std::string> messages_;
  Array<long> messageCodes_;
};

}  // namespace bw
