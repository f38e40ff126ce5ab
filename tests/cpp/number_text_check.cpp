// Reads 64-bit patterns (hexadecimal, one per line) and writes the text the
// shared helper makes for each double. A pattern after "w" is written into a
// guarded buffer instead; the answer is the text, or "overrun" when the
// writer touched a character past kFloatTextMax.
#include <cstdint>
#include <cstring>
#include <iostream>
#include <string>

#include "common/number_text.hpp"

int main() {
    std::string line;
    while (std::getline(std::cin, line)) {
        if (line.rfind("i", 0) == 0) {
            std::cout << qv::int_text(std::stoll(line.substr(1))) << '\n';
            continue;
        }
        const bool guarded = line.rfind("w", 0) == 0;
        std::uint64_t bits = std::stoull(guarded ? line.substr(1) : line, nullptr, 16);
        double value;
        std::memcpy(&value, &bits, sizeof value);
        if (!guarded) {
            std::cout << qv::float_text(value) << '\n';
            continue;
        }
        char room[qv::kFloatTextMax + 16];
        std::memset(room, '#', sizeof room);
        char *end = qv::write_float_text(room, value);
        bool overrun = end > room + qv::kFloatTextMax;
        for (std::size_t k = qv::kFloatTextMax; k < sizeof room; ++k) overrun = overrun || room[k] != '#';
        std::cout << (overrun ? std::string("overrun") : std::string(room, end)) << '\n';
    }
}
