#pragma once

#include "studio/table_document.h"

#include <QString>

#include <exception>

namespace Studio {

// What the window shows after a failed save: the message in words, and the
// row of the grid and the index of the index list to select (-1: none).
struct SaveReport {
    QString message;
    int row = -1;
    int index = -1;
};

// Reads a failed save: a DataException names a row (refused data) or an
// index (refused definition, or a duplicate key in a unique index, whose
// first repeated row is looked up); the message says what failed, why, and
// what the file holds now (the library's outcome: the old table as it was,
// or, past the point of no return, the new one complete). `cancelled`: the
// user cancelled the save, and the message says so in place of a cause.
SaveReport ReportSaveFailure(const std::exception& error, const TableDocument& document, const QString& path,
                             bool cancelled = false);

}  // namespace Studio
