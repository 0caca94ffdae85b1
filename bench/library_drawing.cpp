// The library's targa import against FreeImage's own load of the same file.

#include <stdexcept>

#include "bench_case.h"
#include <orvane/drawing/bitmap_importer.h>
#include "tga_file.h"

namespace Bench {

namespace {

const Register loadTga({"BitmapImporter::LoadTGA", Group::Image, false, false, 1, [](CaseContext& ctx) {
                            const auto path = ctx.WorkDir() / "image.tga";
                            WriteTestTarga(path);
                            const auto name = path.u16string();
                            ctx.Measure(static_cast<std::uint64_t>(kImageSide) * kImageSide, [&] {
                                const QImage image = Orvane::Drawing::BitmapImporter::LoadTGA(name);
                                if (image.width() != kImageSide || image.height() != kImageSide ||
                                    image.format() != QImage::Format_ARGB32)
                                    throw std::runtime_error("LoadTGA decoded another image");
                            });
                        }});

}  // namespace

}  // namespace Bench
