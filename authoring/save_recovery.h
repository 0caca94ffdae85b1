// The recovery of saves that an earlier process (or this object, after a
// failure past the point of no return) left unfinished: a record before its
// point of no return is undone, one after it is taken forward. Only records
// whose attachment is gone, or that are this attachment's own, are touched.
#pragma once

#include <cstdint>
#include <optional>

#include "authoring/save_record.h"

namespace Orvane::Data {

class StatementRunner;

class SaveRecovery {
public:
    explicit SaveRecovery(const StatementRunner& in_Runner) : m_Runner(in_Runner) {}

    // Finishes or undoes every recorded save that this attachment may
    // finish, or only that of *in_Table when given. False when the record
    // of *in_Table cannot be done now: a step failed, or it belongs to a
    // save under way elsewhere.
    bool Recover(const Platform::String* in_Table) const;

    // Finishes or undoes one record; false when it cannot be done now.
    bool Finish(SaveRecord& io_Record) const;

private:
    bool FinishFilled(SaveRecord& io_Record) const;
    // The number of rows of a table that reads in full; nothing for a table
    // that does not exist or cannot be read.
    std::optional<int32_t> ReadableRows(const Platform::String& in_Table) const;

    const StatementRunner& m_Runner;
};

}  // namespace Orvane::Data
