#pragma once

#include <string>

namespace DB::SessionSettings {

// The database user name and password that every session passes on attach
// and in CREATE DATABASE. A value set here wins; otherwise the environment
// variables ISC_USER and ISC_PASSWORD are read at each use; the defaults are
// "SYSDBA" and "". Process-wide and not synchronised. The values are never
// logged or printed.
void SetUserName(std::string in_UserName);
void SetPassword(std::string in_Password);
// Back to the environment and the defaults.
void Reset();

std::string UserName();
std::string Password();

}  // namespace DB::SessionSettings
