#!/usr/bin/env python3
"""Reads benchmark reports (run A files, run B files) and prints the targets table
and the case-by-case comparison as Markdown.
usage: compare_runs.py A1.md[,A2.md...] B1.md[,B2.md...]"""
import re, sys

def parse(paths):
    out = {}
    for p in paths.split(','):
        engine = layout = None
        for line in open(p, encoding='utf-8'):
            if line.startswith('#') and '(table ' in line:
                m = re.search(r'\(table (\w+)', line)
                layout = {'BENCH': 'five', 'WIDE': 'wide', 'TEXTS': 'text'}.get(m.group(1), '?')
            elif re.match(r'#+ Embedded', line):
                engine = 'embedded'
            elif re.match(r'#+ Through the server', line):
                engine = 'server'
            elif line.startswith('#### '):
                m = re.search(r'\(table (\w+)', line)
                layout = {'BENCH': 'five', 'WIDE': 'wide', 'TEXTS': 'text'}.get(m.group(1) if m else '', '?')
            elif line.startswith('| ') and engine and not line.startswith('| group') :
                c = [x.strip() for x in line.strip().strip('|').split('|')]
                if len(c) < 6 or c[0] not in ('load', 'save', 'serialize', 'deserialize', 'image'):
                    continue
                key = (engine, layout, c[0], c[1], c[2])
                out[key] = dict(seconds=c[3], x=c[5], mem=c[7] if len(c) > 7 else '')
    return out

A, B = parse(sys.argv[1]), parse(sys.argv[2])

def num(s):
    try:
        return float(s)
    except ValueError:
        return None

def get(run, key, field='x'):
    v = run.get(key)
    return v[field] if v else ''

targets = [
    ('load, 50 columns, 100k rows', '≥ 0.8× the fetch loop', ('embedded', 'wide', 'load', 'GAuthoring::Table', '100000'), 'x', 0.8, True),
    ('load, text table, 100k rows', '≥ 0.8× the fetch loop', ('embedded', 'text', 'load', 'GAuthoring::Table', '100000'), 'x', 0.8, True),
    ('load, text table, 100k rows, against Qt', '≥ 1.5× Qt', 'QT', 'x', 1.5, True),
    ('load, five columns, 10k rows', '≥ 0.8×', ('embedded', 'five', 'load', 'GAuthoring::Table', '10000'), 'x', 0.8, True),
    ('load peak memory, five columns, 1M rows', '≤ 3× the value bytes', ('embedded', 'five', 'load', 'GAuthoring::Table', '1000000'), 'mem', 3.0, False),
    ('save over an existing table, 1M rows', '≥ 0.85× the prepared-INSERT loop', ('embedded', 'five', 'save', 'GAuthoring::Save, existing table', '1000000'), 'x', 0.85, True),
    ('save of a new table, 50 columns, 100k rows', '≥ 0.9×', ('embedded', 'wide', 'save', 'GAuthoring::Save, new table', '100000'), 'x', 0.9, True),
]
for lay in ('five', 'wide', 'text'):
    for rows in ('10000', '100000'):
        for case, what, lim in (('GAuthoring::Save, new table', 'save of a new table', 2.0),
                                ('GAuthoring::Save, existing table', 'save over an existing table', 2.0),
                                ('GAuthoring::Table', 'load', 0.8)):
            k = ('server', lay, 'save' if 'Save' in case else 'load', case, rows)
            if k in A or k in B:
                targets.append((f'server: {what}, {lay}, {rows} rows',
                                '≥ 2× the prepared-INSERT loop' if lim == 2.0 else '≥ 0.8× the fetch loop', k, 'x', lim, True))

def qt_ratio(run):
    lib = run.get(('embedded', 'text', 'load', 'GAuthoring::Table', '100000'))
    qt = run.get(('embedded', 'text', 'load', 'Qt QIBASE QSqlQuery', '100000'))
    if not lib or not qt:
        return ''
    return '%.2f' % (float(qt['seconds']) / float(lib['seconds']))

print('| case | target | run A | run B | met? |')
print('|---|---|---:|---:|---|')
for name, tgt, key, field, lim, higher in targets:
    if key == 'QT':
        a, b = qt_ratio(A), qt_ratio(B)
    else:
        a, b = get(A, key, field), get(B, key, field)
    fa, fb = num(a), num(b)
    if fa is None or fb is None:
        met = 'not measured'
    else:
        ma = fa >= lim if higher else fa <= lim
        mb = fb >= lim if higher else fb <= lim
        met = ('yes' if ma else 'no') if ma == mb else 'not reproduced'
    print(f'| {name} | {tgt} | {a} | {b} | {met} |')

print()
print('| engine | layout | group | case | rows | x limit, run A | run B | mem / value bytes, run A | run B | |')
print('|---|---|---|---|---:|---:|---:|---:|---:|---|')
for key in sorted(set(A) | set(B), key=lambda k: list(A).index(k) if k in A else 10**6):
    a, b = A.get(key, {}), B.get(key, {})
    xa, xb = a.get('x', ''), b.get('x', '')
    if xa == 'limit':
        xa = f"limit ({a['seconds']} s)"
    if xb == 'limit':
        xb = f"limit ({b['seconds']} s)"
    flag = ''
    fa, fb = num(a.get('x', '')), num(b.get('x', ''))
    if fa and fb and abs(fa - fb) / max(fa, fb) > 0.10:
        flag = 'differs > 10 %'
    elif a.get('x') == 'limit' and b.get('x') == 'limit':
        sa, sb = num(a['seconds']), num(b['seconds'])
        if sa and sb and abs(sa - sb) / max(sa, sb) > 0.10:
            flag = 'time differs > 10 %'
    print(f"| {key[0]} | {key[1]} | {key[2]} | {key[3]} | {key[4]} | {xa} | {xb} | {a.get('mem', '')} | {b.get('mem', '')} | {flag} |")
