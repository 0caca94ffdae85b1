// Allocation, freeing and reading of Firebird descriptor areas.
#include "db/sqlda.h"

#include <cstring>
#include <new>

namespace Orvane::DB {

void SqldaDeleter::operator()(XSQLDA* in_Sqlda) const { ::operator delete(in_Sqlda); }

short BaseType(const XSQLVAR& in_Var) { return static_cast<short>(in_Var.sqltype & ~1); }

Sqlda MakeSqlda(short in_Count) {
    const std::size_t entries = in_Count > 1 ? static_cast<std::size_t>(in_Count) : 1;
    const std::size_t length = sizeof(XSQLDA) + (entries - 1) * sizeof(XSQLVAR);
    void* memory = ::operator new(length);
    std::memset(memory, 0, length);
    Sqlda sqlda(static_cast<XSQLDA*>(memory));
    sqlda->version = SQLDA_VERSION1;
    sqlda->sqln = in_Count;
    return sqlda;
}

std::unique_ptr<char[]> LayOutRowBuffer(XSQLDA& io_Sqlda) {
    struct Place {
        std::size_t data;
        std::size_t indicator;
    };
    std::unique_ptr<Place[]> places(new Place[static_cast<std::size_t>(io_Sqlda.sqld)]);
    std::size_t offset = 0;
    for (short i = 0; i < io_Sqlda.sqld; ++i) {
        const XSQLVAR& var = io_Sqlda.sqlvar[i];
        std::size_t length = static_cast<unsigned short>(var.sqllen);
        std::size_t alignment = length;
        if (BaseType(var) == SQL_TEXT) {
            alignment = 1;
        } else if (BaseType(var) == SQL_VARYING) {
            length += 2;  // the 16-bit length word in front of the text
            alignment = 2;
        }
        if (alignment == 0) {
            alignment = 1;
        }
        offset = (offset + alignment - 1) / alignment * alignment;
        places[i].data = offset;
        offset += length;
        offset = (offset + 1) / 2 * 2;
        places[i].indicator = offset;
        offset += 2;
    }
    std::unique_ptr<char[]> buffer(new char[offset]());
    for (short i = 0; i < io_Sqlda.sqld; ++i) {
        io_Sqlda.sqlvar[i].sqldata = buffer.get() + places[i].data;
        io_Sqlda.sqlvar[i].sqlind = reinterpret_cast<short*>(buffer.get() + places[i].indicator);
    }
    return buffer;
}

}  // namespace Orvane::DB
