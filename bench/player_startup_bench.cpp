// The player's start-up: the real program started on the demo game until its
// menu is first painted, beside a bare Qt program that shows one label the
// same way (bare_label_window). Both run on the offscreen platform with one
// 800 x 600 screen, so that the player's full-screen menu and the bare window
// cover the same pixels. Each start is a process of its own, timed from fork
// to the line it prints once its first window is painted; its peak memory is
// the kernel's maximum resident size of that child, which ends right after.
// The time to exit is shown beside, since a program's teardown (the sound
// device drains its buffers) is no part of its start-up.
// Goal: the player at most 1.3 times the bare window in time and in memory.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct Run {
  double seconds = 0;  // to the first paint
  double exit_seconds = 0;
  double peak_megabytes = 0;
};

double SecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Starts `program` with `arguments`, notes when it reports its first paint on
// its standard output, and waits for it to end.
Run StartAndWait(const std::vector<std::string>& command) {
  int painted[2];
  if (::pipe(painted) != 0) {
    std::perror("pipe");
    std::exit(1);
  }
  const auto start = std::chrono::steady_clock::now();
  const pid_t child = ::fork();
  if (child == 0) {
    ::dup2(painted[1], STDOUT_FILENO);
    ::close(painted[0]);
    ::close(painted[1]);
    ::setenv("QT_QPA_PLATFORM", "offscreen:configfile=" RAZVILKA_OFFSCREEN_SCREEN, 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    ::setenv("RAZVILKA_QUIT_AFTER_FIRST_PAINT", "1", 1);
    std::vector<char*> argv;
    for (const std::string& part : command) {
      argv.push_back(const_cast<char*>(part.c_str()));
    }
    argv.push_back(nullptr);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  ::close(painted[1]);
  Run run;
  char byte = 0;
  while (::read(painted[0], &byte, 1) == 1 && byte != '\n') {
  }
  run.seconds = SecondsSince(start);
  ::close(painted[0]);
  int status = 0;
  rusage usage{};
  ::wait4(child, &status, 0, &usage);
  run.exit_seconds = SecondsSince(start);
  run.peak_megabytes = static_cast<double>(usage.ru_maxrss) / 1024.0;
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "%s did not end cleanly (status %d)\n", command[0].c_str(), status);
  }
  return run;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? 0 : values[values.size() / 2];
}

const std::vector<std::string>& Player() {
  static const std::vector<std::string> command = {RAZVILKA_PLAYER, RAZVILKA_DEMO_GAME_DIR};
  return command;
}

const std::vector<std::string>& BareWindow() {
  static const std::vector<std::string> command = {RAZVILKA_BARE_WINDOW};
  return command;
}

void Measure(benchmark::State& state, const std::vector<std::string>& command) {
  std::vector<double> seconds;
  std::vector<double> exit_seconds;
  std::vector<double> megabytes;
  for (auto _ : state) {
    const Run run = StartAndWait(command);
    state.SetIterationTime(run.seconds);
    seconds.push_back(run.seconds);
    exit_seconds.push_back(run.exit_seconds);
    megabytes.push_back(run.peak_megabytes);
  }
  state.counters["median_ms"] = Median(seconds) * 1000;
  state.counters["to_exit_ms"] = Median(exit_seconds) * 1000;
  state.counters["peak_MB"] = Median(megabytes);
}

void BM_PlayerToFirstPaint(benchmark::State& state) {
  Measure(state, Player());
}

void BM_BareLabelWindowToFirstPaint(benchmark::State& state) {
  Measure(state, BareWindow());
}

// Both side by side in one iteration: the ratios of the medians.
void BM_PlayerOverBareWindow(benchmark::State& state) {
  std::vector<double> player_s, bare_s, player_mb, bare_mb;
  for (auto _ : state) {
    const Run bare = StartAndWait(BareWindow());
    const Run player = StartAndWait(Player());
    state.SetIterationTime(player.seconds + bare.seconds);
    bare_s.push_back(bare.seconds);
    player_s.push_back(player.seconds);
    bare_mb.push_back(bare.peak_megabytes);
    player_mb.push_back(player.peak_megabytes);
  }
  const double time_ratio = Median(player_s) / Median(bare_s);
  const double memory_ratio = Median(player_mb) / Median(bare_mb);
  state.counters["player_ms"] = Median(player_s) * 1000;
  state.counters["bare_ms"] = Median(bare_s) * 1000;
  state.counters["time_ratio"] = time_ratio;
  state.counters["player_MB"] = Median(player_mb);
  state.counters["bare_MB"] = Median(bare_mb);
  state.counters["memory_ratio"] = memory_ratio;
  std::printf(
      "player %.1f ms, %.1f MB; bare window %.1f ms, %.1f MB; ratios %.2f (time), %.2f "
      "(memory); goal at most 1.30 each\n",
      Median(player_s) * 1000, Median(player_mb), Median(bare_s) * 1000, Median(bare_mb),
      time_ratio, memory_ratio);
}

BENCHMARK(BM_PlayerToFirstPaint)->UseManualTime()->Iterations(15)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareLabelWindowToFirstPaint)
    ->UseManualTime()
    ->Iterations(15)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlayerOverBareWindow)->UseManualTime()->Iterations(15)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
