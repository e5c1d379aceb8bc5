#pragma once
// One line of a step's text recipe, in recipe order: a unit procedure or operation (its
// id), or a block keyword ("Start Parallel", "Series", "End Parallel", "Start Or",
// "End Or") with the indent the recipe editor shows it at. Hidden lines are kept in the
// recipe but take no part in it.

#include <string>
#include <string_view>

#include "foundation/TextHelpers.h"

namespace bw {

class CDataExchangeTextRecipe {
 public:
  CDataExchangeTextRecipe() = default;
  CDataExchangeTextRecipe(long id, std::string type, std::string label = {}, short indent = 0, bool hidden = false)
      : id_(id), type_(std::move(type)), label_(std::move(label)), indent_(indent), hidden_(hidden) {}

  long getID() const { return id_; }
  const std::string& getType() const { return type_; }
  // Whether the line is of the type ("Operation", "Unit Procedure", a block keyword): every
  // reader of a line's type compares it so, ignoring case.
  bool isOfType(std::string_view type) const { return equalsIgnoreCase(type_, type); }
  const std::string& getLabel() const { return label_; }
  short getIndent() const { return indent_; }
  long getUPNumber() const { return upNumber_; }
  long getOPNumber() const { return opNumber_; }
  long getRecipeSequenceNumber() const { return recipeSequenceNumber_; }
  bool isHidden() const { return hidden_; }

  void setNumbers(long recipeSequenceNumber, long upNumber, long opNumber) {
    recipeSequenceNumber_ = recipeSequenceNumber;
    upNumber_ = upNumber;
    opNumber_ = opNumber;
  }

 private:
  long id_ = 0;
  std::string type_;
  std::string label_;
  short indent_ = 0;
  bool hidden_ = false;
  long upNumber_ = 0;
  long opNumber_ = 0;
  long recipeSequenceNumber_ = 0;
};

}  // namespace bw
