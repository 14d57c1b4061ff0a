#pragma once

#include <future>
#include <system_error>
#include <utility>

// Runs `call` on a worker thread. Where no thread can be had (a process or
// cgroup limit), the future runs it when its result is asked for instead,
// and `wait_for` on it says so (std::future_status::deferred) at once.
template <typename Call>
auto start_in_background(Call call) -> std::future<decltype(call())>
{
    try {
        return std::async(std::launch::async, call);
    } catch (const std::system_error &) {
        return std::async(std::launch::deferred, std::move(call));
    }
}
