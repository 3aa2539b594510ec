#pragma once

// The edge of an event handler: no exception may cross the Qt event loop.

#include <QString>

#include "platform/BusyState.h"

#include <cstddef>
#include <exception>
#include <functional>
#include <tuple>
#include <type_traits>
#include <utility>

// RunHandler runs the handler and shows any exception that leaves it in the
// error box (MessageDlg, mtError, OK), as the class library's default error
// box did: the exception's message (read as Windows-1252 bytes), with a full
// stop added when it ends in a letter, digit or other character above '.'.
// Exceptions that are no std::exception show "Unknown error". Returns false
// when the handler failed.
bool RunHandler(const std::function<void()> &handler);

// The text the error box shows for a message.
QString ErrorBoxText(const QString &message);

// Shows a message in that error box, for an error caught where no handler
// edge is (a destructor, say). Never throws: when even the box fails there
// is nothing left to tell the user with.
void ShowErrorBox(const QString &message) noexcept;

namespace HandlerEdgeDetail {

template <typename F, typename Tuple, typename Seq>
struct PrefixInvocable;
template <typename F, typename Tuple, std::size_t... I>
struct PrefixInvocable<F, Tuple, std::index_sequence<I...>>
    : std::is_invocable<F &, std::tuple_element_t<I, Tuple>...>
{
};

// Calls f with as many of the leading arguments as it takes, as Qt does for
// a slot that takes fewer arguments than the signal carries.
template <std::size_t N, typename F, typename Tuple>
void callWithLeading(F &f, Tuple &&args)
{
    if constexpr (PrefixInvocable<F, std::remove_reference_t<Tuple>, std::make_index_sequence<N>>::value) {
        [&]<std::size_t... I>(std::index_sequence<I...>) {
            f(std::get<I>(std::forward<Tuple>(args))...);
        }(std::make_index_sequence<N>());
    } else {
        static_assert(N > 0, "the handler cannot be called with the signal's arguments");
        if constexpr (N > 0)
            callWithLeading<N - 1>(f, std::forward<Tuple>(args));
    }
}

} // namespace HandlerEdgeDetail

// Wraps a handler for a signal connection:
//   connect(button, &QPushButton::clicked, this, Guarded([this] { sbEQClick(); }));
template <typename F>
auto Guarded(F handler)
{
    return [handler = std::move(handler)](auto &&...args) mutable {
        RunHandler([&] {
            HandlerEdgeDetail::callWithLeading<sizeof...(args)>(
                handler, std::forward_as_tuple(std::forward<decltype(args)>(args)...));
        });
    };
}

// Wraps a command that must not run beside a calculation: while the program
// is busy the signal is ignored, as if it never came.
//   connect(button, &QPushButton::clicked, this, GuardedUnlessBusy([this] { btAddClick(); }));
template <typename F>
auto GuardedUnlessBusy(F handler)
{
    return Guarded([handler = std::move(handler)](auto &&...args) mutable {
        if (BusyState::isBusy())
            return;
        HandlerEdgeDetail::callWithLeading<sizeof...(args)>(
            handler, std::forward_as_tuple(std::forward<decltype(args)>(args)...));
    });
}
