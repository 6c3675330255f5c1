// Feeds arbitrary bytes to the stream reader and the save mapping. Beyond not crashing, every save that is
// accepted must survive a write and a second read unchanged.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "game/core/SaveFileFormat.h"
#include "game/core/SaveJson.h"
#include "nrbf/Reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    (void)rollworks::nrbf::Read(bytes);
    auto save = rollworks::DecodeSave(bytes);
    if (!save) return 0;
    auto again = rollworks::DecodeSave(rollworks::EncodeSave(save.value()));
    if (!again || rollworks::SaveToJson(again.value()) != rollworks::SaveToJson(save.value())) std::abort();
    return 0;
}
