# What scripts/fuzz-web and scripts/fuzz-shell share, sourced by both (with `root` set to the
# project's folder): configures a clang build with ORDANO_LIBFUZZER=ON (the whole build
# instrumented for coverage, AddressSanitizer and UBSan), builds one fuzz target and runs it
# on a working copy of its committed seed corpus. New inputs stay in
# BUILD_DIR/fuzz-corpus/WORK; a crash leaves its input in BUILD_DIR/fuzz-artifacts/ and the
# run exits non-zero.
#   fuzz_run NAME BUILD_DIR TARGET SEEDS WORK SECONDS MAX_LEN
fuzz_run() {
  local name=$1 build_dir=$2 target=$3 seeds=$4 work_name=$5 seconds=$6 max_len=$7
  command -v clang++ >/dev/null || { echo "$name: clang++ is needed (apt-get install clang)" >&2; exit 2; }

  local sanitizers="-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer"
  cmake -S "$root" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_C_FLAGS="$sanitizers" -DCMAKE_CXX_FLAGS="$sanitizers" \
    -DORDANO_LIBFUZZER=ON -DORDANO_BUILD_FUZZ_REPLAY=OFF -DORDANO_BUILD_TESTS=OFF -DORDANO_BUILD_BENCH=OFF >&2
  cmake --build "$build_dir" --target "$target" >&2

  local binary
  binary=$(find "$build_dir" -type f -name "$target" -perm -u+x | head -n 1)
  [ -n "$binary" ] || { echo "$name: $target was not built" >&2; exit 1; }
  local work="$build_dir/fuzz-corpus/$work_name"
  local artifacts="$build_dir/fuzz-artifacts/"
  mkdir -p "$work" "$artifacts"
  cp -n "$seeds"/* "$work"/ 2>/dev/null || true
  echo "$name: $binary for ${seconds}s on $work" >&2
  exec "$binary" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 -max_len="$max_len" \
    -artifact_prefix="$artifacts" "$work"
}
