#include "record_lock.hpp"

#include "record_file_access.hpp"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ostream>
#include <thread>

using namespace record_file_access;

bool wait_for_record_lock(int file, const std::string& path, std::ostream& notices, double quiet_seconds_at_most)
{
    using clock = std::chrono::steady_clock;
    const std::chrono::duration<double> quiet_at_most(quiet_seconds_at_most);
    const std::chrono::duration<double> quiet_before_telling(std::min(1.0, quiet_seconds_at_most / 2));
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
                    << quiet_seconds_at_most << " seconds at most)." << std::endl;
            told = true;
        }
    }
    return true;
}
