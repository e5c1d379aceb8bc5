#pragma once
// The value of one variable of an equipment state as an operation hands it over: a text,
// a number in internal units (1e35 when none), its unit text and a whole number (-1 when
// none).

#include <string>
#include <utility>

namespace bw {

class CDataExchangeVariableValues {
 public:
  CDataExchangeVariableValues(long variableID, std::string stringValue, double doubleValue, std::string uom,
                              long longValue)
      : id_(variableID),
        stringValue_(std::move(stringValue)),
        doubleValue_(doubleValue),
        uom_(std::move(uom)),
        longValue_(longValue) {}

  void setValues(std::string stringValue, double doubleValue, std::string uom, long longValue) {
    stringValue_ = std::move(stringValue);
    doubleValue_ = doubleValue;
    uom_ = std::move(uom);
    longValue_ = longValue;
  }

  long getVariableID() const { return id_; }
  std::string getStringValue() const { return stringValue_; }
  double getDoubleValue() const { return doubleValue_; }
  std::string getUOM() const { return uom_; }
  long getLongValue() const { return longValue_; }

 private:
  long id_;
  std::string stringValue_;
  double doubleValue_;
  std::string uom_;
  long longValue_;
};

}  // namespace bw
