// Composition tables of a material for the run's text files.

#include <iomanip>
#include <ios>

#include "foundation/Utf16TextStream.h"
#include "platform/material/Material.h"

namespace bw {

namespace {

constexpr int kNumberWidth = 14;

// Puts the stream's alignment back as it was found; the caller's precision is used as is.
class FormatGuard {
 public:
  // The members are initialised in the order they are declared, so state_ must stay declared
  // before the three values read from it.
  explicit FormatGuard(Utf16TextStream& out)
      : state_(out.formatState()), flags_(state_.flags()), precision_(state_.precision()), fill_(state_.fill()) {}
  ~FormatGuard() {
    state_.flags(flags_);
    state_.precision(precision_);
    state_.fill(fill_);
    // A field width applies to one output only, so a pending one is cleared rather than restored.
    state_.width(0);
  }
  FormatGuard(const FormatGuard&) = delete;
  FormatGuard& operator=(const FormatGuard&) = delete;

 private:
  std::ostringstream& state_;
  std::ios_base::fmtflags flags_;
  std::streamsize precision_;
  char fill_;
};

}  // namespace

// One row per component and phase: overall mole and mass fractions, which sum to 1.
void Material::writeCompositionTable(Utf16TextStream& out, const std::string& indent, int nameWidth) const {
  // The guard must be made before the alignment is changed, or it would save and put back the
  // table's own setting.
  FormatGuard guard(out);
  out << std::right;
  out << indent << std::setw(nameWidth) << "Component" << std::setw(kNumberWidth) << "Phase" << std::setw(kNumberWidth)
      << "Mole Frac." << std::setw(kNumberWidth) << "Mass Frac." << '\n';
  const double mw = getMolecularWeight();
  const std::array<double, kPhaseCount> fractions = getPhaseFractions();
  for (PHASE p : kAllPhases) {
    const double phaseFraction = fractions[p];
    // Phases without moles give no rows.
    if (!(phaseFraction > 0.0)) continue;
    const Mixture& m = *phases_[p].getMixture();
    for (int i = 0; i < m.getNumPureComponent(); ++i) {
      // A component at 0.4 in a phase holding 0.5 of the moles has x = 0.2. With a molecular
      // weight of 18 against 36 for the material, w is 0.1. A material without molecular weight
      // shows 0 here.
      const double x = phaseFraction * m.getMoleFraction(i);
      const double w = mw > 0.0 ? x * m.getComponent(i).getMolecularWeight() / mw : 0.0;
      out << indent << std::setw(nameWidth) << m.getComponent(i).getCommonName() << std::setw(kNumberWidth)
          << phaseNameOf(p) << std::setw(kNumberWidth) << x << std::setw(kNumberWidth) << w << '\n';
    }
  }
  out << '\n';
}

// The four tables differ at most in their indent. The width of 29 is a minimum: a longer name is
// not cut but pushes its row's columns to the right.
void Material::printComposition(Utf16TextStream& out) const { writeCompositionTable(out, "    ", 29); }

void Material::printContentsComposition(Utf16TextStream& out) const { writeCompositionTable(out, "\t\t", 29); }

void Material::printStreamComposition(Utf16TextStream& out) const { writeCompositionTable(out, "        ", 29); }

void Material::printAirEmissionStreamComposition(Utf16TextStream& out) const {
  writeCompositionTable(out, "        ", 29);
}

}  // namespace bw
