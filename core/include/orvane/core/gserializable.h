// The interface of an object that writes itself into a GIBuffer and reads itself back from a GOBuffer.
#pragma once

#include <orvane/core/export.h>

namespace Orvane::Vendra {

class GIBuffer;
class GOBuffer;

// An object that can be written into a block-chained buffer and rebuilt from
// a stream. Objects are never deleted through this interface, so its
// destructor is protected and not virtual.
class ORVANE_CORE_EXPORT GSerializable {
public:
    // Writes the object into the buffer; false when it cannot be written.
    virtual bool Serialize(GIBuffer& out_Buffer) = 0;
    // Rebuilds the object from the stream; false when the stream does not hold one.
    virtual bool Deserialize(GOBuffer& in_Buffer) = 0;

protected:
    GSerializable() = default;
    // @{
    // Copyable, for the classes that implement it.
    GSerializable(const GSerializable&) = default;
    GSerializable& operator=(const GSerializable&) = default;
    // @}
    ~GSerializable() = default;
};

}  // namespace Orvane::Vendra
