#include "stored_table.h"

#include <cstdio>
#include <cstring>
#include <ctime>
#include <stdexcept>
#include <string_view>

namespace Bench {

namespace {

// One row's hash: FNV-1a over each column's number, NULL flag and value
// bytes, then mixed (splitmix64's finalizer) so that a sum of row hashes
// keeps every bit of each.
class RowHash {
public:
    void Column(int in_Column, bool in_Null) {
        Add(&in_Column, sizeof in_Column);
        const unsigned char flag = in_Null ? 1 : 0;
        Add(&flag, 1);
    }
    void Add(const void* in_Bytes, std::size_t in_Length) {
        const auto* bytes = static_cast<const unsigned char*>(in_Bytes);
        for (std::size_t i = 0; i < in_Length; ++i)
            m_Hash = (m_Hash ^ bytes[i]) * 0x100000001b3ULL;
    }
    void Integer(std::int64_t in_Value) { Add(&in_Value, sizeof in_Value); }
    void Text(std::string_view in_Text) {
        Integer(static_cast<std::int64_t>(in_Text.size()));
        Add(in_Text.data(), in_Text.size());
    }
    void Stamp(const Bench::Stamp& in_Stamp, int in_TenThousandths) {
        for (int part : {in_Stamp.year, in_Stamp.month, in_Stamp.day, in_Stamp.hour, in_Stamp.minute, in_Stamp.second,
                         in_TenThousandths})
            Integer(part);
    }
    std::uint64_t Mixed() const {
        std::uint64_t z = m_Hash;
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        return z ^ (z >> 31);
    }

private:
    std::uint64_t m_Hash = 0xcbf29ce484222325ULL;
};

// A CHAR value comes back padded with blanks to its length.
std::string_view WithoutPadding(std::string_view in_Text) {
    while (!in_Text.empty() && in_Text.back() == ' ')
        in_Text.remove_suffix(1);
    return in_Text;
}

void AddDouble(RowHash& io_Hash, double in_Value) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &in_Value, sizeof bits);
    io_Hash.Add(&bits, sizeof bits);
}

}  // namespace

std::string TableSummary::Text() const {
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, "%llu rows, %llu NULLs, digest %016llx", static_cast<unsigned long long>(rows),
                  static_cast<unsigned long long>(nulls), static_cast<unsigned long long>(digest));
    return buffer;
}

TableSummary Summarize(const RowStore& in_Rows) {
    const Layout& layout = in_Rows.LayoutOf();
    TableSummary summary;
    for (std::int64_t r = 0; r < in_Rows.Rows(); ++r) {
        RowHash hash;
        for (int c = 0; c < static_cast<int>(layout.columns.size()); ++c) {
            const bool null = in_Rows.Null(r, c);
            hash.Column(c, null);
            if (null) {
                ++summary.nulls;
                continue;
            }
            switch (layout.columns[c].kind) {
                case ColumnKind::Integer: hash.Integer(in_Rows.Integer(r, c)); break;
                case ColumnKind::Double: AddDouble(hash, in_Rows.Real(r, c)); break;
                case ColumnKind::Timestamp: hash.Stamp(in_Rows.StampAt(r, c), 0); break;
                case ColumnKind::Varchar: hash.Text(in_Rows.Text(r, c)); break;
                case ColumnKind::Char: hash.Text(WithoutPadding(in_Rows.Text(r, c))); break;
            }
        }
        summary.digest += hash.Mixed();
        ++summary.rows;
    }
    return summary;
}

TableSummary SummarizeStored(Fb::Database& in_Database, const Layout& in_Layout) {
    Fb::Transaction tr(in_Database);
    Fb::Statement select(in_Database, tr, SelectSql(in_Layout));
    Fb::Descriptor& out = select.Output();
    const int columns = static_cast<int>(in_Layout.columns.size());
    if (out.Area()->sqld != columns)
        throw std::runtime_error("the stored table has " + std::to_string(out.Area()->sqld) + " columns, not " +
                                 std::to_string(columns));
    select.Execute();
    TableSummary summary;
    while (select.Fetch()) {
        RowHash hash;
        for (int c = 0; c < columns; ++c) {
            const XSQLVAR& var = out.Var(c);
            const bool null = (var.sqltype & 1) != 0 && *var.sqlind < 0;
            hash.Column(c, null);
            if (null) {
                ++summary.nulls;
                continue;
            }
            const short type = static_cast<short>(var.sqltype & ~1);
            switch (in_Layout.columns[c].kind) {
                case ColumnKind::Integer: {
                    if (type != SQL_LONG)
                        throw std::runtime_error("an INTEGER column is stored as another type");
                    ISC_LONG value = 0;
                    std::memcpy(&value, var.sqldata, sizeof value);
                    hash.Integer(value);
                    break;
                }
                case ColumnKind::Double: {
                    if (type != SQL_DOUBLE)
                        throw std::runtime_error("a DOUBLE PRECISION column is stored as another type");
                    double value = 0;
                    std::memcpy(&value, var.sqldata, sizeof value);
                    AddDouble(hash, value);
                    break;
                }
                case ColumnKind::Timestamp: {
                    if (type != SQL_TIMESTAMP)
                        throw std::runtime_error("a TIMESTAMP column is stored as another type");
                    ISC_TIMESTAMP stamp{};
                    std::memcpy(&stamp, var.sqldata, sizeof stamp);
                    std::tm t{};
                    isc_decode_timestamp(&stamp, &t);
                    hash.Stamp({t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec},
                               static_cast<int>(stamp.timestamp_time % 10000));
                    break;
                }
                case ColumnKind::Varchar: {
                    if (type != SQL_VARYING)
                        throw std::runtime_error("a VARCHAR column is stored as another type");
                    std::uint16_t length = 0;
                    std::memcpy(&length, var.sqldata, sizeof length);
                    hash.Text(std::string_view(var.sqldata + 2, length));
                    break;
                }
                case ColumnKind::Char: {
                    if (type != SQL_TEXT)
                        throw std::runtime_error("a CHAR column is stored as another type");
                    hash.Text(WithoutPadding(std::string_view(var.sqldata, static_cast<std::uint16_t>(var.sqllen))));
                    break;
                }
            }
        }
        summary.digest += hash.Mixed();
        ++summary.rows;
    }
    tr.Commit();
    return summary;
}

}  // namespace Bench
