-- Seed records of the chemical database, made into dbChem_Ombrel.sqlite by the build when
-- that file is missing. The name is the first column; the program addresses it by position
-- and every other field by name.
--
-- MW       molar mass, g/mol
-- LKOW     log Kow (log10 of the octanol-water partition coefficient)
-- TMH      metabolism half-life in fish, hours (1E+11 where no metabolism is assumed)
-- H        Henry's law constant, Pa.m3/mol
-- WS       water solubility, g/m3
-- VP       vapour pressure, Pa
-- FlagKaw  0: H is given, WS and VP hold 0; 1: H is derived from WS and VP, H holds 0
--
-- Number columns are REAL (double precision) so that a stored value compares equal to the
-- same typed text.
CREATE TABLE Chemicals (
    ChemName TEXT,
    MW REAL,
    LKOW REAL,
    TMH REAL,
    H REAL,
    WS REAL,
    VP REAL,
    FlagKaw INTEGER
);

INSERT INTO Chemicals (ChemName, MW, LKOW, TMH, H, WS, VP, FlagKaw) VALUES
    ('Benzene',                 78.11, 2.13,    24, 557,     0,       0,       0),
    ('Toluene',                 92.14, 2.73,    24, 0,       526,     3800,    1),
    ('Naphthalene',            128.17, 3.37,    48, 0,       31,      10.4,    1),
    ('Phenanthrene',           178.23, 4.57,    72, 4.29,    0,       0,       0),
    ('Pyrene',                 202.25, 5.18,    96, 0,       0.135,   0.0006,  1),
    ('Benzo[a]pyrene',         252.31, 6.04,    48, 0.034,   0,       0,       0),
    ('Hexachlorobenzene',      284.78, 5.5,  1E+11, 131,     0,       0,       0),
    ('Lindane',                290.83, 3.7,    240, 0,       7.3,     0.0056,  1),
    ('p,p''-DDT',              354.49, 6.19,  2000, 2.36,    0,       0,       0),
    ('PCB 153',                360.88, 6.92, 1E+11, 0,       0.00095, 0.00012, 1),
    ('Pentachlorophenol',      266.34, 5.12,    24, 0.00245, 0,       0,       0),
    ('1,2,4-Trichlorobenzene', 181.45, 4.02,   120, 0,       49,      61,      1);
