// The recovery of saves that an earlier process (or this object, after a
// failure past the point of no return) left unfinished: a record before its
// point of no return is undone, one after it is taken forward. Only records
// whose attachment is gone, or that are this attachment's own, are touched.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "authoring/save_record.h"
#include "authoring/statement_runner.h"

namespace Orvane::Data {

class SaveRecovery {
public:
    // in_Reattach attaches the session to its file again, after a read that
    // the engine refuses to go on from.
    // Its statements run on in_Runner's reporting form: "Internal Error" from
    // one of them is a failed step, after which the record stays for a later
    // open, save or load.
    explicit SaveRecovery(const StatementRunner& in_Runner, std::function<void()> in_Reattach = {})
        : m_Runner(in_Runner.Reporting()), m_Reattach(std::move(in_Reattach)) {}

    // Finishes or undoes every recorded save that this attachment may
    // finish, or only that of *in_Table when given. False when the record
    // of *in_Table cannot be done now: a step failed, or it belongs to a
    // save under way elsewhere.
    bool Recover(const Platform::String* in_Table) const;

    // Finishes or undoes one record; false when it cannot be done now. A
    // record of another attachment is claimed first (SaveRecords::Claim, in
    // a commit of its own); when another attachment changed it meanwhile it
    // is read again and judged anew.
    bool Finish(SaveRecord& io_Record) const;

    // Undoes the record whatever its state, once claimed: the table it
    // built goes with it (DeleteTable of the table it saves).
    bool Discard(SaveRecord& io_Record) const;

    // Why the record of in_Table cannot be finished now, for the refusal of
    // a save: an index of another table in the way, or a save under way in
    // another attachment; empty when nothing is known.
    std::string Obstacle(const Platform::String& in_Table) const;

private:
    // The record becomes this attachment's (it is already when Own); false
    // when it cannot, or is no more to be done (out_Gone: the record was
    // finished or undone meanwhile).
    bool Take(SaveRecord& io_Record, bool& out_Gone) const;
    // The number of rows of a table that reads in full; no rows for a table
    // that does not exist or cannot be read, and attached false when the
    // session, attached again after a failed read, could not be.
    struct RowsRead {
        std::optional<int32_t> rows;
        bool attached = true;
    };
    RowsRead ReadableRows(const Platform::String& in_Table) const;

    const StatementRunner m_Runner;
    std::function<void()> m_Reattach;
};

}  // namespace Orvane::Data
