/*
 * Retries an open or a lock attempt every ten milliseconds until it succeeds or five quiet seconds
 * have passed. Both loops share these limits and a wait_notice that speaks at most once per wait.
 * The open is timed from its start, while the lock's quiet time starts again whenever the file's
 * size changes, so that wait has no fixed total.
 */
#include "recorder/record_file_waits.hpp"

#include "recorder/record_file_access.hpp"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <ostream>
#include <string>
#include <thread>
#include <utility>

using namespace record_file_access;

namespace {

using clock_type = std::chrono::steady_clock;

constexpr std::chrono::seconds quiet_before_telling{1};
constexpr std::chrono::seconds quiet_at_most{5};
constexpr std::chrono::milliseconds between_tries{10};

// Tells once, a second into the wait, what the run waits for. The line
// before it (the confirmation) has no line end of its own.
class wait_notice {
public:
    wait_notice(std::string text, std::ostream& notices) : text_(std::move(text)), notices_(notices) {}
    void tell_after(clock_type::duration waited)
    {
        if (!told_ && waited >= quiet_before_telling) {
            // The flush in std::endl puts the notice on the screen while the run is still waiting.
            notices_ << "\nWaiting for another program to let go of " << text_ << " (" << quiet_at_most.count()
                     << " seconds at most)." << std::endl;
            told_ = true;
        }
    }

private:
    std::string text_;
    std::ostream& notices_;
    bool told_ = false;
};

}  // namespace

int open_when_let_go(const std::string& path, bool readable, bool& created, std::ostream& notices)
{
    const auto start = clock_type::now();
    wait_notice notice(path, notices);
    while (true) {
        const int file = open_for_append(path, readable, created);
        // Only EBUSY is waited out: a success or another error returns at once.
        if (file >= 0 || errno != EBUSY || clock_type::now() - start >= quiet_at_most) {
            return file;
        }
        std::this_thread::sleep_for(between_tries);
        notice.tell_after(clock_type::now() - start);
    }
}

bool wait_for_record_lock(int file, const std::string& path, std::ostream& notices)
{
    file_offset size = seek(file, 0, SEEK_END);
    auto last_growth = clock_type::now();
    wait_notice notice("its lock on " + path, notices);
    while (!try_lock_records(file)) {
        std::this_thread::sleep_for(between_tries);
        const auto now = clock_type::now();
        const file_offset new_size = seek(file, 0, SEEK_END);
        // A changed size shows that another run is appending: a change 4 seconds into the wait
        // moves the limit to 9 seconds.
        if (new_size != size) {
            size = new_size;
            last_growth = now;
            continue;
        }
        if (now - last_growth >= quiet_at_most) {
            return false;
        }
        notice.tell_after(now - last_growth);
    }
    return true;
}
