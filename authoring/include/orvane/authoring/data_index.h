// The descriptor of one index of a table: its name, its columns, unique or not, and what the catalog adds.
#pragma once

#include <orvane/authoring/export.h>

#include <memory>
#include <utility>
#include <vector>

#include <orvane/platform/string.h>

namespace Orvane::Data {

// The constraint an index was made for by the database, if any.
enum class IndexConstraint {
    ic_none,
    ic_primary_key,
    ic_foreign_key,
    ic_unique,
};

// One index of a database table: its name, the indexed columns in key order
// and whether it is unique. The column list is shared, never copied: entries
// written through Columns() are what the descriptor holds.
class ORVANE_AUTHORING_EXPORT DataIndex {
public:
    // A list of column names.
    using StringList = std::vector<Platform::String>;

    // A null list raises Platform::ArgumentNullException.
    DataIndex(Platform::String Name, std::shared_ptr<StringList> Columns, bool Unique);
    // The name, a new empty column list, not unique.
    explicit DataIndex(Platform::String Name);

    // The index name.
    const Platform::String& Name() const { return _Name; }

    // The stored list itself.
    const std::shared_ptr<StringList>& Columns() const { return _Columns; }
    // A null list raises Platform::ArgumentNullException; the old list stays.
    void SetColumns(std::shared_ptr<StringList> Cols);

    // Whether the index is unique.
    bool Unique() const { return _Unique; }
    // Makes the index unique or not.
    void SetUnique(bool in_Unique) { _Unique = in_Unique; }

    // What else the catalog says of an index that another program made; a
    // descriptor a host makes is ascending, active, on columns and of no
    // constraint. A save writes a descending index as one.
    bool Descending() const { return _Descending; }
    // Makes the index descending or ascending.
    void SetDescending(bool in_Descending) { _Descending = in_Descending; }
    // Whether the index is active (the database keeps and uses it).
    bool Active() const { return _Active; }
    // Marks the index active or inactive.
    void SetActive(bool in_Active) { _Active = in_Active; }
    // The source of the expression of an index COMPUTED BY one (its column
    // list is then empty); empty for an index on columns.
    const Platform::String& Expression() const { return _Expression; }
    // Sets the expression source; empty for an index on columns.
    void SetExpression(Platform::String in_Expression) { _Expression = std::move(in_Expression); }
    // The constraint the database made the index for, ic_none for none.
    IndexConstraint Constraint() const { return _Constraint; }
    // Sets the constraint the index was made for.
    void SetConstraint(IndexConstraint in_Constraint) { _Constraint = in_Constraint; }

    // "[NAME] (n)" for a unique index, "NAME (n)" otherwise; n is the length
    // of the column list, empty entries included.
    Platform::String ToString() const;

private:
    std::shared_ptr<StringList> _Columns;
    Platform::String _Name;
    bool _Unique = false;
    bool _Descending = false;
    bool _Active = true;
    Platform::String _Expression;
    IndexConstraint _Constraint = IndexConstraint::ic_none;
};

}  // namespace Orvane::Data
