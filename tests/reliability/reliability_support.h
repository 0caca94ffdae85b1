#pragma once

#include <ibase.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

#include <orvane/platform/data_table.h>

namespace Reliability {

// What a loaded table holds, columns (name, type, maximum length) and rows
// (each value with its kind), as one comparable text.
std::string Contents(const Orvane::Platform::DataTable& in_Table);

// A second attachment, made straight through the Firebird client, that
// keeps a query on a table open (statement executed, first row fetched,
// transaction open) for as long as it lives, so that the server sees the
// table in use by another user.
class OpenCursor {
public:
    OpenCursor(const std::string& in_Database, const std::string& in_Table);
    ~OpenCursor();
    OpenCursor(const OpenCursor&) = delete;
    OpenCursor& operator=(const OpenCursor&) = delete;

    bool Ok() const { return m_Ok; }
    const std::string& Error() const { return m_Error; }

private:
    bool Check(const char* in_Step);

    ISC_STATUS_ARRAY m_Status{};
    isc_db_handle m_Db = 0;
    isc_tr_handle m_Tr = 0;
    isc_stmt_handle m_Stmt = 0;
    ISC_LONG m_Value = 0;
    short m_Null = 0;
    bool m_Ok = false;
    std::string m_Error;
};

// An OpenCursor kept on a thread of its own until Release() is called or a
// deadline passes, whichever comes first; so a caller that blocks while the
// table is in use gets unblocked in the end.
class CursorHolder {
public:
    CursorHolder(const std::string& in_Database, const std::string& in_Table, std::chrono::seconds in_Deadline);
    ~CursorHolder();
    CursorHolder(const CursorHolder&) = delete;
    CursorHolder& operator=(const CursorHolder&) = delete;

    bool Ok() const { return m_Ok; }
    const std::string& Error() const { return m_Error; }
    // Closes the cursor; true when the deadline had closed it already.
    bool Release();

private:
    std::mutex m_Mutex;
    std::condition_variable m_Changed;
    bool m_Ready = false;
    bool m_Released = false;
    bool m_ByDeadline = false;
    bool m_Ok = false;
    std::string m_Error;
    std::thread m_Thread;
};

// Sets an environment variable for the object's life and restores it after.
class ScopedEnv {
public:
    ScopedEnv(const char* in_Name, const std::string& in_Value);
    ~ScopedEnv();
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    std::string m_Name;
    bool m_Had;
    std::string m_Old;
};

// The log file of the sessions in the working directory, read as UTF-16LE
// and turned into UTF-8 (its byte-order mark left out).
std::string ReadLog();

}  // namespace Reliability
