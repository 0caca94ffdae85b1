// FreeImage's own targa load: the limit of the library's targa import.

#include <FreeImage.h>

#include <stdexcept>

#include "bench_case.h"
#include "tga_file.h"

namespace Bench {

namespace {

const Register freeImageLoad({"FreeImage_Load (FIF_TARGA)", Group::Image, true, false, 0, [](CaseContext& ctx) {
                                  const auto path = ctx.WorkDir() / "image.tga";
                                  WriteTestTarga(path);
                                  ctx.Measure(static_cast<std::uint64_t>(kImageSide) * kImageSide, [&] {
                                      FIBITMAP* bitmap = FreeImage_Load(FIF_TARGA, path.c_str(), 0);
                                      if (!bitmap)
                                          throw std::runtime_error("FreeImage could not read the targa file");
                                      const bool complete = FreeImage_GetWidth(bitmap) == kImageSide &&
                                                            FreeImage_GetBits(bitmap) != nullptr;
                                      FreeImage_Unload(bitmap);
                                      if (!complete)
                                          throw std::runtime_error("FreeImage decoded another image");
                                  });
                              }});

}  // namespace

}  // namespace Bench
