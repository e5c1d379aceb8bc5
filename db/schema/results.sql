-- The results template: results_template.db in the database directory; each run writes a copy.
-- Stored queries: one SQL statement each, its parameters written :Name (always bound).
CREATE TABLE QueryDefs (Name TEXT PRIMARY KEY COLLATE NOCASE, Sql TEXT NOT NULL);
