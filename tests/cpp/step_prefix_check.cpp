// Reads texts (hexadecimal, one per line) and answers for each "cut" when it
// is a proper prefix of one recorded step as Record writes it (what the
// recorder cuts off before it appends), else "keep".
#include <iostream>
#include <string>

#include "timehistory/reelview/recorder_tail.hpp"

int main() {
    std::string line;
    while (std::getline(std::cin, line)) {
        std::string text;
        for (std::size_t k = 0; k + 1 < line.size(); k += 2)
            text += static_cast<char>(std::stoi(line.substr(k, 2), nullptr, 16));
        std::cout << (reelview::is_cut_step(text) ? "cut" : "keep") << '\n';
    }
}
