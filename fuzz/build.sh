#!/usr/bin/env bash
# Builds the model data file fuzz target with libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer. A developer step, not part of CI; needs clang
# (Debian: apt-get install -y clang libclang-rt-14-dev).
#   fuzz/build.sh && fuzz/out/model_file_fuzz -max_total_time=600 fuzz/corpus
set -euo pipefail
cd "$(dirname "$0")/.."
mkdir -p fuzz/out fuzz/corpus
clang++ -std=c++17 -g -O1 -I . \
    -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
    fuzz/model_file_fuzz.cpp glyphcore/readers/model_file.cpp \
    common/text_number.cpp common/float_round.cpp \
    -o fuzz/out/model_file_fuzz
