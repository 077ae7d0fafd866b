#!/usr/bin/env python3
"""A second, independent evaluation of the fish model, in Python.

Every step is computed in double precision from the stored single-precision values and
rounded to single precision once, as the program does. Prints one C++ table row per
result, with the bits of the single, for the model test's reference cases.
"""
import math
import struct
import sys


def f32(x):
    try:
        return struct.unpack('<f', struct.pack('<f', x))[0]
    except OverflowError:
        return math.copysign(math.inf, x)


def bits(x):
    return struct.unpack('<I', struct.pack('<f', x))[0]


def model(inp, henry_text=None):
    s = {k: f32(v) for k, v in inp.items()}
    order = []

    def put(name, value):
        r = f32(value)
        if math.isnan(r) or math.isinf(r):
            raise ArithmeticError(name)
        s[name] = r
        order.append(name)

    p6 = math.pow(10.0, -6.0)
    if henry_text is not None:
        put('H', float(henry_text))
    else:
        put('WSM', s['WS'] / s['MW'])
        put('H', s['VP'] / s['WSM'])
    put('KM', 0.693 / s['TMH'])
    put('KMD', s['KM'] * 24)
    put('KOW', math.pow(10.0, s['LKOW']))
    put('KLW', s['KOW'])
    put('KFW', s['LF'] * s['KOW'])
    put('KOC', s['KOW'] * 0.41)
    put('TMHD', s['TMH'] / 24)
    put('CWT', s['CWTGM'] / s['MW'])
    put('VFP', s['CPM'] / s['DENP'] / 1000)
    put('ZW', 1 / s['H'])
    put('ZL', s['ZW'] * s['KOW'])
    put('ZF', s['ZW'] * s['KFW'])
    put('ZA', s['LA'] * s['ZL'])
    put('ZP', s['FOC'] * s['ZW'] * s['KOC'] * s['DENP'] / 1000)
    put('ZBW', s['ZP'] * s['VFP'] + s['ZW'])
    put('FW', s['CWT'] / s['ZBW'])
    put('FWU', s['FW'] / p6)
    put('FA', s['FAW'] * s['FW'])
    put('FAU', s['FA'] / p6)
    put('CA', s['FA'] * s['ZA'])
    put('CW', s['FW'] * s['ZW'])
    put('CP', s['FW'] * s['ZP'])
    put('CPW', s['CP'] * s['VFP'])
    for c in ('CA', 'CW', 'CP', 'CPW'):
        put(c + 'GM', s[c] * s['MW'])
    put('VFM', s['VF'] / 1000000)
    put('VL', s['VFM'] * s['LF'])
    put('GA', s['FR'] * s['VFM'] / 100 / 24)
    put('K2', 1 / (s['TAUW'] * s['KOW'] + s['TAUO']))
    put('K1', s['K2'] * s['KFW'])
    put('KG', s['GR'] / 24)
    put('ED', 1 / (s['GAW'] * s['KOW'] + s['GAO']))
    put('DV', s['VFM'] * s['ZF'] * s['K2'])
    put('DM', s['VFM'] * s['ZF'] * s['KM'])
    put('DG', s['VFM'] * s['ZF'] * s['KG'])
    put('DAG', s['GA'] * s['ZA'])
    put('DA', s['DAG'] * s['ED'])
    put('DEG', s['DAG'] / s['DF'])
    put('DE', s['DAG'] * s['ED'] / s['DF'])
    put('DGB', (s['DAG'] * s['ED'] / s['DF']) / (1 - s['ED']))
    put('KAG', (s['DAG'] * s['FA']) / (s['VFM'] * s['CA']))
    put('KA', s['KAG'] * s['ED'])
    put('KEG', s['DEG'] / s['VFM'] / s['ZF'])
    put('KE', s['DE'] / s['VFM'] / s['ZF'])
    put('FF', (s['DA'] * s['FA'] + s['DV'] * s['FW']) / (s['DM'] + s['DV'] + s['DG'] + s['DE']))
    put('FG', (s['FF'] * s['DGB'] + s['DAG'] * s['FA']) / (s['DGB'] + s['DEG']))
    put('FFU', s['FF'] / p6)
    put('FGU', s['FG'] / p6)
    put('DT', s['DM'] + s['DV'] + s['DG'] + s['DE'])
    put('DTG', s['DM'] + s['DV'] + s['DG'] + s['DEG'])
    put('CF', s['FF'] * s['ZF'])
    put('CFL', s['FF'] * s['ZL'])
    put('CAL', s['FA'] * s['ZL'])
    for c in ('CF', 'CFL', 'CAL'):
        put(c + 'GM', s[c] * s['MW'])
    put('BCF', s['ZF'] / s['ZW'])
    put('BAF', s['CF'] / s['CWT'])
    put('BMF', s['FF'] / s['FA'])
    put('FFW', s['FF'] / s['FW'])
    put('FFA', s['FF'] / s['FA'])
    put('CPMK', s['CP'] * s['MW'] * 1000 / s['DENP'])
    put('NV1', s['DV'] * s['FW'])
    put('NV2', s['FF'] * s['DV'])
    put('NAG', s['DAG'] * s['FA'])
    put('NA', s['DA'] * s['FA'])
    put('NEG', s['FG'] * s['DEG'])
    put('NE', s['FF'] * s['DE'])
    put('NM', s['FF'] * s['DM'])
    put('NG', s['FF'] * s['DG'])
    put('NGB', s['FG'] * s['DGB'])
    put('NBG', s['FF'] * s['DGB'])
    for n in ('NV1', 'NV2', 'NAG', 'NA', 'NEG', 'NE', 'NM', 'NG', 'NGB', 'NBG'):
        put(n + 'U', s[n] * 24 * s['MW'] * 1000000)
    put('NANU', s['NAGU'] - s['NAU'])
    put('NBGNU', s['NBGU'] - s['NEU'])
    put('NUT', s['NA'] + s['NV1'])
    put('NLT', s['NE'] + s['NV2'] + s['NM'] + s['NG'])
    put('NUTG', s['NAG'] + s['NV1'])
    put('NLTG', s['NEG'] + s['NV2'] + s['NM'] + s['NG'])
    for n in ('NUT', 'NLT', 'NUTG', 'NLTG'):
        put(n + 'U', s[n] * 24 * s['MW'] * 1000000)
    put('KT', s['KG'] + s['K2'] + s['KM'] + s['KE'])
    put('KTD', s['KT'] * 24)
    put('KTG', s['KG'] + s['K2'] + s['KM'] + s['KEG'])
    put('TRES', 1 / s['KT'])
    put('TRESD', s['TRES'] / 24)
    put('THALF', 0.693 / s['KT'])
    put('THALFD', s['THALF'] / 24)
    return s, order


