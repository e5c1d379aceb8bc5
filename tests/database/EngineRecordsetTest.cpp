/*
 * Exercises the recordset base classes through small sets that differ in where they open: the
 * project database, a step's database, a file of their own, the results database or a connection
 * handed in. A set binds its columns in DoFieldExchange, and most keyed sets pass a lambda that
 * stores the key for the query. The fixture supplies a project with two steps and an equipment
 * file. GetPrepareCount tells a re-query from a reopen, and MessageCapture shows which failures
 * speak and which stay silent.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <memory>

#include "database/DatabaseLocator.h"
#include "database/EngineRecordset.h"
#include "support/HostDoubles.h"
#include "support/ProjectFixture.h"

namespace bw::test {
namespace {

// The test's own tables and queries, in place of the schema's.
const char* const kProjectSql = R"sql(
DROP TABLE IF EXISTS ProjectStep;
CREATE TABLE ProjectStep (StepID INTEGER PRIMARY KEY, StepName TEXT);
INSERT INTO ProjectStep VALUES (1, 'Reaction'), (2, 'Isolation');
INSERT INTO QueryDefs VALUES ('QryProjectStepForStepID', 'SELECT * FROM ProjectStep WHERE StepID = :pStepID');
)sql";

// Step databases 1 and 2 differ in their values.
std::string stepSql(int step) {
  // The step number is put in front of the digits: step 2 stores 20.5 and 21.5, step 1 stores 10.5
  // and 11.5. A value alone therefore tells which database it came from.
  const std::string s = std::to_string(step);
  return "CREATE TABLE FieldData (FieldID INTEGER PRIMARY KEY, GroupID INTEGER, DoubleValue REAL);"
         "INSERT INTO FieldData VALUES (1, 10, " + s + "0.5), (2, 11, " + s + "1.5);"
         "DROP TABLE IF EXISTS Operation; DELETE FROM QueryDefs WHERE Name = 'QryOperationForOperationID';"
         "CREATE TABLE Operation (OperationID INTEGER PRIMARY KEY, VantrelLabel TEXT);"
         "INSERT INTO Operation VALUES (7, 'Charge in step " + s + "');"
         "INSERT INTO QueryDefs VALUES ('QryFieldDataForGroupID', 'SELECT * FROM FieldData WHERE GroupID = :PGroupID'),"
         "('QryOperationForOperationID', 'SELECT * FROM Operation WHERE OperationID = :OPID');";
}

// The name after the colon has to match the one bound in DoFieldExchange, here EqID, or the
// parameter would get no value.
const char* const kEquipmentSql = R"sql(
CREATE TABLE EquipmentUnit (EquipmentID INTEGER PRIMARY KEY, VNTag TEXT);
INSERT INTO EquipmentUnit VALUES (1, 'R-101'), (2, 'F-201');
INSERT INTO QueryDefs VALUES ('QryEquipmentUnitForID', 'SELECT * FROM EquipmentUnit WHERE EquipmentID = :EqID');
)sql";

// Keyed set on the project database. Its two switches, the message spelling and whenOpen, let one
// class cover several behaviours of the base.
class ProjectStepSet : public EngineRecordset {
 public:
  explicit ProjectStepSet(NotOpenedText text = NotOpenedText::Opend) : EngineRecordset(text) {}
  long m_StepID = 0;
  std::string m_StepName;
  long m_pStepID = 0;
  // With AnswerAtOnce an open set returns true and keeps its row; with Requery it applies the new
  // key.
  WhenOpen whenOpen = WhenOpen::AnswerAtOnce;
  std::string GetDefaultSQL() const override { return "[QryProjectStepForStepID]"; }
  void DoFieldExchange(dao::FieldExchange& fx) override {
    DFX_Long(fx, "[StepID]", m_StepID);
    DFX_Text(fx, "[StepName]", m_StepName);
    // Fields exchanged after this line are query parameters, those before it are columns. Moving
    // it would make the base look for pStepID in the result.
    fx.SetFieldType(dao::FieldExchange::param);
    DFX_Long(fx, "pStepID", m_pStepID);
  }
  bool OpenSet(long stepID) {
    // The key travels as a lambda, so the base decides at which point of the opening it is stored.
    return openOnProject(whenOpen, [&] { m_pStepID = stepID; });
  }
};

// A shared step set that stays open between uses.
class FieldDataSet : public EngineRecordset, public SharedSet<FieldDataSet> {
 public:
  FieldDataSet() : EngineRecordset(NotOpenedText::Opend) {}
  long m_FieldID = 0;
  double m_DoubleValue = 0;
  long m_PGroupID = 0;
  std::string GetDefaultSQL() const override { return "[QryFieldDataForGroupID]"; }
  void DoFieldExchange(dao::FieldExchange& fx) override {
    DFX_Long(fx, "[FieldID]", m_FieldID);
    DFX_Double(fx, "[DoubleValue]", m_DoubleValue);
    fx.SetFieldType(dao::FieldExchange::param);
    DFX_Long(fx, "PGroupID", m_PGroupID);
  }
  bool OpenSet(unsigned long stepID, long groupID) {
    // The base compares the step with the one the set is open on: the same step is re-queried,
    // another one reopens the set on that step's database.
    return openSharedOnStep(stepID, [&] { m_PGroupID = groupID; });
  }
  // Deliberately empty, so callers may close as usual while the set stays open. Destroy() is what
  // really lets it go.
  void CloseSet() override {}
};

// Opened through a query definition whose parameter is set by name.
class OperationSet : public EngineRecordset {
 public:
  long m_OperationID = 0;
  std::string m_VantrelLabel;
  void DoFieldExchange(dao::FieldExchange& fx) override {
    DFX_Long(fx, "[OperationID]", m_OperationID);
    DFX_Text(fx, "[VantrelLabel]", m_VantrelLabel);
  }
  bool OpenSet(unsigned long stepID, long operationID) {
    // The definition has to be set before the open call, which runs it. It supplies both the SQL
    // and the parameter, so this class needs neither GetDefaultSQL nor a parameter section.
    setQueryDef("QryOperationForOperationID", {{"[OPID]", operationID}});
    return openOnStep(stepID, WhenOpen::AnswerAtOnce);
  }
};

// A set that opens its own file.
class EquipmentUnitSet : public EngineRecordset {
 public:
  long m_EquipmentID = 0;
  std::string m_VNTag;
  long m_EqID = 0;
  std::string GetDefaultSQL() const override { return "[QryEquipmentUnitForID]"; }
  void DoFieldExchange(dao::FieldExchange& fx) override {
    DFX_Long(fx, "[EquipmentID]", m_EquipmentID);
    DFX_Text(fx, "[VNTag]", m_VNTag);
    fx.SetFieldType(dao::FieldExchange::param);
    DFX_Long(fx, "EqID", m_EqID);
  }
  bool OpenSet(const std::string& path, long equipmentID, bool readOnly = false, const Connect& connect = {}) {
    // With an empty connect the set opens the file itself; otherwise it takes a share of the
    // connection that connect returns.
    return openOnFile(path, readOnly, [&] { m_EqID = equipmentID; }, kNotEnoughMemory, connect);
  }
  bool OpenOn(dao::Database* database, long equipmentID) {
    // Borrows the connection: the caller keeps it and must leave it open while the set is in use.
    return openOnConnection(database, [&] { m_EqID = equipmentID; });
  }
};

// Has no key: it opens the whole table, and the test uses it to append rows.
class PlotSet : public EngineRecordset {
 public:
  long m_PlotID = 0;
  long m_StepID = 0;
  std::string GetDefaultSQL() const override { return "[PlotTable]"; }
  void DoFieldExchange(dao::FieldExchange& fx) override {
    DFX_Long(fx, "[PlotID]", m_PlotID);
    DFX_Long(fx, "[StepID]", m_StepID);
  }
  bool OpenSet(dao::Database* results) { return openOnResults(results); }
};

// Derives straight from CVNDaoRecordset and so uses that class's own OpenSet, which takes a
// database handle instead of a key.
class PlotHandleSet : public CVNDaoRecordset {
 public:
  explicit PlotHandleSet(dao::Database* database = nullptr) : CVNDaoRecordset(database) {}
  long m_PlotID = 0;
  std::string GetDefaultSQL() const override { return "[PlotTable]"; }
  void DoFieldExchange(dao::FieldExchange& fx) override { DFX_Long(fx, "[PlotID]", m_PlotID); }
};

// Sets up the project, both steps and the equipment file before connecting. Messages are captured
// for the whole life of each test.
class EngineRecordsetTest : public ::testing::Test {
 protected:
  EngineRecordsetTest() : fixture(kProjectSql) {
    fixture.addStep(1, stepSql(1));
    fixture.addStep(2, stepSql(2));
    fixture.runSql(equipmentPath, kEquipmentSql);
    fixture.connect();
  }
  // The shared set holds a step database, so it has to go before the fixture member is destroyed.
  ~EngineRecordsetTest() override { FieldDataSet::Destroy(); }

  ProjectFixture fixture;
  // Must stay below fixture: members are initialised in order of declaration, and this one asks
  // the fixture for its path.
  const std::string equipmentPath = fixture.databasePath(dblayout::kEquipmentDatabase);
  MessageCapture messages;
};

TEST_F(EngineRecordsetTest, AnOpenSetThatAnswersAtOnceIgnoresANewKeyUntilClosed) {
  ProjectStepSet set;
  EXPECT_TRUE(set.OpenSet(1));
  EXPECT_EQ(set.m_StepName, "Reaction");
  // True means the set is open, not that step 2 was found.
  EXPECT_TRUE(set.OpenSet(2));
  EXPECT_EQ(set.m_StepName, "Reaction") << "still the first key: the caller must close first";
  set.CloseSet();
  EXPECT_TRUE(set.OpenSet(2));
  EXPECT_EQ(set.m_StepName, "Isolation");
  EXPECT_TRUE(messages.messages().empty());
}

TEST_F(EngineRecordsetTest, AnOpenSetWithParametersRequeriesWithoutPreparingAgain) {
  ProjectStepSet set;
  set.whenOpen = ProjectStepSet::WhenOpen::Requery;
  ASSERT_TRUE(set.OpenSet(1));
  // Taken after the first open, so the one preparation that opening needs is not counted.
  const long prepared = getProjectDB()->GetPrepareCount();
  EXPECT_TRUE(set.OpenSet(2));
  EXPECT_EQ(set.m_StepName, "Isolation");
  // Step 3 does not exist. An empty result is still a successful open, so callers must test
  // IsEOF() as well.
  EXPECT_TRUE(set.OpenSet(3));
  EXPECT_TRUE(set.IsEOF());
  EXPECT_EQ(getProjectDB()->GetPrepareCount(), prepared);
}

TEST_F(EngineRecordsetTest, ASharedStepSetReopensOnEachStepChangeAndRequeriesOtherwise) {
  FieldDataSet* set = FieldDataSet::Instance();
  EXPECT_EQ(FieldDataSet::Instance(), set);
  dao::Database* stepA = getStepDB(1);
  dao::Database* stepB = getStepDB(2);

  ASSERT_TRUE(set->OpenSet(1, 10));
  EXPECT_DOUBLE_EQ(set->m_DoubleValue, 10.5);
  // Baseline for both checks on step 1: equal after a change of group, higher after the set has
  // been away on step 2.
  const long preparedA = stepA->GetPrepareCount();
  ASSERT_TRUE(set->OpenSet(1, 11));
  EXPECT_DOUBLE_EQ(set->m_DoubleValue, 11.5);
  EXPECT_EQ(stepA->GetPrepareCount(), preparedA) << "same step: re-queried";

  // Group 11 exists in both steps, as 11.5 and 21.5, so the value proves that the database changed
  // along with the step.
  ASSERT_TRUE(set->OpenSet(2, 11));
  EXPECT_EQ(set->GetDatabase(), stepB);
  EXPECT_DOUBLE_EQ(set->m_DoubleValue, 21.5);

  ASSERT_TRUE(set->OpenSet(1, 10));
  EXPECT_EQ(set->GetDatabase(), stepA);
  EXPECT_DOUBLE_EQ(set->m_DoubleValue, 10.5);
  EXPECT_GT(stepA->GetPrepareCount(), preparedA) << "back on A: reopened";

  set->CloseSet();
  EXPECT_TRUE(set->IsOpen()) << "a shared set stays open between uses";
  FieldDataSet::Destroy();
  // After Destroy() the next Instance() builds a new set, which is not yet open.
  EXPECT_NE(FieldDataSet::Instance(), nullptr);
  EXPECT_FALSE(FieldDataSet::Instance()->IsOpen());
}

TEST_F(EngineRecordsetTest, AQueryDefinitionOpenFindsTheRowOrAnswersAtTheEnd) {
  OperationSet found;
  ASSERT_TRUE(found.OpenSet(2, 7));
  EXPECT_EQ(found.m_VantrelLabel, "Charge in step 2");
  // A second object is needed: with AnswerAtOnce the open one would ignore key 99 and keep row 7.
  OperationSet absent;
  EXPECT_TRUE(absent.OpenSet(2, 99));
  EXPECT_TRUE(absent.IsOpen());
  EXPECT_TRUE(absent.IsEOF());
  EXPECT_TRUE(messages.messages().empty());
}

// A step that does not exist is answered with false alone, unlike a closed database, which also
// shows a message.
TEST_F(EngineRecordsetTest, AnUnknownStepAnswersZeroAndShowsNothing) {
  OperationSet operations;
  EXPECT_FALSE(operations.OpenSet(404, 7));
  EXPECT_FALSE(FieldDataSet::Instance()->OpenSet(404, 10));
  EXPECT_TRUE(messages.messages().empty());
}

TEST_F(EngineRecordsetTest, AHandleThatIsNotOpenShowsTheClassesSpelling) {
  // The handle still exists but is closed, which is a different case from a null handle.
  getProjectDB()->Close();
  ProjectStepSet opend;
  ProjectStepSet opened(EngineRecordset::NotOpenedText::Opened);
  EXPECT_FALSE(opend.OpenSet(1));
  EXPECT_FALSE(opened.OpenSet(1));
  EXPECT_EQ(messages.messages(), (std::vector<std::string>{"Database file is not opend yet!", "Database file is not opened yet!"}));
  // PlotSet passes no spelling to its base, so it shows the default one.
  dao::Database closed;
  PlotSet plots;
  EXPECT_FALSE(plots.OpenSet(&closed));
  EXPECT_EQ(messages.messages().back(), "Database file is not opened yet!");
}

TEST_F(EngineRecordsetTest, EveryFailureIsZeroAfterOneMessageNamingFileAndTable) {
  const std::string dir = fixture.databaseDir();
  // Each bad file fails at a different depth: no content, content that is no database, and a valid
  // database without the query. The first case has no file at all.
  writeFile(dir + "empty.db", "");
  writeFile(dir + "text.db", "EquipmentID,VNTag\n1,R-101\n");
  makeDatabase(dir + "tables-missing.db", "equipment");
  struct Case {
    std::string path;
    std::string reason;
  };
  const Case cases[] = {
      {dir + "missing.db", "the file does not exist"},
      {dir + "empty.db", "the file is empty"},
      {dir + "text.db", "file is not a database"},
      {dir + "tables-missing.db", "there is no such table or query"},
  };
  for (const Case& c : cases) {
    // Cleared for each case, so that a size of one means one message for this failure.
    messages.clear();
    EquipmentUnitSet set;
    // Starts as true, so false can come from the call alone.
    bool answer = true;
    EXPECT_NO_THROW(answer = set.OpenSet(c.path, 1));
    EXPECT_FALSE(answer) << c.path;
    EXPECT_FALSE(set.IsOpen());
    ASSERT_EQ(messages.messages().size(), 1u) << c.path;
    const std::string& message = messages.messages()[0];
    EXPECT_NE(message.find(c.reason), std::string::npos) << message;
    EXPECT_NE(message.find("'" + c.path + "'"), std::string::npos) << message;
    EXPECT_NE(message.find("[QryEquipmentUnitForID]"), std::string::npos) << message;
  }

  // A locked database: another program holds the project file exclusively.
  messages.clear();
  // A short wait makes the blocked read give up quickly.
  getProjectDB()->SetBusyTimeout(20);
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(fixture.projectPath().c_str(), &other), SQLITE_OK);
  // BEGIN EXCLUSIVE takes the lock. The DELETE matches no row, since its condition is 0, and
  // leaves the data as it was.
  ASSERT_EQ(sqlite3_exec(other, "PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE; DELETE FROM QueryDefs WHERE 0;",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  ProjectStepSet locked;
  EXPECT_FALSE(locked.OpenSet(1));
  // Closing rolls the transaction back and frees the file. The same set object can then be opened,
  // so a failure leaves nothing behind in it.
  sqlite3_close(other);
  ASSERT_EQ(messages.messages().size(), 1u);
  EXPECT_NE(messages.messages()[0].find("database is locked"), std::string::npos) << messages.messages()[0];
  EXPECT_NE(messages.messages()[0].find(fixture.projectPath()), std::string::npos);
  EXPECT_TRUE(locked.OpenSet(1)) << "free again";

  // A null handle: 0 and no message.
  messages.clear();
  PlotSet plots;
  EXPECT_FALSE(plots.OpenSet(nullptr));
  EXPECT_TRUE(messages.messages().empty());
}

TEST_F(EngineRecordsetTest, AnOwnFileSetRequeriesTheSamePathAndReopensAnother) {
  EquipmentUnitSet set;
  ASSERT_TRUE(set.OpenSet(equipmentPath, 1));
  EXPECT_EQ(set.m_VNTag, "R-101");
  dao::Database* first = set.GetDatabase();
  // A path change would need a new connection; an unchanged handle and count show that neither
  // that nor a new statement was made.
  const long prepared = first->GetPrepareCount();
  ASSERT_TRUE(set.OpenSet(equipmentPath, 2));
  EXPECT_EQ(set.m_VNTag, "F-201");
  EXPECT_EQ(set.GetDatabase(), first);
  EXPECT_EQ(first->GetPrepareCount(), prepared);

  // All tags in this copy are V-1, so the tag identifies the file that was read.
  const std::string other = makeDatabase(fixture.databaseDir() + "other.db", "equipment",
                                         std::string(kEquipmentSql) + "UPDATE EquipmentUnit SET VNTag = 'V-1';");
  // The set gives up its first connection here, so the pointer in first must not be used after
  // this line.
  ASSERT_TRUE(set.OpenSet(other, 1));
  EXPECT_EQ(set.GetOwnFilePath(), other);
  EXPECT_EQ(set.GetDatabase()->GetName(), other);
  EXPECT_EQ(set.m_VNTag, "V-1");
  set.CloseSet();
  // For a set with its own file, closing drops the connection and the remembered path together.
  EXPECT_EQ(set.GetDatabase(), nullptr);
  EXPECT_EQ(set.GetOwnFilePath(), "");
}

TEST_F(EngineRecordsetTest, AReadOnlyFileRefusesAnEditAsOneMessageAndZero) {
  EquipmentUnitSet catalog;
  ASSERT_TRUE(catalog.OpenSet(equipmentPath, 1, true));
  // guardDao turns the exception from the edit into one message and false, so the test needs no
  // try block.
  const bool edited = guardDao([&] {
    catalog.Edit();
    catalog.m_VNTag = "changed";
    catalog.Update();
  });
  EXPECT_FALSE(edited);
  ASSERT_EQ(messages.messages().size(), 1u);
  EXPECT_NE(messages.messages()[0].find("read-only"), std::string::npos) << messages.messages()[0];
  // Read from the file, because the member already holds the changed text although nothing was
  // written.
  EXPECT_EQ(queryText(equipmentPath, "SELECT VNTag FROM EquipmentUnit WHERE EquipmentID = 1"), "R-101");
}

TEST_F(EngineRecordsetTest, AResultsSetAddsRowsAndReachesTheirNumbers) {
  const std::string resultsPath = fixture.databaseDir() + "run.db";
  makeDatabase(resultsPath, "results");
  dao::Database results;
  results.Open(resultsPath);
  PlotSet plots;
  ASSERT_TRUE(plots.OpenSet(&results));
  // Openness is checked before the handle, so even null is accepted while the set is open.
  EXPECT_TRUE(plots.OpenSet(nullptr)) << "open: true at once";
  for (long step : {4L, 5L}) {
    plots.AddNew();
    plots.m_StepID = step;
    plots.Update();
    // After Update the set is not yet on the new row. Going to the last modified bookmark loads
    // it, and with it the number the database assigned.
    plots.SetBookmark(plots.GetLastModifiedBookmark());
    // Steps 4 and 5 get the numbers 1 and 2, which is step - 3.
    EXPECT_EQ(plots.m_PlotID, step - 3);
  }
  EXPECT_EQ(queryText(resultsPath, "SELECT group_concat(PlotID || ':' || StepID) FROM PlotTable"), "1:4,2:5");
}

TEST_F(EngineRecordsetTest, AHandleSetRequeriesOnItsHandleAndMovesToAnother) {
  const std::string path = fixture.databaseDir() + "run.db";
  makeDatabase(path, "results", "INSERT INTO PlotTable (PlotID) VALUES (1);");
  dao::Database first, second, closed;
  first.Open(path);
  second.Open(path);
  PlotHandleSet set;
  ASSERT_TRUE(set.OpenSet(&first));
  // The row is added through another connection while the set is open, so the set can see it after
  // a re-query.
  runSql(path, "INSERT INTO PlotTable (PlotID) VALUES (2)");
  ASSERT_TRUE(set.OpenSet(&first));
  EXPECT_EQ(set.GetRecordCount(), 2);
  // Same file but another handle: the set follows the handle, not the path.
  ASSERT_TRUE(set.OpenSet(&second));
  EXPECT_EQ(set.GetDatabase(), &second);
  // A closed handle and a null one are both refused in silence here, whereas EngineRecordset shows
  // a message for the closed one.
  EXPECT_FALSE(set.OpenSet(&closed));
  EXPECT_FALSE(set.OpenSet(nullptr));
  EXPECT_TRUE(messages.messages().empty());

  // Constructed on a handle, the set opens there as a dynaset; a failure is one message and 0.
  PlotHandleSet onFirst(&first);
  EXPECT_EQ(onFirst.GetDatabase(), &first);
  // Without arguments, Open() uses the handle from the constructor and the table named by
  // GetDefaultSQL.
  onFirst.Open();
  EXPECT_TRUE(onFirst.CanUpdate());
  dao::Database project;
  project.Open(fixture.projectPath(), true);
  EXPECT_FALSE(onFirst.OpenSet(&project)) << "the project database has no PlotTable";
  EXPECT_EQ(messages.messages().size(), 1u);
}

TEST_F(EngineRecordsetTest, ASetOnAnotherSetsConnectionRequeriesThereAndOpensNoFile) {
  EquipmentUnitSet owner;
  ASSERT_TRUE(owner.OpenSet(equipmentPath, 1));
  dao::Database* connection = owner.GetDatabase();
  EquipmentUnitSet guest;
  // The guest reads row 2 while the owner stays on row 1 of the same connection; each keeps its
  // own position.
  ASSERT_TRUE(guest.OpenOn(connection, 2));
  EXPECT_EQ(guest.m_VNTag, "F-201");
  EXPECT_EQ(guest.GetDatabase(), connection);
  EXPECT_EQ(guest.GetOwnFilePath(), "");
  const long prepared = connection->GetPrepareCount();
  ASSERT_TRUE(guest.OpenOn(connection, 1));
  EXPECT_EQ(guest.m_VNTag, "R-101");
  EXPECT_EQ(connection->GetPrepareCount(), prepared) << "re-queried";
  guest.CloseSet();
  EXPECT_TRUE(connection->IsOpen()) << "the guest owns nothing";
  EXPECT_TRUE(owner.IsOpen());

  dao::Database other, closed;
  other.Open(equipmentPath, true);
  // Moving to a given connection releases the owner's own file, so connection must not be used
  // from here on.
  ASSERT_TRUE(owner.OpenOn(&other, 2)) << "an own-file set lets its file go";
  EXPECT_EQ(owner.GetDatabase(), &other);
  EXPECT_EQ(owner.GetOwnFilePath(), "");
  EXPECT_EQ(owner.m_VNTag, "F-201");
  EXPECT_TRUE(messages.messages().empty());

  // Null closes the set without a message. The closed database tried afterwards is refused too,
  // but it is reported.
  EXPECT_FALSE(owner.OpenOn(nullptr, 1));
  EXPECT_FALSE(owner.IsOpen());
  EXPECT_TRUE(messages.messages().empty());
  EXPECT_FALSE(owner.OpenOn(&closed, 1));
  ASSERT_EQ(messages.messages().size(), 1u);
  EXPECT_EQ(messages.messages()[0], kNotOpenedYet);
}

TEST_F(EngineRecordsetTest, AnOwnFileSetHoldsAShareOfAConnectionItIsGiven) {
  auto shared = std::make_shared<dao::Database>();
  int connects = 0;
  // Plays the giver of a shared connection: the first call opens it, later calls return the same
  // one. The counter shows how often a set asks.
  const EngineRecordset::Connect connect = [&](const std::string& path, bool readOnly) {
    ++connects;
    if (!shared->IsOpen()) shared->Open(path, readOnly);
    return shared;
  };
  EquipmentUnitSet first, second;
  ASSERT_TRUE(first.OpenSet(equipmentPath, 1, true, connect));
  ASSERT_TRUE(second.OpenSet(equipmentPath, 2, true, connect));
  EXPECT_EQ(first.GetDatabase(), shared.get());
  EXPECT_EQ(second.GetDatabase(), shared.get());
  EXPECT_EQ(second.GetOwnFilePath(), equipmentPath);
  // Three holders: the test's own pointer and one share in each set. The lambda captures by
  // reference and adds none.
  EXPECT_EQ(shared.use_count(), 3);
  ASSERT_TRUE(second.OpenSet(equipmentPath, 1, true, connect));
  EXPECT_EQ(second.m_VNTag, "R-101");
  // One request for the first open of each set; the third OpenSet found its path unchanged and
  // asked for nothing.
  EXPECT_EQ(connects, 2) << "the same path re-queries";
  first.CloseSet();
  second.CloseSet();
  // Both shares are returned, and the test's pointer alone keeps the connection open.
  EXPECT_EQ(shared.use_count(), 1);
  EXPECT_TRUE(shared->IsOpen()) << "closing a set leaves the connection to its giver";
  EXPECT_TRUE(messages.messages().empty());

  // A connection that cannot be made is one message naming the set's query, and 0.
  const EngineRecordset::Connect failing = [](const std::string&, bool) -> std::shared_ptr<dao::Database> {
    throw dao::DaoException("Cannot open database 'x': the file does not exist");
  };
  // The set was closed above, so it has to ask for a connection. Had it still been open on this
  // path, it would have re-queried and not called failing.
  EXPECT_FALSE(first.OpenSet(equipmentPath, 1, true, failing));
  ASSERT_EQ(messages.messages().size(), 1u);
  EXPECT_NE(messages.messages()[0].find("(opening [QryEquipmentUnitForID])"), std::string::npos)
      << messages.messages()[0];
}

}  // namespace
}  // namespace bw::test
