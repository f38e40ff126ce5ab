// Reads solid elements from standard input and writes their outer faces and
// outlines as the plain C++ entry point finds them; with an argument S, times
// the entry point on each element for S seconds instead (bench/solid_faces.py).
//
// Input, per element: a line "P N"; P lines "x y z hash" (coordinates as hex
// floats); a line of N node indices. Output, per element: one line per face,
// "plate positions | outline positions | dead-end flag", then a line "end";
// when timing, one line "microseconds-per-element face-count".
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "glyphcore/geometry/solid_faces.hpp"

using namespace glyphcore::geometry;

namespace {

bool read_element(SolidElement &element) {
    std::size_t count, nodes;
    if (!(std::cin >> count >> nodes)) return false;
    for (std::size_t i = 0; i < count; ++i) {
        std::string x, y, z;
        long long hash;
        std::cin >> x >> y >> z >> hash;
        element.points.push_back({std::strtod(x.c_str(), nullptr), std::strtod(y.c_str(), nullptr),
                                  std::strtod(z.c_str(), nullptr)});
        element.hashes.push_back(hash);
    }
    for (std::size_t i = 0; i < nodes; ++i) {
        int id;
        std::cin >> id;
        element.nodes.push_back(id);
    }
    return true;
}

void time_faces(const SolidElement &element, double seconds) {
    std::vector<SolidFace> faces;
    using clock = std::chrono::steady_clock;
    auto start = clock::now();
    long done = 0;
    double elapsed = 0;
    do {
        for (int i = 0; i < 100; ++i) solid_outer_faces(element, faces);
        done += 100;
        elapsed = std::chrono::duration<double>(clock::now() - start).count();
    } while (elapsed < seconds);
    std::printf("%.2f %zu\n", elapsed / done * 1e6, faces.size());
}

void write_faces(const SolidElement &element) {
    std::vector<SolidFace> faces;
    if (!solid_outer_faces(element, faces)) std::printf("no edge\n");
    for (const SolidFace &face : faces) {
        for (int p : face.plate) std::printf("%d ", p);
        std::printf("|");
        for (int p : face.outline) std::printf(" %d", p);
        std::printf(" | %d\n", face.dead_end ? 1 : 0);
    }
    std::printf("end\n");
}

}  // namespace

int main(int argc, char **argv) {
    while (true) {
        SolidElement element;
        if (!read_element(element)) return 0;
        if (argc > 1) time_faces(element, std::atof(argv[1]));
        else write_faces(element);
    }
}
