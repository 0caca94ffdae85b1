// The type names of the catalog, of SQL and of the platform, and the tables that map between them.
#include "authoring/type_vocabulary.h"

namespace Orvane::Data::TypeVocabulary {

const std::array<Platform::String, 8> kSystemTypesString = {u"TEXT",   u"SHORT",     u"LONG",    u"FLOAT",
                                                            u"DOUBLE", u"TIMESTAMP", u"VARYING", u"INT64"};
const std::array<Platform::String, 8> kTypeStrings = {
    u"CHAR", u"SMALLINT", u"INTEGER", u"FLOAT", u"DOUBLE PRECISION", u"TIMESTAMP", u"VARCHAR", u"DECIMAL"};
const std::array<Platform::DataType, 8> kTypes = {Platform::DataType::CharArray, Platform::DataType::Int16,
                                                  Platform::DataType::Int32,     Platform::DataType::Single,
                                                  Platform::DataType::Double,    Platform::DataType::DateTime,
                                                  Platform::DataType::String,    Platform::DataType::Decimal};

Platform::String TypeToString(Platform::DataType type) {
    for (size_t i = 0; i < kTypes.size(); ++i) {
        if (kTypes[i] == type) {
            return kTypeStrings[i];
        }
    }
    return u"UNKNOWN";
}

Platform::DataType StringToType(const Platform::String& Str) {
    const Platform::String upper = Platform::ToUpper(Str);
    for (size_t i = 0; i < kSystemTypesString.size(); ++i) {
        if (kSystemTypesString[i] == upper) {
            return kTypes[i];
        }
    }
    return Platform::DataType::Object;
}

}  // namespace Orvane::Data::TypeVocabulary