CASES = {
    # A hydrophobic chemical with its Henry's law constant derived, in a small fish.
    'derived': (dict(MW=300, WS=0.1, VP=0.01, LKOW=6, TMH=1000, CWTGM=1e-6, FAW=2, VF=100,
                     LF=0.05, LA=0.02, TAUW=0.00002, TAUO=2, GAW=0.0000005, GAO=2, DF=3,
                     GR=0.001, FR=2, CPM=10, FOC=0.1, DENP=1500), None),
    # A lighter chemical with the constant entered, in a larger fish in turbid water.
    'entered': (dict(MW=128.17, WS=0, VP=0, LKOW=3.37, TMH=48, CWTGM=0.003, FAW=1.5, VF=850,
                     LF=0.08, LA=0.04, TAUW=0.00003, TAUO=1.5, GAW=0.000001, GAO=1.8, DF=2.5,
                     GR=0.004, FR=1.5, CPM=40, FOC=0.15, DENP=1500), '43.01'),
}

if __name__ == '__main__':
    for case, (inp, henry) in CASES.items():
        s, order = model(inp, henry)
        for name in order:
            sys.stdout.write('    QTest::newRow("%s %s") << "%s" << "%s" << 0x%08xu;  // %.9g\n'
                             % (case, name, case, name, bits(s[name]), s[name]))
