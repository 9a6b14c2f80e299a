// Every place where the host calls into the module (entry point, commands, LISP
// functions, timers, window procedures, the message filter) runs its body
// through RunGuarded: whatever the body throws is reported on the command line
// and stops there.
#pragma once

#include <exception>
#include <type_traits>
#include <utility>

void ReportBoundaryFailure(const wchar_t* where, const char* what);

template <class Body>
auto RunGuarded(const wchar_t* where, Body&& body) noexcept -> decltype(body())
{
    try {
        return std::forward<Body>(body)();
    } catch (const std::exception& e) {
        ReportBoundaryFailure(where, e.what());
    } catch (...) {
        ReportBoundaryFailure(where, "unknown exception");
    }
    if constexpr (!std::is_void_v<decltype(body())>)
        return {};
}
