// Ownership of a FreeImage bitmap through a unique_ptr, so every path out of a load frees it.
#pragma once

#include <FreeImage.h>

#include <memory>

namespace Orvane::Drawing {

// Releases a decoded image with FreeImage_Unload when its owner goes out of
// scope, so that every path out of a load frees it.
struct FreeImageUnload {
    void operator()(FIBITMAP* dib) const noexcept { FreeImage_Unload(dib); }
};

using FreeImageBitmap = std::unique_ptr<FIBITMAP, FreeImageUnload>;

}  // namespace Orvane::Drawing
