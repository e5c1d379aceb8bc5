#pragma once
// The component specification of an operation: one parameter group of type 200001, read
// once from the parameter store when the operation reads its data, so that its simulation
// reads this record instead of the database. Some operations also fill it through its
// setters and use it as a plain container.
//
// Values are in internal units, except 100004 and 100008, which stay in the user's unit
// (100004's unit is kept beside it). 1e35 marks a value that is not given. The lists are in
// SubGroupIndex order and line up by position: the components with the per-component
// value and text lists.

#include <initializer_list>
#include <string>

#include "foundation/Array.h"
#include "platform/material/PureComponent.h"

namespace bw {

class IOperation;

class OperationComponentSpec {
 public:
  // The empty record: texts "", numbers 1e35 (100049: 0), lists empty, flag false.
  OperationComponentSpec() = default;
  // Reads the group from the step's parameter store. A field type the group does not hold
  // reads as not given (1e35, "", an empty list); one that cannot be looked up keeps the
  // empty record's value.
  OperationComponentSpec(IOperation* operation, long stepID, long groupID);

  // The list reading of the constructor, on this or another group: 100099, the ratio
  // (100 / 100407, else 100156), the components (100041), the value lists 100047, 100235,
  // 100085, 100154 (1e35 read as 0) and the text lists 100050, 100186, 100159.
  // The lists line up by position: one that lost an entry, or holds another count than the
  // components, is refused while the operation reads its data (ParallelLists).
  void readComponentLists(IOperation* operation, long stepID, long groupID);
  // The lists the reader pairs with the components, each of which must then hold an entry for
  // every component: refused, naming the group and the field, while the data are read.
  void needListsOfComponents(std::initializer_list<long> fieldTypeIDs) const;
  // The default source (100188) and destination (100189) phases of the group.
  void readDefaultPhases(IOperation* operation, unsigned long stepID, long groupID);

  double getValue100004() const { return value100004_; }
  std::string getUnit100004() const { return unit100004_; }
  double getValue100007() const { return value100007_; }
  double getValue100008() const { return value100008_; }
  double getValue100049() const { return value100049_; }
  double getValue100049Alias() const { return value100049_; }
  double getValue100065() const { return value100065_; }
  double getValue100228() const { return value100228_; }
  double getValue100229() const { return value100229_; }
  double getMoisturePercent() const { return moisturePercent_; }
  double getRatio100407() const { return ratio100407_; }

  std::string getText100043() const { return text100043_; }
  std::string getText100099() const { return text100099_; }
  std::string getText100231() const { return text100231_; }
  std::string getText100234() const { return text100234_; }
  std::string getText100236() const { return text100236_; }
  std::string getText100265() const { return text100265_; }
  std::string getText100266() const { return text100266_; }
  std::string getUnit100178() const { return unit100178_; }
  std::string getUnit100182() const { return unit100182_; }
  bool getFlag100409() const { return flag100409_; }

  const Array<PureComponent>& getComponents() const { return components_; }
  int getComponentCount() const { return components_.getCount(); }
  const Array<std::string>& getTextList100050() const { return textList100050_; }
  // Element `index` of list 100050 (a bad index shows the out-of-bounds message).
  std::string getText100050(int index) const { return textList100050_[index]; }
  const Array<std::string>& getTextList100159() const { return textList100159_; }
  const Array<std::string>& getTextList100186() const { return textList100186_; }
  const Array<std::string>& getTextList100188() const { return textList100188_; }
  const Array<std::string>& getTextList100189() const { return textList100189_; }
  const Array<double>& getValueList100047() const { return valueList100047_; }
  const Array<double>& getValueList100085() const { return valueList100085_; }
  const Array<double>& getValueList100154() const { return valueList100154_; }
  const Array<double>& getValueList100235() const { return valueList100235_; }

  void setValue100004(double value, const std::string& unit) {
    value100004_ = value;
    unit100004_ = unit;
  }
  void setText100043(const std::string& text) { text100043_ = text; }
  void setComponents(const Array<PureComponent>& components) { components_ = components; }
  void setValueList100047(const Array<double>& values) { valueList100047_ = values; }
  void setTextList100050(const Array<std::string>& texts) { textList100050_ = texts; }
  void setFlag100409(bool flag) { flag100409_ = flag; }

 private:
  std::string text100043_;
  double value100008_ = 1e35;
  double value100007_ = 1e35;
  std::string unit100182_;
  double moisturePercent_ = 1e35;  // 100048
  double value100228_ = 1e35;
  double value100229_ = 1e35;
  double value100065_ = 1e35;
  std::string text100231_;
  std::string text100236_;
  double value100049_ = 0;
  std::string unit100178_;
  Array<PureComponent> components_;
  Array<std::string> textList100050_;
  Array<std::string> textList100186_;
  Array<std::string> textList100159_;
  Array<double> valueList100047_;
  Array<double> valueList100235_;
  Array<double> valueList100085_;
  Array<double> valueList100154_;
  std::string text100099_;
  Array<std::string> textList100188_;
  Array<std::string> textList100189_;
  std::string text100265_;
  std::string text100266_;
  double value100004_ = 1e35;
  std::string unit100004_;
  std::string text100234_;
  double ratio100407_ = 1e35;
  bool flag100409_ = false;
  long listGroupID_ = 0;  // the group the lists were read from; 0 before a read
};

}  // namespace bw
