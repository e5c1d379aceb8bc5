#include "support/ReactionDataFixtures.h"

namespace bw::test {

const char* const kReactionDataSetSql = R"sql(
INSERT INTO ReactionDataSetTable VALUES (1, 'Hydrolysis', 'Shortcut'), (2, 'Dimerisation', 'Power Law'), (3, 'Empty', NULL);
INSERT INTO ReactionTable (ReactionID, ReactionDataSetID, HeatOfReaction, HeatOfReactionUOM, Conversion, SequenceNumber,
                           KeyComponentID, ReferenceTemperature, ReferenceTemperatureUOM)
VALUES (10, 1, 1000, 'kJ/kmol', 95, 1, 30001, 25, 'C'),
       (20, 2, NULL, NULL, NULL, 2, NULL, NULL, NULL),
       (21, 2, -5, 'kcal/kmole', 80, 1, 30001, NULL, NULL);
INSERT INTO RxnCoeffTable (CoefficientID, ReactionID, Coefficient, ComponentID, Phase, KineticExponent)
VALUES (101, 10, -1, 30001, 'liquid1', 1), (102, 10, 0, 30003, 'liquid1', NULL), (103, 10, 1, 30002, 'liquid1', NULL),
       (201, 20, -2, 30001, 'LIQUID2', 2), (202, 20, 1, 30002, 'solid', NULL),
       (211, 21, -1, 30001, 'gas', NULL), (212, 21, 1, 30003, 'gas', NULL);
INSERT INTO MaterialCommon (MaterialID, MaterialName, MaterialTypeID) VALUES
  (30001, 'A', 1), (30002, 'B', 1), (30003, 'Acetic acid', 1);
INSERT INTO ActualMaterialProperty (MaterialID, MaterialPropertyID, DoubleValue) VALUES (30001, 1, 60.05), (30002, 1, 78.11);
)sql";

}  // namespace bw::test
