// What every property facade does alike: loading, navigation, editing and writing back, on
// the thermodynamic and transport facades.

#include <gtest/gtest.h>

#include "platform/dao/DaoException.h"
#include "support/MaterialFacadeFixture.h"

namespace bw::test {
namespace {

// Stands for a number that is not given. The facades put exactly this value into a member, so the
// tests compare it with EXPECT_EQ and not within a tolerance.
constexpr double kNG = 1e35;

using PropertyFacadeTest = MaterialFacadeFixture;

// The first open has to succeed: it gives PLXANT1 a value, and only then can the later opens show
// that an empty result clears the record list but not the public members.
TEST_F(PropertyFacadeTest, AQueryWithoutRowsOrAFailedOpenAnswersFalseWithAnEmptyList) {
  CVNThermoPropertiesSet* thermo = CVNThermoPropertiesSet::Instance();
  ASSERT_TRUE(thermo->OpenSet(kPlxantOnlyID, "", ""));
  // With no records IsBOF and IsEOF are both true. A query that finds nothing is a normal answer
  // and adds no message.
  EXPECT_FALSE(thermo->OpenSet(9999, "", ""));
  EXPECT_TRUE(thermo->IsBOF());
  EXPECT_TRUE(thermo->IsEOF());
  EXPECT_EQ(thermo->records.getCount(), 0);
  EXPECT_DOUBLE_EQ(thermo->PLXANT1, 73.649) << "the public values keep what they held";
  EXPECT_TRUE(messages.messages().empty());

  // A file that cannot be opened gives the same false and the same empty list, but is told apart
  // by its one message.
  EXPECT_FALSE(thermo->OpenSet(-1, fixture.databaseDir() + "absent.db", ""));
  EXPECT_EQ(thermo->records.getCount(), 0);
  EXPECT_EQ(messages.messages().size(), 1u);
  // Nothing to show: MoveFirst leaves the values as they are.
  thermo->MoveFirst();
  EXPECT_DOUBLE_EQ(thermo->PLXANT1, 73.649);
}

// Walks all materials to show that moving on replaces every value checked here: a material without
// the property must read as not given, not as the number of the material before it.
TEST_F(PropertyFacadeTest, EachRecordHoldsOnlyItsOwnMaterialsValues) {
  CVNThermoPropertiesSet* thermo = CVNThermoPropertiesSet::Instance();
  ASSERT_TRUE(thermo->OpenSet(-1, "", ""));
  ASSERT_EQ(thermo->records.getCount(), kFacadeMaterialCount);
  int seen = 0;
  for (thermo->MoveFirst(); !thermo->IsEOF(); thermo->MoveNext(), ++seen) {
    if (thermo->MaterialID == kPlxantOnlyID) {
      EXPECT_DOUBLE_EQ(thermo->PLXANT2, -7258.2);
      EXPECT_TRUE(thermo->IsFieldNull(&thermo->PLXANT3));
    } else if (thermo->MaterialID == kEveryPropertyID) {
      EXPECT_DOUBLE_EQ(thermo->PLXANT1, 138.0);
      EXPECT_EQ(thermo->PLXANT_P_UOM, "K");
      EXPECT_DOUBLE_EQ(thermo->Constant71, 71.0);
      EXPECT_EQ(thermo->Constant71UOM, "K") << "number and unit from one row";
    } else {
      EXPECT_EQ(thermo->PLXANT1, kNG) << thermo->MaterialID;
      EXPECT_EQ(thermo->PLXANT_P_UOM, "") << thermo->MaterialID;
    }
  }
  // Without this count the checks inside the loop could pass simply because the loop ended early.
  EXPECT_EQ(seen, kFacadeMaterialCount);
}

TEST_F(PropertyFacadeTest, MoveNextPastTheLastClearsTheValuesAndStaysAtTheEnd) {
  CVNThermoPropertiesSet* thermo = CVNThermoPropertiesSet::Instance();
  ASSERT_TRUE(thermo->OpenSet(kPlxantOnlyID, "", ""));
  // A filled set opens standing on its first record, so IsBOF is true while IsEOF is false.
  EXPECT_TRUE(thermo->IsBOF());
  EXPECT_FALSE(thermo->IsEOF());
  thermo->MoveNext();
  EXPECT_TRUE(thermo->IsEOF());
  EXPECT_EQ(thermo->PLXANT1, kNG);
  EXPECT_EQ(thermo->MaterialID, kPlxantOnlyID) << "MaterialID stays";
  thermo->MoveNext();
  thermo->MoveNext();
  EXPECT_TRUE(thermo->IsEOF());
  // With one record the first MoveNext takes the index from 0 to 1, which equals the record count.
  // The two further calls must not count on to 3.
  EXPECT_EQ(thermo->currentIndex, 1);
  thermo->MoveFirst();
  EXPECT_DOUBLE_EQ(thermo->PLXANT1, 73.649);
}

// The position decides what Update does to the record list: past the last record it appends, on a
// record it replaces that one.
TEST_F(PropertyFacadeTest, AddNewAndUpdateAppendAtTheEndAndReplaceAtAnIndex) {
  CVNTransportPropertiesSet* transport = CVNTransportPropertiesSet::Instance();
  ASSERT_TRUE(transport->OpenSet(kViscosityOnlyID, "", ""));

  // At the end: a new record is appended and written.
  transport->MoveNext();
  // The MoveNext before this leaves the index at 1, the record count, so the new record becomes
  // records[1].
  transport->AddNew();
  EXPECT_EQ(transport->MuLDIP[0], kNG) << "AddNew clears the values";
  transport->MaterialID = kFirstKindID;
  transport->SigDIP[6] = 500.0;
  transport->SigDIPUOM2 = "K";
  transport->Update();
  ASSERT_EQ(transport->records.getCount(), 2);
  EXPECT_EQ(transport->records[1].MaterialID, kFirstKindID);
  // Number and unit text take a row each: 500.0 goes to 405, which the next check shows to hold no
  // text, and "K" to 407.
  EXPECT_EQ(numbersOf(kFirstKindID), "405,407");
  // quote() turns an SQL NULL into the text NULL. Without it a single NULL would make the whole
  // concatenation NULL.
  EXPECT_EQ(valueOf(kFirstKindID, 405, "quote(ValueUOM) || quote(TextValue) || quote(IntegerValue)"), "NULLNULLNULL")
      << "a new row holds its value alone";

  // At an index: the record there is replaced.
  transport->MoveFirst();
  transport->Edit();
  transport->MuLDIP[0] = -50.0;
  transport->Update();
  ASSERT_EQ(transport->records.getCount(), 2);
  EXPECT_DOUBLE_EQ(transport->records[0].MuLDIP[0], -50.0);
  EXPECT_EQ(valueOf(kViscosityOnlyID, 176), "-50.0");
  // A second row for 176, added instead of changing the one there, would show up in this count.
  EXPECT_EQ(rowCount(kViscosityOnlyID), 9);

  // Read back into the same members.
  ASSERT_TRUE(transport->OpenSet(kFirstKindID, "", ""));
  EXPECT_DOUBLE_EQ(transport->SigDIP[6], 500.0);
  EXPECT_EQ(transport->SigDIPUOM2, "K");

  // Nothing given writes no row.
  transport->MoveNext();
  transport->AddNew();
  transport->MaterialID = 6001;
  transport->Update();
  EXPECT_EQ(rowCount(6001), 0);
}

TEST_F(PropertyFacadeTest, AFailureDuringUpdateLeavesTheFileAsItWas) {
  // The trigger refuses inserts only. The change to the existing PLXANT1 row gets through, so
  // there is something to roll back when the insert of 142 fails.
  fixture.runSql(materials,
                 "CREATE TRIGGER refuse BEFORE INSERT ON ActualMaterialProperty WHEN NEW.MaterialPropertyID = 142 "
                 "BEGIN SELECT RAISE(ABORT, 'refused by the test'); END;");
  const std::string before = contents();
  CVNThermoPropertiesSet* thermo = CVNThermoPropertiesSet::Instance();
  ASSERT_TRUE(thermo->OpenSet(kPlxantOnlyID, "", ""));
  // Fills in values the file does not have. Without them Update would have no new row to insert
  // and the trigger would not fire.
  thermo->ConvertUserToInternalUnits(18.0);  // PLXANT3 to PLXANT9 and the units now given
  thermo->Edit();
  thermo->PLXANT1 = 1.0;  // an edit of a row that exists, before the refused one
  EXPECT_THROW(thermo->Update(), dao::DaoException);
  EXPECT_EQ(contents(), before);

  // The facade reads on afterwards.
  ASSERT_TRUE(thermo->OpenSet(kPlxantOnlyID, "", ""));
  EXPECT_DOUBLE_EQ(thermo->PLXANT1, 73.649);
}

// The last argument of SetFieldNull decides: false changes neither member nor row, true clears the
// member and deletes its row at once, without a call of Update.
TEST_F(PropertyFacadeTest, SetFieldNullDeletesTheRowAtOnceOnlyWhenAsked) {
  CVNThermoPropertiesSet* thermo = CVNThermoPropertiesSet::Instance();
  ASSERT_TRUE(thermo->OpenSet(kEveryPropertyID, "", ""));
  thermo->SetFieldNull(&thermo->PLXANT1, 138, false);
  EXPECT_DOUBLE_EQ(thermo->PLXANT1, 138.0);
  EXPECT_EQ(valueOf(kEveryPropertyID, 138), "138.0");

  thermo->SetFieldNull(&thermo->PLXANT1, 138, true);
  EXPECT_EQ(thermo->PLXANT1, kNG);
  EXPECT_EQ(valueOf(kEveryPropertyID, 138), "");
  // The unit text of a constant shares its row: both go, the number stays in the facade.
  thermo->SetFieldNull(&thermo->Constant149UOM, 149, true);
  EXPECT_EQ(thermo->Constant149UOM, "");
  EXPECT_DOUBLE_EQ(thermo->Constant149, 149.0);
  EXPECT_EQ(valueOf(kEveryPropertyID, 149), "");
  // Catches a deletion that takes more than the two rows of 138 and 149.
  EXPECT_EQ(rowCount(kEveryPropertyID), 466);
  // MoveFirst fills the members from the records in memory, which SetFieldNull does not touch, and
  // does not read the file again.
  thermo->MoveFirst();
  EXPECT_DOUBLE_EQ(thermo->PLXANT1, 138.0) << "the loaded record keeps its value";
}

TEST_F(PropertyFacadeTest, TheInstanceLivesFromItsFirstUseToDestroy) {
  CVNThermoPropertiesSet* thermo = CVNThermoPropertiesSet::Instance();
  EXPECT_EQ(CVNThermoPropertiesSet::Instance(), thermo);
  ASSERT_TRUE(thermo->OpenSet(kPlxantOnlyID, "", ""));
  // Opening the thermo facade also opens this shared set. Checked here so that finding it closed
  // after Destroy means something.
  ASSERT_TRUE(CMaterialPropertySet::Instance()->IsOpen());
  CVNThermoPropertiesSet::Destroy();
  EXPECT_EQ(CVNThermoPropertiesSet::_instance, nullptr);
  EXPECT_FALSE(CMaterialPropertySet::Instance()->IsOpen()) << "the material sets go with it";
  // The pointer taken at the top is not used past Destroy. Instance() is asked again and gives a
  // facade without records.
  EXPECT_EQ(CVNThermoPropertiesSet::Instance()->records.getCount(), 0);
}

}  // namespace
}  // namespace bw::test
