// docs/units.md lists the spellings of the engine's unit table by quantity: it is written
// from the table here, and this test fails when the two disagree. After a change of the
// table, run it with BW_WRITE_UNITS_DOC=1 to write the file again.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "BuildPaths.h"
#include "foundation/UnitQuantities.h"
#include "foundation/UnitsOfMeasure.h"

namespace bw {
namespace {

std::string codeSpan(std::string_view spelling) { return "`" + std::string(spelling) + "`"; }

// The separator goes in front of each item but the first, so one item gives no comma and an empty
// list gives empty text.
std::string joined(const std::vector<std::string>& items) {
  std::string text;
  for (const std::string& item : items) text += (text.empty() ? "" : ", ") + item;
  return text;
}

std::string unitsDocument() {
  std::ostringstream doc;
  doc << "# Units of measure\n\n"
         "A value's unit is typed as one of the spellings below, in any case (`kg`, `KG` and `Kg` are one\n"
         "unit). The engine refuses any other text, and the refusal lists the spellings the value's\n"
         "quantity accepts. This list is written from the engine's unit table and checked against it\n"
         "by the test `UnitsDocumentTest`.\n\n"
         "On the command line, `scale-up --size` and `--input-size` and `design --quantity` take an\n"
         "amount, and `design --horizon` a time.\n\n"
         "| Quantity | Spellings |\n|---|---|\n";
  // Spellings are remembered exactly as the quantities write them. A table row that differs even
  // in case is not found here and would be listed as a cost.
  std::set<std::string> told;
  for (const UnitQuantity& quantity : getUnitQuantities()) {
    std::vector<std::string> spellings;
    for (std::string_view spelling : quantity.spellings) {
      spellings.push_back(codeSpan(spelling));
      told.insert(std::string(spelling));
    }
    doc << "| " << quantity.title << " | " << joined(spellings) << " |\n";
  }
  // The rows no quantity tells are the costs: a currency alone, per time or per amount.
  std::vector<std::string> currencies, per;
  // The sets drop repeats while the vectors keep the order of the table, so the document stays the
  // same from run to run.
  std::set<std::string> seenCurrency, seenPer;
  for (const UnitTableEntry& row : getUnitTable()) {
    const std::string text(row.text);
    if (told.count(text)) continue;
    // "USD/kg" splits into "USD" and "/kg". Without a slash find answers npos, and substr then
    // takes the whole text as the currency.
    const std::size_t slash = text.find('/');
    const std::string currency = text.substr(0, slash);
    if (seenCurrency.insert(currency).second) currencies.push_back(codeSpan(currency));
    if (slash != std::string::npos && seenPer.insert(text.substr(slash)).second)
      per.push_back(codeSpan(text.substr(slash)));
  }
  doc << "\nA cost is given in a currency alone or per unit: " << joined(currencies)
      << ", each alone or followed by one of " << joined(per) << " (as `USD/kg`).\n\n"
      << "An amount may also be given relative to what it acts on: `percent`, `Vessel-Volume`,\n"
         "`Bed Volume` and `% max`, where the operation's field takes them.\n";
  return doc.str();
}

TEST(UnitsDocumentTest, TheListOfUnitsIsTheTables) {
  const std::string path = std::string(BW_SOURCE_DIR) + "/docs/units.md";
  const std::string expected = unitsDocument();
  // The variable only has to exist; its value is not looked at, so setting it to 0 also writes the
  // file.
  if (std::getenv("BW_WRITE_UNITS_DOC")) {
    // Binary mode on both the write and the read keeps line ends as they are, so the comparison is
    // byte for byte. The stream closes at the end of this block, before the file is opened for
    // reading.
    std::ofstream out(path, std::ios::binary);
    out << expected;
    ASSERT_TRUE(out.good()) << path;
  }
  std::ifstream in(path, std::ios::binary);
  ASSERT_TRUE(in.good()) << path;
  // The extra parentheses around the first iterator keep this from being parsed as a function
  // declaration.
  const std::string written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(written, expected) << "docs/units.md disagrees with the unit table: run this test with "
                                  "BW_WRITE_UNITS_DOC=1 to write it again";
}

}  // namespace
}  // namespace bw
