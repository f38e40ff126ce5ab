// Reads 64-bit patterns (hexadecimal, one per line) and writes the text the
// shared helper makes for each double.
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
        std::uint64_t bits = std::stoull(line, nullptr, 16);
        double value;
        std::memcpy(&value, &bits, sizeof value);
        std::cout << qv::float_text(value) << '\n';
    }
}
