// Writes the benchmark's background JPEG to the path given, for timing other decoders on it.

#include <cstdio>
#include <fstream>

#include "bench/image/bench_pictures.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: write_bench_jpeg OUTPUT.jpg\n");
    return 2;
  }
  const auto jpeg = rh::image::bench::BackgroundJpeg();
  std::ofstream(argv[1], std::ios::binary)
      .write(reinterpret_cast<const char*>(jpeg.data()), static_cast<std::streamsize>(jpeg.size()));
  return 0;
}
