// A short tour of the native database layer: creates a database file in a
// fresh temporary directory, creates a table, inserts a few rows, reads them
// back as a result table and prints it as an aligned text table. The
// directory, with the database and the session's log file, is removed at the
// end.

#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include <orvane/core/gdatetime.h>
#include <orvane/db/gfirebird.h>

namespace {

using Orvane::DB::EError;
using Orvane::DB::GTable;
using Orvane::Vendra::GSString;

// A fresh temporary directory that is the working directory while it lives,
// so that the session's log file "database_fb.log" lands there too.
class WorkDirectory {
public:
    WorkDirectory() {
        std::string pattern = (std::filesystem::temp_directory_path() / "example-table-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("cannot create a temporary directory: " + std::string(std::strerror(errno)));
        }
        m_Path = pattern;
        m_Previous = std::filesystem::current_path();
        std::filesystem::current_path(m_Path);
    }
    ~WorkDirectory() {
        std::error_code ec;
        std::filesystem::current_path(m_Previous, ec);
        std::filesystem::remove_all(m_Path, ec);
    }
    WorkDirectory(const WorkDirectory&) = delete;
    WorkDirectory& operator=(const WorkDirectory&) = delete;

    const std::filesystem::path& Path() const { return m_Path; }

private:
    std::filesystem::path m_Path;
    std::filesystem::path m_Previous;
};

const char* TypeName(Orvane::DB::EDataType in_Type) {
    switch (in_Type) {
        case Orvane::DB::dt_text: return "text";
        case Orvane::DB::dt_raw: return "raw";
        case Orvane::DB::dt_double: return "double";
        case Orvane::DB::dt_float: return "float";
        case Orvane::DB::dt_int32: return "int32";
        case Orvane::DB::dt_decimal: return "decimal";
        case Orvane::DB::dt_int16: return "int16";
        case Orvane::DB::dt_datetime: return "datetime";
        case Orvane::DB::dt_varchar: return "varchar";
        default: return "unsupported";
    }
}

template <typename T>
T Read(const std::uint8_t* in_Data) {
    T value;
    std::memcpy(&value, in_Data, sizeof value);
    return value;
}

std::string Number(const char* in_Format, double in_Value) {
    char text[64];
    std::snprintf(text, sizeof text, in_Format, in_Value);
    return text;
}

// The text of one cell, by its type tag.
std::string CellText(const Orvane::DB::GCell& in_Cell) {
    const std::uint8_t* data = in_Cell.Data();
    if (data == nullptr) {
        return in_Cell.Type() == Orvane::DB::dt_unsupported ? "(not shown)" : "NULL";
    }
    switch (in_Cell.Type()) {
        case Orvane::DB::dt_text:
        case Orvane::DB::dt_varchar: return reinterpret_cast<const char*>(data);
        case Orvane::DB::dt_int32: return std::to_string(Read<std::int32_t>(data));
        case Orvane::DB::dt_int16: return std::to_string(Read<std::int16_t>(data));
        case Orvane::DB::dt_float: return Number("%.7g", Read<float>(data));
        case Orvane::DB::dt_double: return Number("%.15g", Read<double>(data));
        case Orvane::DB::dt_decimal: {
            // The table does not carry the scale; amounts in cents read best with two places.
            const double value = Read<double>(data);
            const bool cents = std::fabs(value * 100 - std::round(value * 100)) < 1e-6;
            return Number(cents ? "%.2f" : "%.15g", value);
        }
        case Orvane::DB::dt_datetime: {
            const Orvane::Vendra::GDateTime when(Read<std::int64_t>(data));
            char text[32];
            std::snprintf(text, sizeof text, "%04lld-%02llu-%02llu %02llu:%02llu:%02llu",
                          static_cast<long long>(when.Year()), static_cast<unsigned long long>(when.Month()),
                          static_cast<unsigned long long>(when.Day()), static_cast<unsigned long long>(when.Hours()),
                          static_cast<unsigned long long>(when.Minutes()),
                          static_cast<unsigned long long>(when.Seconds()));
            return text;
        }
        default: return "(not shown)";
    }
}

bool IsNumeric(Orvane::DB::EDataType in_Type) {
    return in_Type == Orvane::DB::dt_int32 || in_Type == Orvane::DB::dt_int16 || in_Type == Orvane::DB::dt_float ||
           in_Type == Orvane::DB::dt_double || in_Type == Orvane::DB::dt_decimal;
}

void PrintTable(const GTable& in_Table) {
    const std::uint32_t cols = in_Table.ColCount();
    std::vector<std::vector<std::string>> lines(2);
    for (std::uint32_t c = 0; c < cols; ++c) {
        lines[0].push_back(in_Table.Col(c)->Name().str());
        lines[1].push_back(TypeName(in_Table.Col(c)->Type()));
    }
    for (std::uint32_t r = 0; r < in_Table.RowCount(); ++r) {
        std::vector<std::string> line;
        for (std::uint32_t c = 0; c < cols; ++c) {
            line.push_back(CellText(*in_Table.Row(r)->Cell(c)));
        }
        lines.push_back(std::move(line));
    }
    std::vector<std::size_t> widths(cols, 0);
    for (const auto& line : lines) {
        for (std::uint32_t c = 0; c < cols; ++c) {
            widths[c] = std::max(widths[c], line[c].size());
        }
    }
    const auto rule = [&] {
        std::string text = "+";
        for (std::size_t w : widths)
            text += std::string(w + 2, '-') + "+";
        std::cout << text << "\n";
    };
    const auto print = [&](const std::vector<std::string>& in_Line, bool in_Data) {
        std::string text = "|";
        for (std::uint32_t c = 0; c < cols; ++c) {
            const std::string pad(widths[c] - in_Line[c].size(), ' ');
            const bool right = in_Data && IsNumeric(in_Table.Col(c)->Type());
            text += " " + (right ? pad + in_Line[c] : in_Line[c] + pad) + " |";
        }
        std::cout << text << "\n";
    };
    rule();
    print(lines[0], false);
    print(lines[1], false);
    rule();
    for (std::size_t i = 2; i < lines.size(); ++i)
        print(lines[i], true);
    rule();
    std::cout << in_Table.RowCount() << (in_Table.RowCount() == 1 ? " row\n" : " rows\n");
}

// The session's log (UTF-16LE, every unit the session writes is below 256).
std::string LogText() {
    std::ifstream in("database_fb.log", std::ios::binary);
    const std::string bytes(std::istreambuf_iterator<char>(in), {});
    std::string text;
    for (std::size_t i = 2; i + 1 < bytes.size(); i += 2)
        text.push_back(bytes[i]);
    return text;
}

bool Check(EError in_Result, const char* in_Step) {
    if (in_Result == Orvane::DB::er_ok) {
        return true;
    }
    std::cerr << "Failed while " << in_Step << " (result code " << in_Result << ").\n"
              << "The session's log says:" << LogText() << "\n";
    return false;
}

int Run() {
    WorkDirectory dir;
    const GSString file((dir.Path() / "example.fdb").string().c_str());
    std::cout << "Creating the database " << file.str() << "\n";

    Orvane::DB::GFirebird session;
    if (!Check(session.CreateDatabase(file), "creating the database") ||
        !Check(session.AttachDatabase(file), "attaching to the database")) {
        return 1;
    }

    const char* statements[] = {
        "CREATE TABLE PRODUCTS (ID INTEGER NOT NULL, NAME VARCHAR(20), PRICE NUMERIC(9,2), "
        "ADDED TIMESTAMP, NOTE VARCHAR(30))",
        "INSERT INTO PRODUCTS VALUES (1, 'Desk lamp', 24.90, '2024-03-01 09:15:00', 'LED, warm white')",
        "INSERT INTO PRODUCTS VALUES (2, 'Notebook', 3.50, '2024-03-02 14:30:45', NULL)",
        "INSERT INTO PRODUCTS VALUES (3, 'Office chair', 149.00, '2024-02-29 18:05:10', 'Back order')",
        "INSERT INTO PRODUCTS (ID, NAME) VALUES (4, 'Gift card')",
    };
    for (const char* sql : statements) {
        std::cout << "  " << sql << "\n";
        if (!Check(session.Execute(GSString(sql)), "running a statement")) {
            return 1;
        }
    }

    const GSString query("SELECT ID, NAME, PRICE, ADDED, NOTE FROM PRODUCTS ORDER BY ID");
    std::cout << "\n" << query.str() << "\n";
    GTable table;
    if (!Check(session.QueryOwnTransaction(query, table), "reading the table")) {
        return 1;
    }
    PrintTable(table);

    if (!Check(session.DetachDatabase(), "detaching")) {
        return 1;
    }
    std::cout << "\nRemoving " << dir.Path().string() << "\n";
    return 0;
}

}  // namespace

int main() {
    try {
        return Run();
    } catch (const std::exception& e) {
        std::cerr << "example_table: " << e.what() << "\n";
        return 1;
    }
}
