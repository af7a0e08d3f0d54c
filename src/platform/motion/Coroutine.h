#pragma once

// Emscripten's older libc++ ships coroutines only under <experimental/coroutine>; everything
// else in the engine names them through this header so the two spellings stay in one place.
#if __has_include(<coroutine>)
#include <coroutine>
namespace railslide::platform::coro {
using std::coroutine_handle;
using std::noop_coroutine;
using std::suspend_always;
using std::suspend_never;
}  // namespace railslide::platform::coro
#elif __has_include(<experimental/coroutine>)
#include <experimental/coroutine>
namespace railslide::platform::coro {
using std::experimental::coroutine_handle;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace railslide::platform::coro
#else
#error "No coroutine support in this standard library"
#endif
