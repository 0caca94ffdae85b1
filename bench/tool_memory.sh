#!/usr/bin/env bash
# Peak resident memory of the tool on a 1 000 000-row table: `orvane import`
# of a generated CSV file (about 66 MB: the five-column layout's kind of
# values, with NULLs), `orvane export` of the imported table, `orvane show
# --format csv` of it (which writes each row as it goes, as export does),
# and `orvane show --limit 1` and `orvane columns`, which read two rows and
# none. Measured with /usr/bin/time -v, in a temporary directory that is
# removed afterwards.
#
#   bash bench/tool_memory.sh PATH/TO/orvane [ROWS]
set -euo pipefail
tool="$(readlink -f "${1:?usage: tool_memory.sh PATH/TO/orvane [ROWS]}")"
rows="${2:-1000000}"
work="$(mktemp -d /tmp/orvane-tool-memory-XXXXXX)"
trap 'rm -rf "$work"' EXIT
cd "$work"

python3 - "$rows" <<'PY'
import datetime, sys
rows = int(sys.argv[1])
base = datetime.datetime(2001, 1, 1)
with open("rows.csv", "w") as f:
    f.write("ID,NAME,PRICE,STAMP,CODE\n")
    for i in range(rows):
        name = "" if i % 7 == 3 else ("name %d " % i + "x" * 40)[:10 + i % 31].rstrip()
        price = "" if i % 11 == 5 else repr(i * 0.25 + 0.125)
        stamp = "" if i % 13 == 7 else (base + datetime.timedelta(seconds=i * 37)).strftime("%Y-%m-%d %H:%M:%S")
        code = "" if i % 17 == 9 else "C%07d" % i
        f.write(f"{i},{name},{price},{stamp},{code}\n")
PY

peak() {  # peak resident set in KiB of the command "$@"
    /usr/bin/time -v "$@" > /dev/null 2> time.txt || { cat time.txt >&2; exit 1; }
    awk -F': ' '/Maximum resident set size/ {print $2}' time.txt
}
seconds() { awk -F': ' '/Elapsed \(wall clock\)/ {print $2}' time.txt; }

"$tool" create test.fdb > /dev/null
file_kib=$(( $(stat -c %s rows.csv) / 1024 ))
import_kib="$(peak "$tool" import test.fdb T rows.csv)"; import_time="$(seconds)"
export_kib="$(peak "$tool" export test.fdb T -o out.csv)"; export_time="$(seconds)"
stdout_kib="$(peak "$tool" export test.fdb T)"
show_kib="$(peak "$tool" show test.fdb T --format csv)"; show_time="$(seconds)"
first_kib="$(peak "$tool" show test.fdb T --limit 1)"; first_time="$(seconds)"
columns_kib="$(peak "$tool" columns test.fdb T)"; columns_time="$(seconds)"
cmp -s <(tail -n +2 out.csv | wc -l) <(echo "$rows") || { echo "export wrote another row count" >&2; exit 1; }

mib() { awk -v k="$1" 'BEGIN { printf "%.1f", k / 1024 }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
echo "| command | peak (MiB) | ratio | wall clock |"
echo "|---|---:|---:|---:|"
echo "| CSV file, $rows rows | $(mib "$file_kib") | | |"
echo "| orvane import | $(mib "$import_kib") | $(ratio "$import_kib" "$file_kib") x the file | $import_time |"
echo "| orvane columns (reads no row) | $(mib "$columns_kib") | | $columns_time |"
echo "| orvane show --limit 1 (reads two rows) | $(mib "$first_kib") | | $first_time |"
echo "| orvane export -o FILE | $(mib "$export_kib") | $(ratio "$export_kib" "$file_kib") x the file | $export_time |"
echo "| orvane export (standard output) | $(mib "$stdout_kib") | $(ratio "$stdout_kib" "$file_kib") x the file | |"
echo "| orvane show --format csv | $(mib "$show_kib") | $(ratio "$show_kib" "$stdout_kib") x export | $show_time |"
