// memcpy of the bytes that a serialized table of the benchmark layout holds:
// the limit of writing and of reading the serialized form.

#include <cstdint>
#include <cstring>
#include <memory>
#include <stdexcept>

#include "bench_case.h"
#include "bench_rows.h"

namespace Bench {

namespace {

// Column count, one column record per column (length, name, type, size),
// row count, then the row blocks.
std::uint64_t SerializedBytes(const Layout& in_Layout, std::int64_t in_Rows) {
    std::uint64_t names = 0;
    for (const BenchColumn& column : in_Layout.columns)
        names += column.name.size();
    return 4 + in_Layout.columns.size() * 12 + names + 4 +
           static_cast<std::uint64_t>(in_Rows) * RowBlockBytes(in_Layout);
}

// One copy into a destination freshly allocated for it, as the serialized
// form's writer and reader also allocate the memory they fill.
void MemcpyCase(CaseContext& ctx) {
    const std::uint64_t bytes = SerializedBytes(ctx.LayoutOf(), ctx.Rows());
    auto source = std::make_unique<char[]>(bytes);
    for (std::uint64_t i = 0; i < bytes; ++i)
        source[i] = static_cast<char>(i * 131);
    std::unique_ptr<char[]> target;
    ctx.Measure(
        ctx.Rows(), [&] { target.reset(); },
        [&] {
            target = std::make_unique_for_overwrite<char[]>(bytes);
            std::memcpy(target.get(), source.get(), bytes);
            if (target[bytes - 1] != source[bytes - 1])
                throw std::runtime_error("memcpy lost bytes");
        });
}

const Register serializeLimit({"memcpy of the serialized bytes", Group::Serialize, true, true, 0, MemcpyCase});
const Register deserializeLimit({"memcpy of the serialized bytes", Group::Deserialize, true, true, 0, MemcpyCase});

}  // namespace

}  // namespace Bench
