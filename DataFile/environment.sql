-- Seed records of the environment database, made into dbEnv_Ombrel.sqlite by the build
-- when that file is missing: a fish with its food and its water. The name is the first
-- column; the program addresses it by position and every other field by name.
--
-- VF    fish volume, cm3
-- LF    lipid volume fraction of the fish
-- LA    lipid volume fraction of the food
-- TAUW  gill uptake resistance, water phase, h
-- TAUO  gill uptake resistance, organic phase, h
-- GAW   gut absorption efficiency parameter, water phase
-- DENP  density of the suspended particles, kg/m3
-- GAO   gut absorption efficiency parameter, organic phase
-- DF    digestion factor Q
-- GR    growth rate, fraction of body volume per day
-- FR    feeding rate, % of body volume per day
-- CPM   concentration of suspended particles in the water, g/m3
-- FOC   organic carbon content of the suspended particles, fraction
--
-- Number columns are REAL (double precision) so that a stored value compares equal to the
-- same typed text.
CREATE TABLE Env (
    FishName TEXT,
    VF REAL,
    LF REAL,
    LA REAL,
    TAUW REAL,
    TAUO REAL,
    GAW REAL,
    DENP REAL,
    GAO REAL,
    DF REAL,
    GR REAL,
    FR REAL,
    CPM REAL,
    FOC REAL
);

INSERT INTO Env (FishName, VF, LF, LA, TAUW, TAUO, GAW, DENP, GAO, DF, GR, FR, CPM, FOC) VALUES
    ('Small fish, clear water',  10,   0.05, 0.02, 1E-05, 1, 5E-07, 1500, 2, 3, 0.005, 3, 1,  0.2),
    ('Small fish, turbid water', 10,   0.05, 0.02, 1E-05, 1, 5E-07, 1500, 2, 3, 0.005, 3, 50, 0.05),
    ('Rainbow trout, lake',      250,  0.06, 0.04, 2E-05, 2, 8E-07, 1500, 2, 3, 0.003, 2, 5,  0.1),
    ('Large fish, clear water',  1000, 0.08, 0.05, 4E-05, 4, 1E-06, 1500, 2, 3, 0.001, 1, 2,  0.2),
    ('Large fish, turbid water', 1000, 0.08, 0.05, 4E-05, 4, 1E-06, 1500, 2, 3, 0.001, 1, 40, 0.05);
