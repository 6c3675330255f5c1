// For a standard library that has C++20 coroutines only under std::experimental (the browser
// build's): their names brought into std, so the engine's tasks read the same everywhere.
#pragma once

#include <experimental/coroutine>

namespace std {
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
