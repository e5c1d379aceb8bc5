/*
 * Writes a reaction data set as plain text, one block per reaction. The rows are first copied into
 * entries, and each entry is then laid out as an equation with molecular weights and phases
 * beneath it, followed by conversion, key component and heat of reaction. Coefficients are passed
 * on as stored, without the mass-balance closing that Reaction applies.
 */
#include "properties/ReactionDataSetText.h"

#include <cmath>
#include <vector>

#include "foundation/NumericHelpers.h"
#include "foundation/TextHelpers.h"
#include "properties/CVNPureCompPropertiesSet.h"
#include "properties/ReactionSets.h"
#include "properties/ReactionTextEntry.h"

namespace bw {

namespace {

// Printed for a component whose molecular weight is not given (that of water).
constexpr double kFallbackMolecularWeight = 18.02;

// The fallback weight stands both for a component that was not found and for one found without a
// weight, so found is what tells the two apart.
struct ComponentLabel {
  std::string name;
  double molecularWeight = kFallbackMolecularWeight;
  bool found = false;
};

// The name and molecular weight of a component, as its pure-component properties show them.
ComponentLabel labelOf(long componentID) {
  ComponentLabel label;
  // The property set is a shared instance. The values are copied into the label before it is
  // closed, so the label stays valid when the next lookup reopens the set.
  CVNPureCompPropertiesSet* properties = CVNPureCompPropertiesSet::Instance();
  if (!properties) return label;
  if (properties->OpenSet(componentID, "", "") && !properties->IsEOF()) {
    label.found = true;
    label.name = properties->MaterialName;
    if (properties->MolecularWeight != kNotGiven) label.molecularWeight = properties->MolecularWeight;
  }
  properties->CloseSet();
  return label;
}

std::string dataSetName(long reactionDataSetID) {
  std::string name;
  CReactionDataSetTableSet sets;
  if (!sets.OpenSet()) return name;
  // The scan runs to the end without stopping at a match, so the last row with this id would give
  // the name. No match leaves it empty.
  for (; !sets.IsEOF(); sets.MoveNext())
    if (sets.m_ReactionDataSetID == reactionDataSetID) name = sets.m_ReactionDataSetName;
  sets.CloseSet();
  return name;
}

// A set that does not open gives the same empty list as one without reactions. Null fields are not
// passed on, so the entry keeps its own defaults for them.
std::vector<ReactionTextEntry> readEntries(long reactionDataSetID) {
  std::vector<ReactionTextEntry> entries;
  CReactionTableSet reactions;
  if (!reactions.OpenSet(reactionDataSetID)) return entries;
  for (; !reactions.IsEOF(); reactions.MoveNext()) {
    ReactionTextEntry entry;
    if (!reactions.IsFieldNull(&reactions.m_Conversion)) entry.setConversion(reactions.m_Conversion);
    if (!reactions.IsFieldNull(&reactions.m_HeatOfReaction))
      entry.setHeatOfReaction(reactions.m_HeatOfReaction, reactions.m_HeatOfReactionUOM);
    if (!reactions.IsFieldNull(&reactions.m_KeyComponentID)) entry.setKeyComponentID(reactions.m_KeyComponentID);
    if (CRxnCoeffTableSet* coefficients = reactions.openCoefficients(reactions.m_ReactionID)) {
      for (; !coefficients->IsEOF(); coefficients->MoveNext())
        if (coefficients->m_Coefficient != 0.0)
          entry.addComponent(coefficients->m_ComponentID, coefficients->m_Phase, coefficients->m_Coefficient);
    }
    entries.push_back(entry);
  }
  reactions.CloseSet();
  return entries;
}

// The three lines of an equation: names with their coefficients, molecular weights under
// the names, phases under the names.
struct EquationLines {
  std::string equation = "    ";
  std::string weights = "    ";
  std::string phases = "    ";

  // otherWidth must equal the length of equationText, or the lower lines drift out from under the
  // names.
  void addToAll(const std::string& equationText, std::size_t otherWidth) {
    equation += equationText;
    weights.append(otherWidth, ' ');
    phases.append(otherWidth, ' ');
  }

  // The components on one side: reactants (sign -1) or products (sign +1).
  void addSide(const ReactionTextEntry& entry, int sign) {
    bool first = true;
    for (int i = 0; i < entry.getComponentCount(); ++i) {
      const double coefficient = entry.getCoefficient(i);
      // Written as negated comparisons so that a coefficient of 0 or NaN is left out on both
      // sides.
      if (sign < 0 ? !(coefficient < 0) : !(coefficient > 0)) continue;
      if (!first) addToAll(" + ", 3);
      first = false;
      // A coefficient of exactly 1 or -1 prints no number. The sign is dropped because the side of
      // the equation already tells it: -2 prints as "2.00 ", five columns, matched by five blanks
      // below.
      if (std::fabs(coefficient) != 1.0) {
        const std::string number = formatFixed(std::fabs(coefficient), 2);
        addToAll(number + " ", number.size() + 1);
      }
      const ComponentLabel label = labelOf(entry.getComponentID(i));
      const std::string weight = formatFixed(label.molecularWeight, 2);
      const std::string phase = entry.getPhaseText(i);
      equation += label.name;
      weights += weight;
      phases += phase;
      // A name of 8 characters over "32.04" gets 3 blanks after the weight. The sizes are
      // unsigned, so subtracting without the test would wrap to a huge count when the name is
      // shorter.
      if (label.name.size() > weight.size()) weights.append(label.name.size() - weight.size(), ' ');
      if (label.name.size() > phase.size()) phases.append(label.name.size() - phase.size(), ' ');
    }
  }
};

}  // namespace

std::string getReactionDataSetText(long reactionDataSetID) {
  const std::string name = dataSetName(reactionDataSetID);
  const std::vector<ReactionTextEntry> entries = readEntries(reactionDataSetID);
  // Without reactions the result is empty, even when the data set has a name, so no lone heading
  // is returned.
  if (entries.empty()) return {};

  std::string text = "REACTION DATA SET: " + name + "\n\n";
  for (const ReactionTextEntry& entry : entries) {
    // Fresh lines for each reaction. Reactants, equals sign and products must be added in this
    // order, since each call only appends.
    EquationLines lines;
    lines.addSide(entry, -1);
    lines.addToAll(" = ", 3);
    lines.addSide(entry, +1);
    text += lines.equation + "\n" + lines.weights + "\n" + lines.phases + "\n\n";
    text += "    Conversion = " + formatFixed(entry.getConversion(), 2) + " %\n";
    if (entry.getKeyComponentID() != 0) {
      const ComponentLabel key = labelOf(entry.getKeyComponentID());
      // A key component that cannot be looked up gets no line, instead of one with an empty name.
      if (key.found) text += "    Key Component = " + key.name + "\n";
    }
    text += "    Heat of Reaction = " + formatFixed(entry.getHeatOfReaction(), 2) + " " +
            entry.getHeatOfReactionUnit() + "\n\n";
  }
  return text;
}

}  // namespace bw
