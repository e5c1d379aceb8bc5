-- The equipment catalog (catalog.db): stirred-tank sizes a design may choose from.

INSERT INTO CatalogEquipment (CatalogEquipmentID, EquipmentClassID, CatalogEquipmentName, Manufacturer,
    ModelNumber, Description) VALUES
  (9001, 1, 'Stirred tank 630 L', 'Generic', 'Stirred tank 630 L', 'Glass-lined, 0.63 m3'),
  (9002, 1, 'Stirred tank 1600 L', 'Generic', 'Stirred tank 1600 L', 'Glass-lined, 1.6 m3'),
  (9003, 1, 'Stirred tank 4000 L', 'Generic', 'Stirred tank 4000 L', 'Glass-lined, 4 m3'),
  (9004, 1, 'Stirred tank 10000 L', 'Generic', 'Stirred tank 10000 L', 'Glass-lined, 10 m3');

INSERT INTO CatalogEquipmentProperty (CatalogEquipmentID, EquipmentPropertyID, PropertyName, DoubleValue, ValueUOM,
    TextValue) VALUES
  (9001, 1, 'Capacity', 630, 'liter', NULL),
  (9001, 2, 'Material Of Construction', NULL, NULL, 'Glass-lined steel'),
  (9002, 1, 'Capacity', 1600, 'liter', NULL),
  (9002, 2, 'Material Of Construction', NULL, NULL, 'Glass-lined steel'),
  (9003, 1, 'Capacity', 4000, 'liter', NULL),
  (9003, 2, 'Material Of Construction', NULL, NULL, 'Glass-lined steel'),
  (9004, 1, 'Capacity', 10000, 'liter', NULL),
  (9004, 2, 'Material Of Construction', NULL, NULL, 'Glass-lined steel');
