#pragma once

#include <cstddef>
#include <utility>

namespace trakvel
{
namespace detail
{
    template <typename F, std::size_t... I>
    [[gnu::always_inline]] inline void forEachIndex (F& f, std::index_sequence<I...>)
    {
        (f (I), ...);
    }
} // namespace detail

/** f (0), f (1), ... f (N - 1), written out: every index is a constant where f runs, so that the
    arrays it indexes can stay in registers (a loop that the compiler keeps as a loop makes it keep
    a whole array in memory). */
template <std::size_t N, typename F>
[[gnu::always_inline]] inline void forEachIndex (F f)
{
    detail::forEachIndex (f, std::make_index_sequence<N> {});
}
} // namespace trakvel
