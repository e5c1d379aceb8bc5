#pragma once
// A transition of a sequential function chart: it leads from its from-elements to its
// to-elements and fires when every from-element is active and done. The token marks the
// transition its element takes next; the enabled flag is bookkeeping no decision reads.
// The transition does not own its elements.

#include <string>

#include "foundation/Array.h"
#include "foundation/neighbours.h"
#include "recipe/SfcElement.h"

namespace bw {

class SfcTransition : public ISfcTransition {
 public:
  SfcTransition() = default;
  explicit SfcTransition(std::string label) : label_(std::move(label)) {}

  std::string getLabel() const override { return label_; }
  void setLabel(std::string label) { label_ = std::move(label); }
  bool isEnabled() const { return enabled_ != 0; }
  void setEnabled(bool on) { enabled_ = on ? 1 : 0; }
  bool hasToken() const { return token_ != 0; }
  void setToken(bool on) { token_ = on ? 1 : 0; }

  // Also registers this transition as outgoing on the element.
  void addFromElement(SfcElement* element);
  void addToElement(SfcElement* element) { toElements_.add(element); }
  int getFromCount() const override { return fromElements_.getCount(); }
  int getToCount() const { return toElements_.getCount(); }
  // i in 0..count-1; otherwise the bounds message and null.
  SfcElement* getFromElement(int i) const override { return fromElements_[i]; }
  SfcElement* getToElement(int i) const { return toElements_[i]; }

 private:
  std::string label_;
  unsigned char enabled_ = 0;
  unsigned char token_ = 0;
  Array<SfcElement*> fromElements_;
  Array<SfcElement*> toElements_;
};

}  // namespace bw
