#!/usr/bin/env python3
"""Reads the reports of two benchmark runs (run A files, run B files), judges
every figure against its target on every layout and size, and prints the
targets table and the case-by-case comparison as Markdown.

usage: compare_runs.py A1.md[,A2.md...] B1.md[,B2.md...]

A target is "met" only when both runs meet it; where either run misses it,
the verdict is "not met" (and says which run met it, if one did)."""
import re
import sys

LAYOUTS = {'BENCH': 'five', 'WIDE': 'wide', 'TEXTS': 'text'}
GROUPS = ('load', 'save', 'serialize', 'deserialize', 'image')

LIBRARY_LOAD = 'GAuthoring::Table'
QT_LOAD = 'Qt QIBASE QSqlQuery'
SAVE_NEW = 'GAuthoring::Save, new table'
SAVE_EXISTING = 'GAuthoring::Save, existing table'

# Load peak memory over the value bytes before this round's work (the
# highest of the two runs at 9ca973e): the smaller sizes must fall below it.
MEMORY_BEFORE = {
    ('embedded', 'five', '10000'): 5.06,
    ('embedded', 'five', '100000'): 5.26,
    ('embedded', 'wide', '10000'): 3.70,
    ('embedded', 'text', '10000'): 3.57,
    ('server', 'five', '10000'): 3.38,
    ('server', 'wide', '10000'): 2.48,
    ('server', 'text', '10000'): 2.43,
}


def parse(paths):
    out = {}
    for p in paths.split(','):
        engine = layout = None
        for line in open(p, encoding='utf-8'):
            if re.match(r'#+ Embedded', line) or line.startswith('Engine: embedded'):
                engine = 'embedded'
            elif re.match(r'#+ Through the server', line) or line.startswith('Engine: server'):
                engine = 'server'
            elif line.startswith('#') and '(table ' in line:
                m = re.search(r'\(table (\w+)', line)
                layout = LAYOUTS.get(m.group(1), '?')
            elif line.startswith('| ') and engine and layout:
                c = [x.strip() for x in line.strip().strip('|').split('|')]
                if len(c) < 6 or c[0] not in GROUPS:
                    continue
                out[(engine, layout, c[0], c[1], c[2])] = dict(
                    seconds=c[3], x=c[5], mem=c[7] if len(c) > 7 else '', stored=c[10] if len(c) > 10 else '')
    return out


def num(s):
    try:
        return float(s)
    except (TypeError, ValueError):
        return None


def sizes(runs, engine, layout):
    found = set()
    for run in runs:
        for k in run:
            if k[0] == engine and k[1] == layout and k[2] == 'load' and k[3] == LIBRARY_LOAD:
                found.add(int(k[4]))
    return sorted(found)


def figure(run, how):
    """The figure of one run, or None when the run did not measure it."""
    kind, key = how
    v = run.get(key)
    if not v:
        return None
    if kind == 'x':
        return num(v['x'])
    if kind == 'mem':
        return num(v['mem'])
    if kind == 'qt':
        qt = run.get(key[:3] + (QT_LOAD, key[4]))
        lib, other = num(v['seconds']), num(qt['seconds']) if qt else None
        return other / lib if lib and other else None
    return None


