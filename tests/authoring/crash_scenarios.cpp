#include "crash_scenarios.h"

#include <cstdio>

#include <orvane/platform/decimal.h>

namespace AuthoringTest {

Orvane::Platform::DataTable KindsTable(bool in_WithNote) {
    namespace Platform = Orvane::Platform;
    const struct {
        const char16_t* name;
        DataType type;
        int32_t maxLength;
        const char16_t* declared;
    } columns[] = {
        {u"ID", DataType::Int32, -1, u"INTEGER"},
        {u"BIG", DataType::Decimal, -1, u"BIGINT"},
        {u"AMOUNT", DataType::Decimal, -1, u"NUMERIC(18,4)"},
        {u"ON_DAY", DataType::DateTime, -1, u"DATE"},
        {u"CLOCK", DataType::DateTime, -1, u"TIME"},
        {u"STAMP", DataType::DateTime, -1, u"TIMESTAMP"},
        {u"FLAG", DataType::Boolean, -1, u"BOOLEAN"},
        {u"LABEL", DataType::String, 6, u"VARCHAR(6) CHARACTER SET WIN1252"},
    };
    Platform::DataTable table(u"ITEMS");
    for (const auto& c : columns) {
        Platform::DataColumn column(c.name, c.type);
        column.SetMaxLength(c.maxLength);
        column.SetDeclaredType(c.declared);
        table.Columns().Add(column);
    }
    if (in_WithNote) {
        table.Columns().Add(Platform::DataColumn(u"NOTE", DataType::String));
        table.Columns()[static_cast<int>(table.Columns().Count()) - 1].SetMaxLength(20);
    }
    for (int i = 1; i <= 3; ++i) {
        Platform::DataRow row = table.NewRow();
        row.Set(0, Value(int32_t{i + (in_WithNote ? 10 : 0)}));
        row.Set(1, Value(*Platform::Decimal::Parse(in_WithNote ? "-9223372036854775808" : "9223372036854775807")));
        row.Set(2, Value(*Platform::Decimal::Parse("-12345678901234.5678")));
        row.Set(3, Value(Platform::DateTime(2024, 2, 29, 0, 0, 0)));
        row.Set(4, Value(Platform::DateTime::WithTicks(1, 1, 1, 13, 45, 7, 1234 + i)));
        row.Set(5, Value(Platform::DateTime::WithTicks(2004, 2, 29, 13, 45, 7, 5000 + i)));
        row.Set(6, Value(i % 2 == 0));
        row.Set(7, Value(u"\u20ac\u201a"));
        if (in_WithNote)
            row.Set(8, i == 2 ? Value(u"") : Value(u"new"));
        table.Rows().Add(std::move(row));
    }
    return table;
}

std::vector<std::string> EventsOf(const std::string& in_Child, const std::string& in_Path,
                                  const std::string& in_Scenario) {
    const std::string command = in_Child + " '" + in_Path + "' 0 " + in_Scenario + " 2>/dev/null";
    std::vector<std::string> events;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        // An event is one line of any length (a block statement's text runs
        // to many kilobytes).
        std::string event;
        for (int c = std::fgetc(pipe); c != EOF; c = std::fgetc(pipe)) {
            if (c == '\n') {
                events.push_back(event);
                event.clear();
            } else {
                event.push_back(static_cast<char>(c));
            }
        }
        if (!event.empty())
            events.push_back(event);
        ::pclose(pipe);
    }
    return events;
}

void SaveOldContents(GAuthoring& db, const std::string& scenario) {
    if (scenario == "new")
        return;
    if (scenario == "kinds") {
        Indices indices{MakeIndex(u"ITEMS_ID", {u"ID"}, true)};
        db.Save(KindsTable(false), &indices);
        return;
    }
    auto table = MakeTable(u"ITEMS", {{u"ID", DataType::UInt32}, {u"NAME", DataType::String, 40}},
                           {{Value(uint32_t{1}), Value(u"one")}, {Value(uint32_t{2}), Value(u"two")}});
    Indices indices{MakeIndex(u"ITEMS_ID", {u"ID"}, true), MakeIndex(u"ITEMS_NAME", {u"NAME"}, false)};
    db.Save(table, &indices);
}

void SaveNewContents(GAuthoring& db, const std::string& scenario) {
    if (scenario == "kinds") {
        // Another column: built under a temporary name, swapped in, its
        // declarations going through the record of the save.
        Indices indices{MakeIndex(u"ITEMS_ID", {u"ID"}, true), MakeIndex(u"ITEMS_DAY", {u"ON_DAY", u"STAMP"}, false)};
        db.Save(KindsTable(true), &indices);
        return;
    }
    if (scenario == "inplace") {
        auto table = MakeTable(u"ITEMS", {{u"ID", DataType::UInt32}, {u"NAME", DataType::String, 40}},
                               {{Value(uint32_t{3}), Value(u"three")}, {Value(uint32_t{4}), Value()}});
        Indices indices{MakeIndex(u"ITEMS_ID", {u"ID"}, true), MakeIndex(u"ITEMS_NAME", {u"NAME"}, false)};
        db.Save(table, &indices);
        return;
    }
    if (scenario == "blocks") {
        // 255 rows of these columns fill a block: two full blocks and one of 90.
        std::vector<std::vector<Value>> rows;
        for (uint32_t i = 0; i < 600; ++i)
            rows.push_back(
                {Value(100 + i), i % 7 == 0 ? Value() : Value(u"row " + Orvane::Platform::ToString(int64_t{i}))});
        auto table = MakeTable(u"ITEMS", {{u"ID", DataType::UInt32}, {u"NAME", DataType::String, 40}}, rows);
        Indices indices{MakeIndex(u"ITEMS_ID", {u"ID"}, true), MakeIndex(u"ITEMS_NAME", {u"NAME"}, false)};
        db.Save(table, &indices);
        return;
    }
    if (scenario == "changed") {
        auto table =
            MakeTable(u"ITEMS",
                      {{u"CODE", DataType::UInt32},
                       {u"ID", DataType::Int32},
                       {u"LABEL", DataType::CharArray, -6},
                       {u"PRICE", DataType::Double},
                       {u"TITLE", DataType::String, 12}},
                      {{Value(uint32_t{70}), Value(int32_t{7}), Value(u"Lamp"), Value(2.5), Value(u"ʤ Ωμέγα")},
                       {Value(uint32_t{80}), Value(int32_t{8}), Value(), Value(-0.125), Value(u"\U0001F600中")},
                       {Value(uint32_t{90}), Value(int32_t{9}), Value(u"Desk"), Value(), Value()}});
        // Unicode text: its declaration goes through the record of the save.
        table.Columns()[4].SetUnicode(true);
        // A descending index: its direction goes through the record of the save.
        Indices indices{MakeIndex(u"ITEMS_ID", {u"ID", u"CODE"}, true), MakeIndex(u"ITEMS_PRICE", {u"PRICE"}, false)};
        indices[1]->SetDescending(true);
        db.Save(table, &indices);
        return;
    }
    auto table = MakeTable(u"ITEMS", {{u"ID", DataType::UInt32}, {u"NAME", DataType::String, 40}},
                           {{Value(uint32_t{7}), Value(u"Lamp")},
                            {Value(uint32_t{8}), Value()},
                            {Value(uint32_t{9}), Value(u"say \"hi\"")}});
    Indices indices{MakeIndex(u"ITEMS_ID", {u"ID"}, true), MakeIndex(u"ITEMS_N2", {u"NAME", u"ID"}, false)};
    indices[1]->SetDescending(true);
    db.Save(table, &indices);
}

}  // namespace AuthoringTest
