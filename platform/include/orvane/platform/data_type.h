// The value types a data column can have, and their platform type names.
#pragma once

#include <orvane/platform/string.h>

namespace Orvane::Platform {

// The value types of data columns. Object stands for "any value".
enum class DataType { Object, String, CharArray, Int16, Int32, UInt32, Single, Double, Decimal, DateTime, Boolean };

// The platform's type name: "System.Object", "System.String", "System.Char[]",
// "System.Int16", "System.Int32", "System.UInt32", "System.Single",
// "System.Double", "System.Decimal", "System.DateTime", "System.Boolean".
String DataTypeName(DataType in_Type);

}  // namespace Orvane::Platform
