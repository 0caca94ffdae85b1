// A host of the authoring API, start to end: opens a database file (or
// creates it), lists its tables, loads a table with a progress callback,
// changes rows, saves the table with its indices, and handles a save that
// the database refuses. docs/getting-started.md walks through it.
//
//   authoring_host [FILE]
//
// Without FILE it works in a new temporary directory, removed at the end.
// FILE may also be host:/path/file.fdb on a Firebird server (user and
// password from ISC_USER and ISC_PASSWORD).

#include <orvane/authoring/data_exception.h>
#include <orvane/authoring/data_index.h>
#include <orvane/authoring/dberror.h>
#include <orvane/authoring/gauthoring.h>
#include <orvane/core/debug_output.h>
#include <orvane/db/session_settings.h>
#include <orvane/platform/exceptions.h>
#include <orvane/platform/string.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

namespace Platform = Orvane::Platform;
using Orvane::Data::DataException;
using Orvane::Data::DataIndex;
using Orvane::Data::GAuthoring;

namespace {

std::string Utf8(const Platform::String& text) { return Platform::ToUtf8(text); }

// The indices the host keeps with its table: a unique one on NAME and a
// descending one on POPULATION.
std::vector<std::shared_ptr<DataIndex>> CityIndices() {
    auto byName = std::make_shared<DataIndex>(
        u"IDX_CITY_NAME", std::make_shared<DataIndex::StringList>(DataIndex::StringList{u"NAME"}), true);
    auto byPopulation = std::make_shared<DataIndex>(
        u"IDX_CITY_POPULATION", std::make_shared<DataIndex::StringList>(DataIndex::StringList{u"POPULATION"}), false);
    byPopulation->SetDescending(true);
    return {byName, byPopulation};
}

Platform::DataTable NewCityTable() {
    Platform::DataTable table(u"CITY");
    table.Columns().Add(Platform::DataColumn(u"ID", Platform::DataType::Int32));
    Platform::DataColumn name(u"NAME", Platform::DataType::String);
    name.SetMaxLength(40);
    table.Columns().Add(name);
    table.Columns().Add(Platform::DataColumn(u"POPULATION", Platform::DataType::Int32));
    const struct {
        int32_t id;
        const char16_t* name;
        int32_t population;
    } rows[] = {{1, u"Lyon", 522969}, {2, u"Graz", 291072}, {3, u"Turku", 195301}};
    for (const auto& city : rows) {
        Platform::DataRow row = table.NewRow();
        row.Set(u"ID", city.id);
        row.Set(u"NAME", city.name);
        row.Set(u"POPULATION", city.population);
        table.Rows().Add(std::move(row));
    }
    return table;
}

void Print(const Platform::DataTable& table) {
    for (const Platform::DataColumn& column : table.Columns()) {
        std::cout << Utf8(column.ColumnName()) << '\t';
    }
    std::cout << '\n';
    for (const Platform::DataRow& row : table.Rows()) {
        for (const Platform::Value& value : row.ItemArray()) {
            std::cout << (value.IsNull() ? "NULL" : Utf8(value.ToString())) << '\t';
        }
        std::cout << '\n';
    }
}

// What a failed save tells a user: the failing row or index (by position),
// what failed in words (DBErrorText), the engine's own words, and whether the
// old table is still there.
void Report(const DataException& error) {
    std::cout << "save refused: " << Orvane::Data::DBErrorText(error.ErrorState());
    if (error.RowId() >= 0) {
        std::cout << " (position " << error.RowId() << ")";
    }
    std::cout << "\n  engine: " << (error.Detail().empty() ? "-" : error.Detail()) << "\n  "
              << (error.Outcome() == Orvane::Data::SaveOutcome::so_old_table
                      ? "the old table is unchanged"
                      : "the new table is complete; the next open finishes the save")
              << '\n';
}

int Run(const std::string& file) {
    // Settings: an attach waits at most 10 s for a server; the user and
    // password would be Orvane::DB::SessionSettings::SetUserName / SetPassword.
    Orvane::DB::SessionSettings::SetConnectTimeout(std::chrono::seconds(10));
    // The engine's diagnostics go to standard error by default; this host
    // keeps them in its own stream with a mark.
    Orvane::Vendra::SetConsoleSink([](std::string_view text) { std::clog << "[engine] " << text; });

    // Open the file, or create it.
    std::unique_ptr<GAuthoring> database;
    if (std::filesystem::exists(file)) {
        database = std::make_unique<GAuthoring>(Platform::FromUtf8(file));
    } else {
        database = GAuthoring::Create(Platform::FromUtf8(file));
        if (!database) {
            std::cerr << "cannot create " << file << '\n';
            return 1;
        }
    }

    // A first table, when the file has none yet.
    if (database->TableNames().empty()) {
        const auto indices = CityIndices();
        database->Save(NewCityTable(), &indices);
    }
    std::cout << "tables:";
    for (const Platform::String& name : database->TableNames()) {
        std::cout << ' ' << Utf8(name);
    }
    std::cout << '\n';

    // Load with progress, change rows, save with the indices.
    std::unique_ptr<Platform::DataTable> table = database->Table(u"CITY", [](const Platform::String& step, float done) {
        std::cout << "  loading: " << Utf8(step) << ' ' << static_cast<int>(done * 100) << "%\n";
    });
    Print(*table);
    Platform::DataRow& first = table->Rows()[0];
    first.Set(u"POPULATION", 523000);
    Platform::DataRow added = table->NewRow();
    added.Set(u"ID", 4);
    added.Set(u"NAME", u"Ghent");
    added.Set(u"POPULATION", 265086);
    table->Rows().Add(std::move(added));
    const auto indices = CityIndices();
    database->Save(*table, &indices);
    std::cout << "saved; indices:";
    for (const auto& index : database->Indices(u"CITY")) {
        std::cout << ' ' << Utf8(index->ToString());
    }
    std::cout << '\n';

    // A save that the database refuses: a second "Graz" in the unique index.
    Platform::DataRow twin = table->NewRow();
    twin.Set(u"ID", 5);
    twin.Set(u"NAME", u"Graz");
    twin.Set(u"POPULATION", 1);
    table->Rows().Add(std::move(twin));
    try {
        database->Save(*table, &indices);
        std::cerr << "the duplicate was saved\n";
        return 1;
    } catch (const DataException& error) {
        Report(error);
    }
    Print(*database->Table(u"CITY"));
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::filesystem::path directory;
    std::string file;
    if (argc > 1) {
        file = argv[1];
    } else {
        std::string pattern = (std::filesystem::temp_directory_path() / "authoring-host-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            std::cerr << "cannot create a temporary directory\n";
            return 1;
        }
        directory = pattern;
        // The session writes its log file database_fb.log into the working
        // directory.
        std::filesystem::current_path(directory);
        file = (directory / "cities.fdb").string();
    }
    int status = 1;
    try {
        status = Run(file);
    } catch (const Platform::Exception& error) {
        std::cerr << "authoring_host: " << error.what() << (error.Detail().empty() ? "" : ": ") << error.Detail()
                  << '\n';
    }
    if (!directory.empty()) {
        std::error_code ec;
        std::filesystem::current_path(directory.parent_path(), ec);
        std::filesystem::remove_all(directory, ec);
    }
    return status;
}
