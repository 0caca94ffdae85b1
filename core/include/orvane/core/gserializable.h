// The interface of an object that writes itself into a GIBuffer and reads itself back from a GOBuffer.
#pragma once

namespace Vendra {

class GIBuffer;
class GOBuffer;

// An object that can be written into a block-chained buffer and rebuilt from
// a stream. Objects are never deleted through this interface, so its
// destructor is protected and not virtual.
class GSerializable {
public:
    virtual bool Serialize(GIBuffer& out_Buffer) = 0;
    virtual bool Deserialize(GOBuffer& in_Buffer) = 0;

protected:
    GSerializable() = default;
    GSerializable(const GSerializable&) = default;
    GSerializable& operator=(const GSerializable&) = default;
    ~GSerializable() = default;
};

}  // namespace Vendra
