// The platform's type names of the data column types.
#include <orvane/platform/data_type.h>

namespace Orvane::Platform {

String DataTypeName(DataType in_Type) {
    switch (in_Type) {
        case DataType::Object: return u"System.Object";
        case DataType::String: return u"System.String";
        case DataType::CharArray: return u"System.Char[]";
        case DataType::Int16: return u"System.Int16";
        case DataType::Int32: return u"System.Int32";
        case DataType::UInt32: return u"System.UInt32";
        case DataType::Single: return u"System.Single";
        case DataType::Double: return u"System.Double";
        case DataType::Decimal: return u"System.Decimal";
        case DataType::DateTime: return u"System.DateTime";
        case DataType::Boolean: return u"System.Boolean";
    }
    return u"System.Object";
}

}  // namespace Orvane::Platform
