/*
 * Polls for the record lock every ten milliseconds and gives up only after five seconds in which
 * the file's size stayed the same. The size is measured through the caller's own descriptor, whose
 * offset each check moves to the end of the file. The notice appears at most once per call,
 * however often the quiet time starts again.
 */
#include "recorder/record_lock.hpp"

#include "recorder/record_file_access.hpp"

#include <chrono>
#include <cstdio>
#include <ostream>
#include <thread>

using namespace record_file_access;

namespace {

constexpr std::chrono::seconds quiet_before_telling{1};
constexpr std::chrono::seconds quiet_at_most{5};

}  // namespace

bool wait_for_record_lock(int file, const std::string& path, std::ostream& notices)
{
    using clock = std::chrono::steady_clock;
    file_offset size = seek(file, 0, SEEK_END);
    auto last_growth = clock::now();
    bool told = false;
    while (!try_lock_records(file)) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        const auto now = clock::now();
        const file_offset new_size = seek(file, 0, SEEK_END);
        if (new_size != size) {
            size = new_size;
            last_growth = now;
            continue;
        }
        if (now - last_growth >= quiet_at_most) {
            return false;
        }
        if (!told && now - last_growth >= quiet_before_telling) {
            notices << "Waiting for another program to let go of its lock on " << path << " ("
                    << quiet_at_most.count() << " seconds at most)." << std::endl;
            told = true;
        }
    }
    return true;
}
