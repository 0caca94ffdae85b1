// Firebird descriptor areas (XSQLDA) owned through a unique_ptr, and the helpers that read their entries.
#pragma once

#include <orvane/db/export.h>

#include <ibase.h>

#include <memory>

namespace Orvane::DB {

// Frees a descriptor area made for a statement's columns or parameters.
struct ORVANE_DB_EXPORT SqldaDeleter {
    // Frees the area; null does nothing.
    void operator()(XSQLDA* in_Sqlda) const;
};
// A descriptor area owned by its holder.
using Sqlda = std::unique_ptr<XSQLDA, SqldaDeleter>;

// The type code without its nullable bit.
ORVANE_DB_EXPORT short BaseType(const XSQLVAR& in_Var);

// A descriptor area with room for in_Count entries (at least one),
// zero-filled, version 1.
ORVANE_DB_EXPORT Sqlda MakeSqlda(short in_Count);

// Lays the entries out in one zero-filled buffer and points their data and
// indicator fields into it: each value aligned to its length (text to 1, a
// varying text's length word to 2), each 16-bit indicator after its value.
ORVANE_DB_EXPORT std::unique_ptr<char[]> LayOutRowBuffer(XSQLDA& io_Sqlda);

}  // namespace Orvane::DB
