#pragma once

// Coroutine names in std for every standard library the engine builds with: the browser's
// libc++ 13 has them only in <experimental/coroutine>, which its clang also understands.
#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif
