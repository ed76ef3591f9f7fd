#pragma once

// The coroutine types under one set of names in namespace platform: from <coroutine>, or from
// <experimental/coroutine> where the standard library predates it (the browser build's libc++, whose clang takes
// either).
#if __has_include(<coroutine>)
#include <coroutine>
namespace platform
{
using std::coroutine_handle;
using std::noop_coroutine;
using std::suspend_always;
using std::suspend_never;
} // namespace platform
#else
#include <experimental/coroutine>
namespace platform
{
using std::experimental::coroutine_handle;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
} // namespace platform
#endif
