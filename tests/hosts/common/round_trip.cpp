#include "round_trip.h"

#include <orvane/platform/string.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <stdexcept>

#include <unistd.h>

namespace Platform = Orvane::Platform;
using Orvane::Data::DataIndex;
using Orvane::Data::GAuthoring;

RoundTrip::RoundTrip() {
    std::string pattern = (std::filesystem::temp_directory_path() / "orvane-host-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot create a temporary directory");
    }
    m_Directory = pattern;
    m_Previous = std::filesystem::current_path().string();
    std::filesystem::current_path(m_Directory);

    std::unique_ptr<GAuthoring> database = GAuthoring::Create(Platform::FromUtf8(m_Directory + "/host.fdb"));
    if (!database) {
        throw std::runtime_error("cannot create the database");
    }
    Platform::DataTable table(u"CITIES");
    table.Columns().Add(Platform::DataColumn(u"ID", Platform::DataType::Int32));
    Platform::DataColumn name(u"NAME", Platform::DataType::String);
    name.SetMaxLength(40);
    table.Columns().Add(name);
    const std::pair<int32_t, const char16_t*> rows[] = {{1, u"Lyon"}, {2, u"Graz"}, {3, u"Turku"}};
    for (const auto& [id, city] : rows) {
        Platform::DataRow row = table.NewRow();
        row.Set(0, id);
        row.Set(1, city);
        table.Rows().Add(std::move(row));
    }
    const std::vector<std::shared_ptr<DataIndex>> saved{std::make_shared<DataIndex>(
        u"IDX_CITIES_NAME", std::make_shared<DataIndex::StringList>(DataIndex::StringList{u"NAME"}), true)};
    database->Save(table, &saved);

    loaded = database->Table(u"CITIES");
    indices = database->Indices(u"CITIES");
    for (const Platform::DataRow& row : loaded->Rows()) {
        std::cout << Platform::ToUtf8(row[0].ToString()) << " " << Platform::ToUtf8(row[1].ToString()) << "\n";
    }
    for (const auto& index : indices) {
        std::cout << "index " << Platform::ToUtf8(index->ToString()) << "\n";
    }
    if (loaded->Rows().Count() != 3 || indices.size() != 1) {
        throw std::runtime_error("the table did not come back as saved");
    }
}

RoundTrip::~RoundTrip() {
    std::error_code ec;
    std::filesystem::current_path(m_Previous, ec);
    std::filesystem::remove_all(m_Directory, ec);
}
