// Benchmarks of src/web: URL parsing over a corpus of realistic URLs (bench/web/urls.txt, the
// same corpus url-bench.mjs gives Node's URL), URL Pattern test of a grant pattern, and the
// small helpers.
#include <benchmark/benchmark.h>

#include <fstream>
#include <string>
#include <vector>

#include "web/form_urlencoded.h"
#include "web/glob.h"
#include "web/host.h"
#include "web/json_string.h"
#include "web/url.h"
#include "web/url_pattern.h"

namespace {

// The file is read on the first call and kept for the rest of the run. Empty lines are dropped,
// and a file that cannot be opened gives an empty corpus, not an error.
const std::vector<std::string>& corpus() {
  static const std::vector<std::string> urls = [] {
    std::vector<std::string> lines;
    std::ifstream in(ORDANO_BENCH_URLS);
    for (std::string line; std::getline(in, line);) {
      if (!line.empty()) lines.push_back(line);
    }
    return lines;
  }();
  return urls;
}

// Parse every URL of the corpus; one iteration is the whole corpus ("urls" URLs), so the time
// per URL is the iteration time divided by it.
void BM_ParseUrlCorpus(benchmark::State& state) {
  const auto& urls = corpus();
  size_t bytes = 0;
  // Summed before the timed loop, so that the count costs the benchmark nothing.
  for (const auto& u : urls) bytes += u.size();
  for (auto _ : state) {
    for (const std::string& u : urls) {
      std::optional<web::Url> url = web::parse_url(u);
      benchmark::DoNotOptimize(url);
    }
  }
  // Ten iterations over a corpus of 200 URLs count as 2000 items.
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * urls.size()));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
  state.counters["urls"] = static_cast<double>(urls.size());
}
BENCHMARK(BM_ParseUrlCorpus)->Unit(benchmark::kMicrosecond);

// Parse and serialise (href), the same work as Node's `new URL(u).href`.
void BM_ParseUrlCorpusHref(benchmark::State& state) {
  const auto& urls = corpus();
  for (auto _ : state) {
    for (const std::string& u : urls) {
      std::optional<web::Url> url = web::parse_url(u);
      // A URL that does not parse still takes part, with an empty string for its href.
      std::string href = url ? url->href() : std::string();
      benchmark::DoNotOptimize(href);
    }
  }
  state.counters["urls"] = static_cast<double>(urls.size());
}
BENCHMARK(BM_ParseUrlCorpusHref)->Unit(benchmark::kMicrosecond);

web::UrlPattern grant(std::string_view text) {
  web::UrlPatternInit init = *web::parse_constructor_string(text);
  if (!init.search || init.search->empty()) init.search = "*";
  if (!init.hash || init.hash->empty()) init.hash = "*";
  if (!init.pathname || init.pathname->empty() || *init.pathname == "/") init.pathname = "*";
  return *web::compile_url_pattern(init);
}

// Pattern and URL are made outside the loop, so only the match is timed. The query and fragment of
// the URL pass because grant() widened those parts.
void BM_GrantPatternTestParsedUrl(benchmark::State& state) {
  const web::UrlPattern pattern = grant("https://app.ordano.app/*");
  const web::Url url = *web::parse_url("https://app.ordano.app/jobs/12?view=list#top");
  for (auto _ : state) benchmark::DoNotOptimize(pattern.test(url));
}
BENCHMARK(BM_GrantPatternTestParsedUrl);

// Port 5173 meets the "*" of the port, and /index.html the path that grant() filled in.
void BM_GrantPatternTestLocalhostPort(benchmark::State& state) {
  const web::UrlPattern pattern = grant("http://localhost:*");
  const web::Url url = *web::parse_url("http://localhost:5173/index.html");
  for (auto _ : state) benchmark::DoNotOptimize(pattern.test(url));
}
BENCHMARK(BM_GrantPatternTestLocalhostPort);

void BM_GrantPatternTestMiss(benchmark::State& state) {
  const web::UrlPattern pattern = grant("https://app.ordano.app/*");
  const web::Url url = *web::parse_url("https://evil.example/jobs");
  for (auto _ : state) benchmark::DoNotOptimize(pattern.test(url));
}
BENCHMARK(BM_GrantPatternTestMiss);

// The same pattern and address as BM_GrantPatternTestParsedUrl, but given as text, so the time
// also includes taking the address apart.
void BM_GrantPatternTestString(benchmark::State& state) {
  const web::UrlPattern pattern = grant("https://app.ordano.app/*");
  for (auto _ : state) benchmark::DoNotOptimize(pattern.test("https://app.ordano.app/jobs/12?view=list#top"));
}
BENCHMARK(BM_GrantPatternTestString);

// A subdomain wildcard: the hostname component goes through the general matcher.
void BM_GrantPatternTestSubdomainWildcard(benchmark::State& state) {
  const web::UrlPattern pattern = grant("https://*.ordano.app/*");
  const web::Url url = *web::parse_url("https://jobs.eu.ordano.app/jobs/12?view=list#top");
  for (auto _ : state) benchmark::DoNotOptimize(pattern.test(url));
}
BENCHMARK(BM_GrantPatternTestSubdomainWildcard);

// A pattern with a regexp group runs the ECMAScript engine once per component that has one.
void BM_RegexpGroupPatternTestParsedUrl(benchmark::State& state) {
  const web::UrlPattern pattern = grant("https://app.ordano.app/jobs/:id(\\d+)");
  const web::Url url = *web::parse_url("https://app.ordano.app/jobs/12?view=list#top");
  for (auto _ : state) benchmark::DoNotOptimize(pattern.test(url));
}
BENCHMARK(BM_RegexpGroupPatternTestParsedUrl);

// Domain to ASCII of domains that are not plain ASCII (the UTS #46 path); plain ASCII domains
// never reach it.
void BM_DomainToAsciiUnicode(benchmark::State& state) {
  const std::string domains[] = {"M\xC3\xBCnchen.example", "xn--mnchen-3ya.example", "\xE4\xBE\x8B\xE3\x81\x88.jp",
                                 "caf\xC3\xA9.app.ordano.app"};
  for (auto _ : state) {
    for (const std::string& domain : domains) benchmark::DoNotOptimize(web::domain_to_ascii(domain));
  }
  state.counters["domains"] = 4;
}
BENCHMARK(BM_DomainToAsciiUnicode);

// The star has to take up "-window".
void BM_GlobLabel(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(web::glob_match("main*", "main-window"));
}
BENCHMARK(BM_GlobLabel);

void BM_JsonString(benchmark::State& state) {
  // Holds quotes and a backslash, which JSON must escape, and a two-byte UTF-8 character.
  const std::string text = "{\"to\": \"/jobs/12\", \"note\": \"Zo\xC3\xAB's\\nlist\"}";
  for (auto _ : state) benchmark::DoNotOptimize(web::json_string(text));
}
BENCHMARK(BM_JsonString);

// Covers both kinds of decoding: %2F becomes a slash and the plus a space, giving "/jobs/12",
// "list all" and "1".
void BM_FormUrlencoded(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(web::parse_form_urlencoded("to=%2Fjobs%2F12&view=list+all&x=1"));
}
BENCHMARK(BM_FormUrlencoded);

}  // namespace

BENCHMARK_MAIN();
