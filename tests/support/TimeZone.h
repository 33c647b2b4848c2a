#pragma once
// Runs a test in a local time zone of its choosing, and puts the process's zone back afterwards.

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace testing_support {

/// The zones are POSIX rules, which need no time-zone database on the machine.
inline constexpr const char* AdakZone = "HST10HDT,M3.2.0,M11.1.0";      ///< UTC-10, daylight-saving UTC-9
inline constexpr const char* BerlinZone = "CET-1CEST,M3.5.0,M10.5.0/3"; ///< UTC+1, daylight-saving UTC+2

class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const char* zone) {
        if (const char* before = std::getenv("TZ"))
            previous_ = before;
        ::setenv("TZ", zone, 1);
        ::tzset();
    }
    ~ScopedTimeZone() {
        if (previous_)
            ::setenv("TZ", previous_->c_str(), 1);
        else
            ::unsetenv("TZ");
        ::tzset();
    }
    ScopedTimeZone(const ScopedTimeZone&) = delete;
    ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

private:
    std::optional<std::string> previous_;
};

} // namespace testing_support
