#pragma once
// One change of an equipment state as an operation hands it over: the state's id and the
// value text it takes.

#include <string>
#include <utility>

namespace bw {

class CDataExchangeEqState {
 public:
  // The two middle texts are not used.
  CDataExchangeEqState(long eqStateID, std::string /*first*/, std::string /*second*/, std::string value)
      : id_(eqStateID), value_(std::move(value)) {}

  long getEqStateID() const { return id_; }
  std::string getEqStateValue() const { return value_; }

 private:
  long id_;
  std::string value_;
};

}  // namespace bw
