#pragma once

#include <cstdint>
#include <optional>
#include <string>

// The benchmark table: mixed column types with NULLs among them, the same
// rows for every peer, generated from the row number alone so that no case
// needs the rows of another in memory.
namespace Bench {

inline constexpr const char* kTableName = "BENCH";

inline constexpr const char* kCreateTable =
    "CREATE TABLE BENCH (ID INTEGER, NAME VARCHAR(40), PRICE DOUBLE PRECISION, "
    "STAMP TIMESTAMP, CODE CHAR(10))";

inline constexpr const char* kInsert = "INSERT INTO BENCH VALUES (?, ?, ?, ?, ?)";
inline constexpr const char* kSelect = "SELECT * FROM BENCH";

inline constexpr int kColumnCount = 5;

// Bytes of one row block of the library's result table for this layout:
// per column a null indicator and the value, and a terminator for the two
// text types (INTEGER 1+4, VARCHAR(40) 1+40+1, DOUBLE 1+8, TIMESTAMP 1+8,
// CHAR(10) 1+10+1).
inline constexpr std::uint64_t kRowBlockBytes = 5 + 42 + 9 + 9 + 12;

struct Stamp {
    int year, month, day, hour, minute, second;
};

struct Row {
    std::int32_t id;
    std::optional<std::string> name;   // 10 to 40 characters
    std::optional<double> price;
    std::optional<Stamp> stamp;
    std::optional<std::string> code;   // 8 characters; CHAR(10) pads with blanks
};

// Row number i of the table (0-based).
Row MakeRow(std::int64_t in_Index);

}  // namespace Bench
