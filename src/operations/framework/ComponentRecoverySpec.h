#pragma once
// Components with a recovery fraction each (1e35 = not given), a second list of values in
// row order, an optional key component and the side of the separation the components go
// to ("Top", "Bottoms", ... in the words of the operation). Read from one parameter group
// by its constructor; owns its key component.

#include <memory>
#include <string>

#include "foundation/Array.h"
#include "platform/material/PureComponent.h"

namespace bw {

class BatchOperation;

class ComponentRecoverySpec {
 public:
  // Reads the group; the operation is not used.
  ComponentRecoverySpec(BatchOperation* operation, long stepID, long groupID);
  ComponentRecoverySpec(const ComponentRecoverySpec&) = delete;
  ComponentRecoverySpec& operator=(const ComponentRecoverySpec&) = delete;
  ~ComponentRecoverySpec();

  Array<PureComponent>* getComponents() { return &components_; }
  int getComponentCount() const { return components_.getCount(); }
  Array<double>* getRecoveryValues() { return &recoveryValues_; }
  Array<double>* getSecondValues() { return &secondValues_; }
  const PureComponent* getKeyComponent() const { return keyComponent_.get(); }
  std::string getText100099() const { return destination_; }

 private:
  Array<double> recoveryValues_;
  Array<double> secondValues_;
  std::unique_ptr<PureComponent> keyComponent_;
  Array<PureComponent> components_;
  std::string destination_;
};

}  // namespace bw
