// Reads one request a line and answers with what the shared helpers make:
//   "i <hex text>"          -> int_from_text:   "ok <value>" / "invalid" / "not_ascii" / "too_large"
//   "f <hex text>"          -> float_from_text: "ok <64-bit pattern>" / "invalid" / "not_ascii"
//   "r <64-bit pattern> <ndigits>" -> round_float: "<64-bit pattern>" / "overflow"
// Texts travel hex-encoded so that any byte can be asked about.
#include <cstdint>
#include <cstring>
#include <iostream>
#include <sstream>
#include <string>

#include "common/float_round.hpp"
#include "common/text_number.hpp"

namespace {

std::string unhex(const std::string &hex) {
    std::string out;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) out += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    return out;
}

std::string bits_of(double v) {
    std::uint64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    char buf[17];
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(bits));
    return buf;
}

const char *status_name(qv::TextNumber s) {
    switch (s) {
        case qv::TextNumber::ok: return "ok";
        case qv::TextNumber::invalid: return "invalid";
        case qv::TextNumber::not_ascii: return "not_ascii";
        case qv::TextNumber::too_large: return "too_large";
    }
    return "?";
}

}  // namespace

int main() {
    std::string line;
    while (std::getline(std::cin, line)) {
        std::istringstream in(line);
        std::string kind, arg, extra;
        in >> kind >> arg >> extra;
        if (kind == "i") {
            qv::IntFromText v = qv::int_from_text(unhex(arg));
            std::cout << status_name(v.status);
            if (v.status == qv::TextNumber::ok) std::cout << ' ' << v.value;
        } else if (kind == "f") {
            qv::FloatFromText v = qv::float_from_text(unhex(arg));
            std::cout << status_name(v.status);
            if (v.status == qv::TextNumber::ok) std::cout << ' ' << bits_of(v.value);
        } else {
            std::uint64_t bits = std::stoull(arg, nullptr, 16);
            double x;
            std::memcpy(&x, &bits, sizeof x);
            double out;
            if (qv::round_float(x, std::stoll(extra), out)) std::cout << bits_of(out);
            else std::cout << "overflow";
        }
        std::cout << '\n';
    }
}
