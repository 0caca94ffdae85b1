// Process-wide session settings: the user name and password for attach and CREATE DATABASE, and the connect timeout.
#pragma once

#include <orvane/db/export.h>

#include <chrono>
#include <string>

namespace Orvane::DB::SessionSettings {

// The database user name and password that every session passes on attach
// and in CREATE DATABASE. A value set here wins; otherwise the environment
// variables ISC_USER and ISC_PASSWORD are read at each use; the defaults are
// "SYSDBA" and "". Process-wide and not synchronised. The values are never
// logged or printed.
// @{
ORVANE_DB_EXPORT void SetUserName(std::string in_UserName);
ORVANE_DB_EXPORT void SetPassword(std::string in_Password);
// @}
// How long an attach waits for a server: passed on every attach
// (isc_dpb_connect_timeout). It bounds the wait for the server's answer while
// connecting and attaching (a stopped server, also the one a path without a
// host reaches on the local machine when the embedded open fails), not a
// statement, nor a TCP connection whose packets go unanswered (the operating
// system's retries bound that, about two minutes on Linux). The default, 15
// seconds, is what a desktop user waits for a file to open before taking the
// program as hung, and far more than a server that runs needs to answer
// (milliseconds on a local network, a second or two over a slow link);
// Firebird's own default is 180 seconds. A value below one second or above
// an hour is refused (false) and the setting stays as it was. Process-wide;
// may be set from any thread.
ORVANE_DB_EXPORT bool SetConnectTimeout(std::chrono::seconds in_Timeout);
// The connect timeout now in force.
ORVANE_DB_EXPORT std::chrono::seconds ConnectTimeout();
// The connect timeout until one is set.
inline constexpr std::chrono::seconds kDefaultConnectTimeout{15};

// Back to the environment and the defaults.
ORVANE_DB_EXPORT void Reset();

// @{
// The value every session uses now: the one set, else the environment's,
// else the default.
ORVANE_DB_EXPORT std::string UserName();
ORVANE_DB_EXPORT std::string Password();
// @}

}  // namespace Orvane::DB::SessionSettings
