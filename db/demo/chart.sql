-- Run after each step's script (its database holds that one step): the chart, the sequence
-- numbers and the text recipe, from the script's DemoChain (OperationID, Position): each unit
-- procedure's operations in Position order, numbered "UP.OP." and run in series after its
-- START.
CREATE TEMP TABLE DemoOrder AS
  SELECT c.OperationID, o.UnitProcedureID, o.VantrelLabel AS Label, u.UPSequenceNumber AS UPNumber,
         ROW_NUMBER() OVER (PARTITION BY o.UnitProcedureID ORDER BY c.Position) AS OPNumber
  FROM DemoChain c JOIN Operation o ON o.OperationID = c.OperationID
       JOIN UnitProcedure u ON u.UnitProcedureID = o.UnitProcedureID;
UPDATE Operation
  SET OperationSequenceNumber = (SELECT OPNumber FROM DemoOrder d WHERE d.OperationID = Operation.OperationID),
      UnitProcedureSequenceNumber = (SELECT UPNumber FROM DemoOrder d WHERE d.OperationID = Operation.OperationID)
  WHERE OperationID IN (SELECT OperationID FROM DemoOrder);
INSERT INTO OperationTransition (OperationTransitionID, UnitProcedureID, FromOperationID, ToOperationID, TransitionType)
  SELECT printf('%04d%04d', UnitProcedureID, OPNumber), UnitProcedureID,
         COALESCE(LAG(OperationID) OVER (PARTITION BY UnitProcedureID ORDER BY OPNumber), 1), OperationID, 'Series'
  FROM DemoOrder;
INSERT INTO TextRecipeRow (StepID, RecipeSequenceNumber, ID, Type, Label, Indent, UPNumber, OPNumber)
  SELECT (SELECT StepID FROM Step), ROW_NUMBER() OVER (ORDER BY UPNumber, OPNumber), ID, Type, Label, Indent, UPNumber, OPNumber FROM (
    SELECT UnitProcedureID AS ID, 'Unit Procedure' AS Type, UnitProcedureName AS Label, 0 AS Indent,
           UPSequenceNumber AS UPNumber, 0 AS OPNumber
    FROM UnitProcedure WHERE UnitProcedureID IN (SELECT UnitProcedureID FROM DemoOrder)
    UNION ALL
    SELECT OperationID, 'Operation', Label, 1, UPNumber, OPNumber FROM DemoOrder);
INSERT INTO TextRecipe (StepID, ID, Kind, Breakpoint, FirstDescription, SecondDescription)
  SELECT StepID, ID, Type, 0, UPNumber || '.' || CASE WHEN OPNumber > 0 THEN OPNumber || '.' ELSE '' END, Label
  FROM TextRecipeRow WHERE StepID = (SELECT StepID FROM Step);
DROP TABLE DemoOrder;
DROP TABLE DemoChain;
