// Work on independent items spread over the cores: the build layouts are read and expanded one
// per thread.
#pragma once

#include <cstddef>
#include <functional>

namespace rollworks {

// Calls work(0) ... work(count - 1), each once, on up to one thread per core (this one among
// them), and returns when every call has.
void RunSideBySide(std::size_t count, const std::function<void(std::size_t)>& work);

}  // namespace rollworks
