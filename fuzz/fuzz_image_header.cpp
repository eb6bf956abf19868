// The picture header reader on any bytes: it reads a size or gives nothing, never past the end.

#include "engine/sprite/image_budget.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (const auto declared = engine::declaredImageSize({data, size})) {
        (void)engine::imageBudgetProblem(*declared);
    }
    return 0;
}
