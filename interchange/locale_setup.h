#pragma once

namespace Orvane::Interchange {

// Takes the locale from the environment, as the Firebird client library
// needs it: it converts a database path from the locale's character set to
// the engine's UTF-8, so in the C locale (ASCII) a path such as "ü.fdb"
// cannot be opened at all. A locale that the environment names but the
// system lacks falls back to C.UTF-8, and so does the character set of the
// C and POSIX locales (file names on this system are UTF-8). Numbers keep
// the C locale's form whatever LC_NUMERIC says: the tool's output, and the
// value texts that the library formats and parses with the C library, use
// "." as the decimal point.
void SetUpLocale();

}  // namespace Orvane::Interchange
