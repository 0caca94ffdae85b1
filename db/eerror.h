// The result codes of the native session layer; it reports failures by these codes, never by exceptions.
#pragma once

#include <cstdint>

namespace Orvane::DB {

// Result code of every session operation; er_ok is success.
enum [[nodiscard]] EError : std::uint32_t{
    er_unknown = 0,
    er_ok = 1,
    er_reserved_2 = 2,  // no operation returns 2, 7, 17 or 20
    er_not_attached = 3,
    er_already_attached = 4,
    er_invalid_file_name = 5,
    er_detach_failed = 6,
    er_reserved_7 = 7,
    er_create_database_failed = 8,
    er_drop_database_failed = 9,
    er_create_table_failed = 10,
    er_drop_table_failed = 11,
    er_no_transaction = 12,
    er_invalid_query = 13,
    er_fetch_failed = 14,
    er_execute_failed = 15,
    er_describe_failed = 16,
    er_reserved_17 = 17,
    er_allocate_failed = 18,
    er_prepare_failed = 19,
    er_reserved_20 = 20,
    er_commit_failed = 21,
    er_duplicate_key = 22,
};

}  // namespace Orvane::DB
