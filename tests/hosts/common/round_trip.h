#pragma once

#include <memory>

#include <orvane/authoring/gauthoring.h>

// The hosts' common check: creates a new database in a fresh temporary
// directory (the working directory meanwhile, so the log file lands there
// too), saves a table with an index, loads it back and prints it. Returns
// the loaded table; throws on any failure. The directory is removed when the
// returned object goes.
struct RoundTrip {
    RoundTrip();
    ~RoundTrip();
    RoundTrip(const RoundTrip&) = delete;
    RoundTrip& operator=(const RoundTrip&) = delete;

    std::unique_ptr<Orvane::Platform::DataTable> loaded;
    std::vector<std::shared_ptr<Orvane::Data::DataIndex>> indices;

private:
    std::string m_Directory;
    std::string m_Previous;
};