def targets(A, B):
    out = []
    for engine in ('embedded', 'server'):
        for layout in ('five', 'wide', 'text'):
            measured = sizes((A, B), engine, layout)
            for rows in measured:
                r = str(rows)
                load = (engine, layout, 'load', LIBRARY_LOAD, r)
                where = f'{engine}, {layout}, {rows} rows'
                if engine == 'embedded':
                    floor = 0.9 if rows >= 100000 else 0.85
                    out.append((f'load, {where}', f'≥ {floor}× the fetch loop', ('x', load), floor, True))
                    out.append((f'load, {where}, against Qt', 'faster than Qt (Qt time ÷ library time > 1)',
                                ('qt', load), 1.0, 'above'))
                else:
                    out.append((f'load, {where}', '≥ 0.85× the fetch loop through the server', ('x', load), 0.85,
                                True))
                if rows == measured[-1]:
                    out.append((f'load peak memory, {where}', '≤ 3× the value bytes', ('mem', load), 3.0, False))
                elif (engine, layout, r) in MEMORY_BEFORE:
                    before = MEMORY_BEFORE[(engine, layout, r)]
                    out.append((f'load peak memory, {where}', f'below {before:.2f}× the value bytes (before)',
                                ('mem', load), before, 'below'))
                if engine == 'embedded':
                    new_floor = existing_floor = 0.9
                else:
                    new_floor = existing_floor = 5.0 if layout == 'five' else 3.0
                new = (engine, layout, 'save', SAVE_NEW, r)
                existing = (engine, layout, 'save', SAVE_EXISTING, r)
                if new in A or new in B:
                    out.append((f'save of a new table, {where}', f'≥ {new_floor:g}× the prepared-INSERT loop',
                                ('x', new), new_floor, True))
                if existing in A or existing in B:
                    out.append((f'save over an existing table, {where}',
                                f'≥ {existing_floor:g}× DELETE + the prepared-INSERT loop', ('x', existing),
                                existing_floor, True))
    return out


def meets(value, limit, how):
    if how is True:
        return value >= limit
    if how is False:
        return value <= limit
    if how == 'above':
        return value > limit
    return value < limit  # 'below'


def verdict(a, b, limit, how):
    if a is None or b is None:
        return 'not measured in both runs'
    ma, mb = meets(a, limit, how), meets(b, limit, how)
    if ma and mb:
        return 'met'
    if ma:
        return 'not met (run A only)'
    if mb:
        return 'not met (run B only)'
    return 'not met'


def main():
    A, B = parse(sys.argv[1]), parse(sys.argv[2])

    print('| case | target | run A | run B | met? |')
    print('|---|---|---:|---:|---|')
    for name, target, how, limit, higher in targets(A, B):
        a, b = figure(A, how), figure(B, how)
        show = lambda v: '' if v is None else f'{v:.2f}'
        print(f'| {name} | {target} | {show(a)} | {show(b)} | {verdict(a, b, limit, higher)} |')

    # Every save case must leave the same table in both runs and for every
    # peer of the same layout and size.
    print()
    stored = {}
    for run in (A, B):
        for k, v in run.items():
            if v.get('stored'):
                stored.setdefault((k[0], k[1], k[4]), set()).add(v['stored'])
    differing = [k for k, s in stored.items() if len(s) > 1]
    if differing:
        for k in differing:
            print(f'**Stored tables differ**: {k[0]}, {k[1]}, {k[2]} rows: ' + '; '.join(sorted(stored[k])))
    else:
        print(f'Stored tables: every save case of both runs left the same table for its layout and size '
              f'({len(stored)} layouts and sizes).')

    print()
    print('| engine | layout | group | case | rows | x limit, run A | run B | mem / value bytes, run A | run B | |')
    print('|---|---|---|---|---:|---:|---:|---:|---:|---|')
    order = list(A) + [k for k in B if k not in A]
    for key in order:
        a, b = A.get(key, {}), B.get(key, {})
        xa, xb = a.get('x', ''), b.get('x', '')
        if xa == 'limit':
            xa = f"limit ({a['seconds']} s)"
        if xb == 'limit':
            xb = f"limit ({b['seconds']} s)"
        flag = ''
        fa, fb = num(a.get('x')), num(b.get('x'))
        if fa and fb and abs(fa - fb) / max(fa, fb) > 0.10:
            flag = 'differs > 10 %'
        elif a.get('x') == 'limit' and b.get('x') == 'limit':
            sa, sb = num(a['seconds']), num(b['seconds'])
            if sa and sb and abs(sa - sb) / max(sa, sb) > 0.10:
                flag = 'time differs > 10 %'
        print(f"| {key[0]} | {key[1]} | {key[2]} | {key[3]} | {key[4]} | {xa} | {xb} | {a.get('mem', '')} | "
              f"{b.get('mem', '')} | {flag} |")


if __name__ == '__main__':
    main()
