#include "reliability_support.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <vector>

#include <orvane/db/session_settings.h>
#include <orvane/platform/value.h>

namespace Platform = Orvane::Platform;

namespace Reliability {

std::string Contents(const Platform::DataTable& in_Table) {
    std::string out;
    for (const auto& column : in_Table.Columns()) {
        out += Platform::ToUtf8(column.ColumnName()) + " " +
               Platform::ToUtf8(Platform::DataTypeName(column.DataType())) + " " + std::to_string(column.MaxLength()) +
               "\n";
    }
    for (const auto& row : in_Table.Rows()) {
        for (const auto& value : row.ItemArray()) {
            out +=
                Platform::ToUtf8(Platform::DataTypeName(value.Kind())) + ":" + Platform::ToUtf8(value.ToString()) + ";";
        }
        out += "\n";
    }
    return out;
}

OpenCursor::OpenCursor(const std::string& in_Database, const std::string& in_Table) {
    std::string dpb = {static_cast<char>(isc_dpb_version1)};
    const auto item = [&dpb](char in_Code, const std::string& in_Value) {
        dpb += in_Code;
        dpb += static_cast<char>(in_Value.size());
        dpb += in_Value;
    };
    item(isc_dpb_user_name, Orvane::DB::SessionSettings::UserName());
    item(isc_dpb_password, Orvane::DB::SessionSettings::Password());
    // One constant column, so that a fixed output area takes every row.
    const std::string sql = "SELECT 1 FROM " + in_Table;
    std::vector<char> area(XSQLDA_LENGTH(1));
    XSQLDA* out = reinterpret_cast<XSQLDA*>(area.data());
    out->version = SQLDA_VERSION1;
    out->sqln = 1;

    isc_attach_database(m_Status, 0, in_Database.c_str(), &m_Db, static_cast<short>(dpb.size()), dpb.data());
    if (!Check("attach"))
        return;
    isc_start_transaction(m_Status, &m_Tr, 1, &m_Db, 0, nullptr);
    if (!Check("start"))
        return;
    isc_dsql_allocate_statement(m_Status, &m_Db, &m_Stmt);
    if (!Check("allocate"))
        return;
    isc_dsql_prepare(m_Status, &m_Tr, &m_Stmt, 0, sql.c_str(), 1, out);
    if (!Check("prepare"))
        return;
    out->sqlvar[0].sqltype = SQL_LONG | 1;
    out->sqlvar[0].sqlscale = 0;
    out->sqlvar[0].sqldata = reinterpret_cast<ISC_SCHAR*>(&m_Value);
    out->sqlvar[0].sqlind = &m_Null;
    isc_dsql_execute(m_Status, &m_Tr, &m_Stmt, 1, nullptr);
    if (!Check("execute"))
        return;
    const ISC_STATUS fetched = isc_dsql_fetch(m_Status, &m_Stmt, 1, out);
    m_Ok = fetched == 0 || fetched == 100 || Check("fetch");
}

bool OpenCursor::Check(const char* in_Step) {
    if (m_Status[0] == 1 && m_Status[1] != 0) {
        char text[512] = {};
        const ISC_STATUS* cursor = m_Status;
        fb_interpret(text, sizeof text, &cursor);
        m_Error = std::string(in_Step) + ": " + text;
        return false;
    }
    return true;
}

OpenCursor::~OpenCursor() {
    ISC_STATUS_ARRAY status{};
    if (m_Stmt != 0)
        isc_dsql_free_statement(status, &m_Stmt, DSQL_drop);
    if (m_Tr != 0)
        isc_rollback_transaction(status, &m_Tr);
    if (m_Db != 0)
        isc_detach_database(status, &m_Db);
}

CursorHolder::CursorHolder(const std::string& in_Database, const std::string& in_Table,
                           std::chrono::seconds in_Deadline) {
    m_Thread = std::thread([this, in_Database, in_Table, in_Deadline] {
        OpenCursor cursor(in_Database, in_Table);
        std::unique_lock lock(m_Mutex);
        m_Ok = cursor.Ok();
        m_Error = cursor.Error();
        m_Ready = true;
        m_Changed.notify_all();
        m_ByDeadline = !m_Changed.wait_for(lock, in_Deadline, [this] { return m_Released; });
    });
    std::unique_lock lock(m_Mutex);
    m_Changed.wait(lock, [this] { return m_Ready; });
}

bool CursorHolder::Release() {
    {
        std::lock_guard lock(m_Mutex);
        m_Released = true;
    }
    m_Changed.notify_all();
    if (m_Thread.joinable())
        m_Thread.join();
    return m_ByDeadline;
}

CursorHolder::~CursorHolder() { Release(); }

ScopedEnv::ScopedEnv(const char* in_Name, const std::string& in_Value) : m_Name(in_Name) {
    const char* old = std::getenv(in_Name);
    m_Had = old != nullptr;
    if (m_Had)
        m_Old = old;
    ::setenv(in_Name, in_Value.c_str(), 1);
}

ScopedEnv::~ScopedEnv() {
    if (m_Had) {
        ::setenv(m_Name.c_str(), m_Old.c_str(), 1);
    } else {
        ::unsetenv(m_Name.c_str());
    }
}

std::string ReadLog() {
    std::ifstream file("database_fb.log", std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    Platform::String text;
    for (size_t i = 2; i + 1 < bytes.size(); i += 2) {
        text.push_back(static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                             static_cast<unsigned char>(bytes[i + 1]) << 8));
    }
    return Platform::ToUtf8(text);
}

}  // namespace Reliability
