#include "platform/Pacer.h"

#include "platform/SteadyClock.h"

#include <algorithm>

namespace {

// Reads aimed at per interval.
constexpr int64_t ReadsPerInterval = 8;

} // namespace

void Pacer::Start()
{
    lastRead_ = lastDue_ = SteadyClock::Nanoseconds();
    ++reads_;
    countdown_ = stride_ = 1;
    restarted_ = false;
}

bool Pacer::ReadClock()
{
    const int64_t now = SteadyClock::Nanoseconds();
    ++reads_;
    const int64_t sinceRead = now - lastRead_;
    lastRead_ = now;
    // The steps counted since the last read took `sinceRead`: count as many
    // as fill the aimed time; at most twice as many as before, so one burst
    // of quick steps cannot hide a slow stretch for long.
    const int64_t aim = interval_ / ReadsPerInterval;
    int64_t next = 2 * stride_;
    if (restarted_)
        next = 1;
    else if (sinceRead > 0)
        next = std::min(next, stride_ * aim / sinceRead);
    stride_ = std::clamp<int64_t>(next, 1, MaxStepsBetweenReads);
    countdown_ = stride_;
    if (restarted_ || now - lastDue_ >= interval_) {
        restarted_ = false;
        lastDue_ = now;
        return true;
    }
    return false;
}
