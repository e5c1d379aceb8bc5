/*
 * Looks up the two schedule flags of one parallel block. The query takes three parameters, the
 * step, the block and the kind of member, and readFirstStepRow is given one callable to fill them
 * in and another to take the values from the row.
 */
#include "platform/siblings/InterfaceParallelBlock.h"

#include "platform/siblings/StepRowReader.h"

namespace bw {

namespace {

class ScheduleOptionSet : public dao::Recordset {
 public:
  using dao::Recordset::Recordset;
  long m_AlignSeries = 0;
  long m_FollowSeries = 0;
  long m_StepID = 0;
  long m_BlockID = 0;
  std::string m_Kind;
  std::string GetDefaultSQL() const override { return "[QryParallelBlockScheduleOption]"; }
  void DoFieldExchange(dao::FieldExchange& fx) override {
    DFX_Long(fx, "[AlignSeries]", m_AlignSeries);
    DFX_Long(fx, "[FollowSeries]", m_FollowSeries);
    fx.SetFieldType(dao::FieldExchange::param);
    DFX_Long(fx, "StepID", m_StepID);
    DFX_Long(fx, "BlockID", m_BlockID);
    DFX_Text(fx, "Kind", m_Kind);
  }
};

}  // namespace

bool CInterfaceParallelBlock::getScheduleOptionFlags(long stepID, long blockID, const std::string& kind,
                                                     int& alignSeries, int& followSeries) const {
  return readFirstStepRow<ScheduleOptionSet>(
      stepID,
      [&](ScheduleOptionSet& set) {
        // The step id passed to readFirstStepRow does not fill the query's StepID parameter by
        // itself; it is set here with the other two.
        set.m_StepID = stepID;
        set.m_BlockID = blockID;
        set.m_Kind = kind;
      },
      [&](ScheduleOptionSet& set) {
        // The caller's flags are assigned only here, from a row.
        alignSeries = static_cast<int>(set.m_AlignSeries);
        followSeries = static_cast<int>(set.m_FollowSeries);
        return true;
      });
}

}  // namespace bw
